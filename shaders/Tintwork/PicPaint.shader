#shader Tintwork/PicPaint
// The picture being painted: the paint buffer (or, under PIC_USE_ORIGINAL_PIC_COLOR, the
// picture's own colours where the 8-bit buffer is set) over a white paper, the highlighted
// colour group tinted grey where it is still unpainted, and the line art on top (in its own
// colours under PIC_USE_ORIGINAL_LINE_COLOR, else black by its alpha). Under PAINT_TWEEN a
// pixel whose special-mask G, B or A channel is set shows its paint only as far as the
// matching channel of _TweenMask has revealed it.
#keywords PAINT_TWEEN PIC_USE_ORIGINAL_LINE_COLOR PIC_USE_ORIGINAL_PIC_COLOR
#queue 2000
#texture _LineTex clear
#texture _ColorTex clear
#texture _OriginalColorTex white
#texture _SpecialMaskTex clear
#texture _TweenMask white
#common
uniform sampler2D _LineTex;
uniform sampler2D _ColorTex;
uniform sampler2D _OriginalColorTex;
uniform sampler2D _SpecialMaskTex;
uniform sampler2D _TweenMask;
uniform float _HighlightBlinkFactor;
#vertex
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
const vec3 kPaper = vec3(1.0);
const vec3 kHighlight = vec3(0.72);
void main() {
    vec4 paint = texture(_ColorTex, v_uv);
    vec4 mask = texture(_SpecialMaskTex, v_uv);
    float coverage = paint.a;
#ifdef PIC_USE_ORIGINAL_PIC_COLOR
    vec3 fill = texture(_OriginalColorTex, v_uv).rgb;
#else
    vec3 fill = paint.rgb;
#endif
#ifdef PAINT_TWEEN
    vec4 tween = texture(_TweenMask, v_uv);
    if (mask.g > 0.5) coverage *= tween.g;
    if (mask.b > 0.5) coverage *= tween.b;
    if (mask.a > 0.5) coverage *= tween.a;
#endif
    bool highlighted = mask.r > 0.5 && _HighlightBlinkFactor >= 0.5;
    vec3 paper = highlighted ? kHighlight : kPaper;
    vec3 color = mix(paper, fill, coverage);
    vec4 line = texture(_LineTex, v_uv);
#ifdef PIC_USE_ORIGINAL_LINE_COLOR
    color = mix(color, line.rgb, line.a);
#else
    color = mix(color, vec3(0.0), line.a);
#endif
    out_Color = vec4(color, 1.0);
}
