#shader Unlit/Texture
// _MainTex (with its scale and offset) times _Color; opaque unless _Color or the texture
// carry alpha below 1 and the material is drawn in the transparent queue.
#queue 2000
#texture _MainTex white
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
#vertex
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
void main() {
    // An unset _Color reads as zero; treat that as white so a bare material shows its texture.
    vec4 tint = _Color == vec4(0.0) ? vec4(1.0) : _Color;
    out_Color = texture(_MainTex, v_uv) * tint;
}
