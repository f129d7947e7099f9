#shader Test/Keywords
#keywords RED_ON GREEN_ON
#vertex
void main() { gl_Position = _MatrixMVP * vec4(in_Position, 1.0); }
#fragment
void main() {
    vec4 c = vec4(0.0, 0.0, 0.0, 1.0);
#ifdef RED_ON
    c.r = 1.0;
#endif
#ifdef GREEN_ON
    c.g = 1.0;
#endif
    out_Color = c;
}
