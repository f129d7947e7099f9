#shader Tintwork/Transparent
// _MainTex (with its scale and offset) blended over the target by its alpha: stamps a
// pattern such as a watermark onto a painted image.
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#vertex
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
void main() {
    out_Color = texture(_MainTex, v_uv);
}
