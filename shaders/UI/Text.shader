#shader UI/Text
// Interface text: the glyph atlas pages hold coverage in alpha; the colour comes from the
// vertices. A glyph's page is folded into its u coordinate (u + 2 * page) so that labels whose
// glyphs sit on different pages still draw in one batch.
#queue 3000
#texture _MainTex white
#texture _Page1 clear
#texture _Page2 clear
#texture _Page3 clear
#blend alpha
#common
uniform sampler2D _MainTex;
uniform sampler2D _Page1;
uniform sampler2D _Page2;
uniform sampler2D _Page3;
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
    float page = floor(v_uv.x * 0.5);
    vec2 uv = vec2(v_uv.x - 2.0 * page, v_uv.y);
    // Every page is sampled so the lookups stay in uniform control flow.
    float a0 = texture(_MainTex, uv).a;
    float a1 = texture(_Page1, uv).a;
    float a2 = texture(_Page2, uv).a;
    float a3 = texture(_Page3, uv).a;
    float a = page < 0.5 ? a0 : (page < 1.5 ? a1 : (page < 2.5 ? a2 : a3));
    out_Color = vec4(v_color.rgb, v_color.a * a);
}
