#shader Game/UI/FillAmount
// A radial fill: the graphic shows where the angle around _FillCenter (clockwise from the
// top, in turns) lies between _StartAmount and _FillAmount. Positions are compared in the
// root canvas's local space (_CanvasWorldToLocal).
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform float _StartAmount;
uniform float _FillAmount;
uniform vec4 _FillCenter;
uniform mat4 _CanvasWorldToLocal;
const float PI = 3.14159265;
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
    vec2 p = (_CanvasWorldToLocal * vec4(v_world, 1.0)).xy - _FillCenter.xy;
    float turn = fract(atan(p.x, p.y) / (2.0 * PI) + 1.0);
    vec4 c = texture(_MainTex, v_uv) * v_color;
    float inside = (turn >= _StartAmount && turn <= _FillAmount) ? 1.0 : 0.0;
    out_Color = vec4(c.rgb, c.a * inside);
}
