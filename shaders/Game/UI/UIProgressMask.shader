#shader Game/UI/UIProgressMask
// A directional reveal inside _Rect (bottom-left xy, top-right zw in the root canvas's local
// space): the graphic shows where the position along the direction lies between _StartValue
// and _EndValue.
#queue 3000
#keywords _DIRECTION_HORIZONTAL _DIRECTION_VERTICLE
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform float _StartValue;
uniform float _EndValue;
uniform vec4 _Rect;
uniform mat4 _CanvasWorldToLocal;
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
    vec2 p = (_CanvasWorldToLocal * vec4(v_world, 1.0)).xy;
    vec2 size = max(_Rect.zw - _Rect.xy, vec2(1e-5));
    vec2 t = (p - _Rect.xy) / size;
#if defined(_DIRECTION_VERTICLE)
    float along = t.y;
#else
    float along = t.x;
#endif
    vec4 c = texture(_MainTex, v_uv) * v_color;
    float inside = (along >= _StartValue && along <= _EndValue) ? 1.0 : 0.0;
    out_Color = vec4(c.rgb, c.a * inside);
}
