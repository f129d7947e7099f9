#shader Game/UI/UIFrostedGlass
// Frosted glass: the interface camera's post-process picture (_UIPostprocessTex) under the
// element, blurred by a 5 x 5 box and tinted by the vertex colour.
#queue 3000
#texture _UIPostprocessTex clear
#blend alpha
#common
uniform sampler2D _UIPostprocessTex;
uniform vec4 _UIPostprocessTex_TexelSize;
#vertex
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out vec2 v_view;
void main() {
    v_uv = in_TexCoord;
    v_color = in_Color;
    v_world = in_Position;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
    v_view = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#fragment
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
in vec2 v_view;
void main() {
    vec4 sum = vec4(0.0);
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            sum += texture(_UIPostprocessTex, v_view + vec2(float(x), float(y)) * 2.0 * _UIPostprocessTex_TexelSize.xy);
        }
    }
    vec4 c = sum / 25.0;
    out_Color = vec4(c.rgb * v_color.rgb, v_color.a);
}
