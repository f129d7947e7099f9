#pragma once
// The fill reveal: a tapped area's new colour spreads from the tap as a growing disc until it
// covers the area's box. Up to three reveals run at once, one per free channel (G, B, A) of
// the special mask; each draws its disc into the same channel of one small render texture,
// the tween mask, which the picture shader reads as "_TweenMask". The colour is written into
// the paint buffer when the reveal starts and the area's pixels are marked in the channel;
// the marks are cleared in the first PreTick after the reveal has run its time.
//
// Per frame (the paint controller's late step): PreTick retires finished reveals, then the
// processor uploads, then Tick advances the running ones and redraws the tween mask.
// Main thread only.

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ParticleSystem.h"
#include "paint/painting/PaintControllerCompanions.h"
#include "paint/painting/PaintTextureBuffers.h"
#include "paint/analysis/RoomBounds.h"
#include "runtime/CSObjectPool.h"

namespace Tintwork {

class PaintProcessor;
class Room;

// The optional blur of the tween mask on a down-sampled copy.
class PaintRoomAnimBlurPass {
public:
    static constexpr const char* kShaderName = "Tintwork/PicRoomAnimBlur";

    engine::WeakRef<engine::Material> m_BlurMat;
    int m_ShaderID_BlurSize = 0;
    bool enable = false;
    int downSample = 2;
    float blurSize = 1.5f;
    int iteration = 4;

    void Init();
    void Destroy();
    void DoBlur(engine::RenderTexture* target);
    static engine::RenderTexture* GetTemporaryRT(int width, int height);
    static void ReleaseTemporaryRT(engine::RenderTexture* texture);
};

// One reveal: the box of its areas, the tap point inside it and the growing radius.
class PaintRoomAnimRenderer {
public:
    static constexpr const char* kShaderName = "Tintwork/PicRoomAnimRenderer";

    struct ShaderIDDefine {
        int noiseTex, rampTex, center, maskTex, maskChannelCol, curRadius, aspect;
        static const ShaderIDDefine& Get();
    };

    PaintRoomAnimRenderer();
    ~PaintRoomAnimRenderer();
    PaintRoomAnimRenderer(const PaintRoomAnimRenderer&) = delete;
    PaintRoomAnimRenderer& operator=(const PaintRoomAnimRenderer&) = delete;

    // rooms must not be empty and the processor must hold a picture. The reveal keeps the
    // rooms and the channel.
    void Prepare(const PaintProcessor& processor, const std::vector<const Room*>& rooms, int gx,
                 int gy, bool useNoise, engine::Texture* noiseTex, engine::Texture* rampTex,
                 float maxDuration, float minDuration, ColorChannel maskChannel);
    void Tick(float deltaTime);
    // Draws the disc; the caller has set the target and the unit-square projection.
    void Render();
    void Clear();
    void OnPop();
    void OnPush();

    // The box enclosing every area's bounds (inclusive pixel rows and columns).
    static RoomBounds CalcBounds(const std::vector<const Room*>& rooms);
    // Distance from the centre (box coordinates) to the farthest corner, in box heights.
    static float CalcMaxRadius(engine::Vector2 center, float aspect);
    static engine::Vector4 CalcMaskCol(ColorChannel channel);

    bool isFinish() const { return m_IsFinish; }
    float duration() const { return m_Duration; }
    float curRadius() const { return m_CurRadius; }
    float startRadius() const { return m_StartRadius; }
    float endRadius() const { return m_EndRadius; }
    float timerFactor() const { return m_TimerFactor; }
    engine::Vector2 center() const { return m_Center; }
    engine::Material* material() const { return m_Mat.Get(); }

    std::vector<const Room*> targetRooms;
    ColorChannel maskChannel = ColorChannel::G;

private:
    friend class PaintRoomAnimation;

    engine::Vector2 m_BottomLeft, m_TopLeft, m_TopRight, m_BottomRight;
    engine::WeakRef<engine::Material> m_Mat;
    engine::Vector2 m_Center;
    float m_CurRadius = 0;
    float m_StartRadius = 0;
    float m_EndRadius = 0;
    float m_Duration = 0;
    float m_TimerFactor = 0;
    bool m_IsFinish = false;
};

class PaintRoomAnimation : public engine::Component, public IPaintRoomAnimation {
public:
    static constexpr const char* kNoiseTexturePath = "Textures/paint_tween_noise";

    PaintRoomAnimation();
    ~PaintRoomAnimation() override;

    // Creates the tween mask, the ramp and the blur and fills the free channels. Runs once;
    // later calls do nothing. ResetData runs it when the controller did not.
    void Init() override;
    void ResetData() override;
    void StopAll() override;
    bool CanPlay() const override;
    void PlayPaintRoom(PaintProcessor& processor, const Room& room, int gx, int gy) override;
    void PlayPaintRooms(PaintProcessor& processor, const std::vector<const Room*>& rooms, int gx,
                        int gy) override;
    void PreTick(PaintProcessor& processor) override;
    void Tick(float deltaTime) override;
    bool IsAllFinish() const override;
    engine::Texture* TweenMask() const override { return GetTweenMaskTexture(); }
    engine::RenderTexture* GetTweenMaskTexture() const;

    const std::vector<PaintRoomAnimRenderer*>& runningRenderers() const {
        return m_CurrentRoomAnimRendererList;
    }
    size_t freeChannelCount() const { return m_RemainChannelStack.size(); }
    engine::Texture2D* rampTexture() const { return m_RampTex.Get(); }

    bool allowAnim = true;
    float maxDuration = 0.5f;
    float minDuration = 0.2f;
    bool useNoise = false;
    engine::Gradient gradient;
    int bufferSize = 512;
    PaintRoomAnimBlurPass blurPass;

protected:
    // Also here, because a reveal added after the controller misses the controller's Init.
    void Awake() override { Init(); }
    void OnDestroy() override;

private:
    bool Enabled() const;
    void ResetMaskChannelStack();
    void GiveBackChannel(ColorChannel channel);
    void ProcessFinishedRenderers(PaintProcessor& processor);
    void UpdateRenderers(float deltaTime);
    void RenderTweenMask();
    void ClearTweenRT();

    Game::CSObjectPool<PaintRoomAnimRenderer> m_RoomAnimRendererPool;
    std::vector<PaintRoomAnimRenderer*> m_CurrentRoomAnimRendererList;
    RenderBufferInfo m_TweenRenderBuffer;
    std::vector<ColorChannel> m_RemainChannelStack;  // the back is the top
    std::vector<engine::WeakRef<engine::Texture2D>> m_NoiseTexs;
    engine::WeakRef<engine::Texture2D> m_RampTex;
    bool m_Inited = false;
    std::mt19937 m_Random{20240611u};
};

}  // namespace Tintwork
