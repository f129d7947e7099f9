#shader Game/UI/UIMask
// A dimming layer in the graphic's colour with a rectangular hole: _RectMask = (left, right,
// up, down) as fractions of the screen.
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform vec4 _RectMask;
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
    vec4 c = texture(_MainTex, v_uv) * v_color;
    bool hole = v_view.x > _RectMask.x && v_view.x < _RectMask.y &&
                v_view.y < _RectMask.z && v_view.y > _RectMask.w;
    out_Color = vec4(c.rgb, hole ? 0.0 : c.a);
}
