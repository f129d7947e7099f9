#shader Game/UI/UIGray
// A grey-out: the graphic's colour replaced by its luminance (Rec. 601 weights).
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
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
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    out_Color = vec4(vec3(l), c.a);
}
