#shader Game/UI/UICornerRadius
// Rounded corners: _CornerRadius is the corner's radius as a fraction of half the element's
// size, _CornerSmooth the edge width; with _InnerSize above 0 the middle is cut out, leaving
// a frame that wide (a fraction of the element's size).
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform float _CornerRadius;
uniform float _CornerSmooth;
uniform float _InnerSize;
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
float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 p = v_uv - 0.5;
    float r = _CornerRadius * 0.5;
    float d = RoundBox(p, vec2(0.5), r);
    if (_InnerSize > 0.0) {
        vec2 innerHalf = max(vec2(0.5 - _InnerSize), vec2(0.0));
        d = max(d, -RoundBox(p, innerHalf, max(r - _InnerSize, 0.0)));
    }
    float e = max(_CornerSmooth * 0.5, 1e-4);
    float inside = 1.0 - smoothstep(-e, 0.0, d);
    vec4 c = texture(_MainTex, v_uv) * v_color;
    out_Color = vec4(c.rgb, c.a * inside);
}
