#shader Test/MoveMatrix
#common
uniform mat4 _TestMoveMatrix;
#vertex
void main() { gl_Position = _MatrixMVP * (_TestMoveMatrix * vec4(in_Position, 1.0)); }
#fragment
void main() { out_Color = vec4(1.0); }
