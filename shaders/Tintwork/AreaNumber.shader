#shader Tintwork/AreaNumber
// Number labels of the picture. Labels are placed once as if the picture stood at identity;
// with AREA_NUMBER_MOVE_MATRIX_ENABLE the picture's current local-to-world matrix
// (_AreaNumberMoveMatrix) carries them along with pan and zoom. With AREA_NUMBER_FADE a label
// shows once the zoom, as a fraction of the zoom range in _PaintScaleParams (min, max,
// current), comes near its threshold (tangent w): small labels, with high thresholds, appear
// only when zoomed in; the largest show at the initial view.
// The glyph atlas handling is that of UI/Text: coverage in alpha, page folded into u.
#keywords AREA_NUMBER_FADE AREA_NUMBER_MOVE_MATRIX_ENABLE
#queue 3000
#texture _MainTex white
#texture _Page1 clear
#texture _Page2 clear
#texture _Page3 clear
#blend alpha
#common
uniform sampler2D _MainTex;
uniform sampler2D _Page1;
uniform sampler2D _Page2;
uniform sampler2D _Page3;
uniform mat4 _AreaNumberMoveMatrix;
uniform vec4 _PaintScaleParams;
#vertex
out vec2 v_uv;
out vec4 v_color;
// The zoom fraction by which a label is fully shown ahead of its threshold, and the width of
// the fade below it.
const float kLead = 0.1;
const float kFadeWidth = 0.1;
void main() {
    vec4 world = _MatrixM * vec4(in_Position, 1.0);
#ifdef AREA_NUMBER_MOVE_MATRIX_ENABLE
    world = _AreaNumberMoveMatrix * world;
#endif
    float alpha = 1.0;
#ifdef AREA_NUMBER_FADE
    float range = _PaintScaleParams.y - _PaintScaleParams.x;
    float zoom = range > 0.0 ? clamp((_PaintScaleParams.z - _PaintScaleParams.x) / range, 0.0, 1.0) : 0.0;
    float threshold = in_Tangent.w;
    alpha = smoothstep(threshold - kFadeWidth, threshold, zoom + kLead);
#endif
    v_uv = in_TexCoord;
    v_color = vec4(in_Color.rgb, in_Color.a * alpha);
    gl_Position = _MatrixVP * world;
}
#fragment
in vec2 v_uv;
in vec4 v_color;
void main() {
    float page = floor(v_uv.x * 0.5);
    vec2 uv = vec2(v_uv.x - 2.0 * page, v_uv.y);
    // Every page is sampled so the lookups stay in uniform control flow.
    float a0 = texture(_MainTex, uv).a;
    float a1 = texture(_Page1, uv).a;
    float a2 = texture(_Page2, uv).a;
    float a3 = texture(_Page3, uv).a;
    float a = page < 0.5 ? a0 : (page < 1.5 ? a1 : (page < 2.5 ? a2 : a3));
    out_Color = vec4(v_color.rgb, v_color.a * a);
}
