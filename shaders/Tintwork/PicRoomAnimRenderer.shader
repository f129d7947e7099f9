#shader Tintwork/PicRoomAnimRenderer
// One fill reveal drawn into the tween mask: a quad over the areas' box (texture coordinates
// 0..1 across it, positions in picture UV under the unit-square projection). It writes, into
// the one channel _MaskChannelCol selects, the coverage of a disc of radius _CurRadius (in
// box heights) around _Center, the x axis scaled by _Aspect, only where the special mask has
// that channel marked. The ramp's alpha, read at the distance as a fraction of the radius,
// shapes the inside; under USE_NOISE the noise pulls the edge outwards a little so it frays.
// Max blending with a one-hot channel colour leaves the other reveals' channels untouched.
#keywords USE_NOISE
#texture _NoiseTex grey
#texture _RampTex white
#texture _MaskTex clear
#blend max
#common
uniform sampler2D _NoiseTex;
uniform sampler2D _RampTex;
uniform sampler2D _MaskTex;
uniform vec4 _Center;
uniform vec4 _MaskChannelCol;
uniform float _CurRadius;
uniform float _Aspect;
#vertex
out vec2 v_uv;
out vec2 v_pic;
void main() {
    v_uv = in_TexCoord;
    v_pic = in_Position.xy;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
in vec2 v_pic;
// Width of the soft band just outside the radius, in box heights.
const float kEdge = 0.02;
void main() {
    vec2 d = (v_uv - _Center.xy) * vec2(_Aspect, 1.0);
    float dist = length(d);
    float radius = max(_CurRadius, 1e-4);
#ifdef USE_NOISE
    float noise = texture(_NoiseTex, v_uv * vec2(_Aspect, 1.0) * 2.0).r;
    dist *= 1.0 - 0.12 * noise;
#endif
    float coverage = 1.0 - smoothstep(radius, radius + kEdge, dist);
    float ramp = texture(_RampTex, vec2(clamp(dist / radius, 0.0, 1.0), 0.5)).a;
    coverage *= ramp;
    // Bilinear reads of the mask: any mark under this texel counts, so the mask's edge
    // pixels are covered even when the tween mask is coarser than the picture.
    float marked = dot(texture(_MaskTex, v_pic), _MaskChannelCol) > 0.01 ? 1.0 : 0.0;
    if (_CurRadius <= 0.0) coverage = 0.0;
    out_Color = _MaskChannelCol * (coverage * marked);
}
