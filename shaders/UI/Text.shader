#shader UI/Text
// Interface text: the glyph atlas holds coverage in alpha; the colour comes from the vertices.
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = in_TexCoord;
    v_color = in_Color;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
in vec4 v_color;
void main() {
    out_Color = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a);
}
