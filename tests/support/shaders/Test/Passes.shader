#shader Test/Passes
// Pass 0 writes only green; pass 1 adds _Add; pass 2 keeps the larger of target and _Add.
#common
uniform vec4 _Add;
#vertex
void main() { gl_Position = _MatrixMVP * vec4(in_Position, 1.0); }
#fragment
void main() { out_Color = _Add; }
#pass WriteGreen
#colormask G
#fragment
void main() { out_Color = vec4(1.0); }
#pass Add
#blend additive
#pass Max
#blend max
