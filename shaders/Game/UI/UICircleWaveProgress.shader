#shader Game/UI/UICircleWaveProgress
// A circle of radius _MaskRadius (in UV units) filled to _FillAmount of its height by two
// sine waves (_Freq waves across, _Ampl high, moving with _Speed x _WaveTime, shifted by
// _Offset1 / _Offset2); the front layer is _Layer1Color, the back one _Layer2Color.
#queue 3000
#texture _MainTex white
#blend alpha
#common
uniform sampler2D _MainTex;
uniform vec4 _Layer1Color;
uniform vec4 _Layer2Color;
uniform float _Offset1;
uniform float _Offset2;
uniform float _FillAmount;
uniform float _Speed;
uniform float _Freq;
uniform float _Ampl;
uniform float _MaskRadius;
uniform float _WaveTime;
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
    vec2 p = v_uv - 0.5;
    if (length(p) > _MaskRadius) {
        discard;
    }
    float bottom = 0.5 - _MaskRadius;
    float level = bottom + 2.0 * _MaskRadius * _FillAmount;
    float phase = _WaveTime * _Speed;
    float w1 = level + _Ampl * sin(_Freq * 2.0 * PI * v_uv.x + phase + _Offset1 * 2.0 * PI);
    float w2 = level + _Ampl * sin(_Freq * 2.0 * PI * v_uv.x + phase + _Offset2 * 2.0 * PI);
    vec4 base = texture(_MainTex, v_uv) * v_color;
    vec4 c = vec4(0.0);
    if (v_uv.y <= w2) {
        c = _Layer2Color;
    }
    if (v_uv.y <= w1) {
        c = _Layer1Color;
    }
    out_Color = c * base;
}
