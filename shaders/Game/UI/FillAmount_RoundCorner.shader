#shader Game/UI/FillAmount_RoundCorner
// A ring between _InnerRadius and _OuterRadius (fractions of half the element's size) filled
// clockwise from the top between _StartAmount and _FillAmount (turns around _FillCenter,
// in the root canvas's local space), with round ends and an edge of width _EPS.
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform float _StartAmount;
uniform float _FillAmount;
uniform vec4 _FillCenter;
uniform mat4 _CanvasWorldToLocal;
uniform float _OuterRadius;
uniform float _InnerRadius;
uniform float _EPS;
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
vec2 OnRing(float turn, float r) {
    float a = turn * 2.0 * PI;
    return vec2(sin(a), cos(a)) * r;
}
void main() {
    vec2 p = (_CanvasWorldToLocal * vec4(v_world, 1.0)).xy - _FillCenter.xy;
    float turn = fract(atan(p.x, p.y) / (2.0 * PI) + 1.0);
    vec2 q = (v_uv - 0.5) * 2.0;
    float r = length(q);
    float mid = 0.5 * (_OuterRadius + _InnerRadius);
    float half_w = 0.5 * (_OuterRadius - _InnerRadius);
    float eps = max(_EPS, 1e-4);
    // Distance outside the band (negative inside).
    float d = abs(r - mid) - half_w;
    if (!(turn >= _StartAmount && turn <= _FillAmount) || _FillAmount <= _StartAmount) {
        d = 1e3;
    }
    // The round ends.
    if (_FillAmount > _StartAmount) {
        d = min(d, length(q - OnRing(_StartAmount, mid)) - half_w);
        d = min(d, length(q - OnRing(_FillAmount, mid)) - half_w);
    }
    float inside = 1.0 - smoothstep(-eps * 0.5, eps * 0.5, d);
    vec4 c = texture(_MainTex, v_uv) * v_color;
    out_Color = vec4(c.rgb, c.a * inside);
}
