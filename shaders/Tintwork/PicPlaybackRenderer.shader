#shader Tintwork/PicPlaybackRenderer
// The replay picture: the replay's paint buffer (or, under PIC_USE_ORIGINAL_PIC_COLOR, the
// picture's own colours where the 8-bit buffer is set) over a white paper, the line art on top
// (in its own colours under PIC_USE_ORIGINAL_LINE_COLOR, else black by its alpha). The same
// composition as the saved painted image, so a replay that applied every step looks like it.
// Drawn over a whole target, opaque.
#keywords PIC_USE_ORIGINAL_LINE_COLOR PIC_USE_ORIGINAL_PIC_COLOR
#queue 2000
#texture _LineTex clear
#texture _ColorTex clear
#texture _OriginalColorTex white
#common
uniform sampler2D _LineTex;
uniform sampler2D _ColorTex;
uniform sampler2D _OriginalColorTex;
#vertex
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
const vec3 kPaper = vec3(1.0);
void main() {
    vec4 paint = texture(_ColorTex, v_uv);
#ifdef PIC_USE_ORIGINAL_PIC_COLOR
    vec3 fill = texture(_OriginalColorTex, v_uv).rgb;
#else
    vec3 fill = paint.rgb;
#endif
    vec3 color = mix(kPaper, fill, paint.a);
    vec4 line = texture(_LineTex, v_uv);
#ifdef PIC_USE_ORIGINAL_LINE_COLOR
    color = mix(color, line.rgb, line.a);
#else
    color = mix(color, vec3(0.0), line.a);
#endif
    out_Color = vec4(color, 1.0);
}
