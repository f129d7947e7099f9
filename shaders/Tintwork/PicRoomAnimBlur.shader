#shader Tintwork/PicRoomAnimBlur
// Softens the tween mask on a down-sampled copy. Pass 2 is one blur step: nine taps spaced
// _BlurSize texels apart; pass 3 copies the result back. Passes 0 and 1 are plain copies that
// keep the pass numbers where the reveal expects them.
#texture _MainTex clear
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
#vertex
out vec2 v_uv;
void main() {
    v_uv = in_TexCoord;
    gl_Position = _MatrixMVP * vec4(in_Position, 1.0);
}
#fragment
in vec2 v_uv;
void main() {
    out_Color = texture(_MainTex, v_uv);
}
#pass Copy0
#pass Copy1
#pass Blur
#fragment
in vec2 v_uv;
void main() {
    vec2 step = _MainTex_TexelSize.xy * _BlurSize;
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
            sum += w * texture(_MainTex, v_uv + vec2(float(x), float(y)) * step);
        }
    }
    out_Color = sum / 16.0;
}
#pass CopyBack
