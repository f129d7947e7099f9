#shader Unlit/VertexColor
// Vertex colour times _MainTex, alpha-blended (immediate-mode and mesh overlays).
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = in_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = in_Color;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
in vec4 v_color;
void main() {
    out_Color = texture(_MainTex, v_uv) * v_color;
}
