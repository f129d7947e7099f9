/*
 * Paints a tapped set of areas at once and then uncovers the new colour with a disc that grows in
 * a shared mask texture. PlayPaintRooms takes a channel from a small stack, borrows a
 * PaintRoomAnimRenderer from a pool and puts it in the running list; when the stack is empty the
 * areas are painted without a reveal. Tick first advances the running reveals and then redraws the
 * mask, blurred by PaintRoomAnimBlurPass if that is enabled. PreTick retires finished reveals,
 * which returns their channel and renderer. Init creates the textures these steps share, and
 * OnDestroy destroys them.
 */
#include "PaintRoomAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "paint/painting/PaintProcessor.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"
#include "runtime/ResourceManager.h"

namespace Tintwork {

namespace {

constexpr int kRampWidth = 128;
// Box areas in picture pixels that Prepare compares with. The duration grows between the small and
// the large one, while the start radius steps down after the middle and the large one.
constexpr float kSmallArea = 256.0f * 256.0f;
constexpr float kMiddleArea = 512.0f * 512.0f;
constexpr float kLargeArea = 1024.0f * 1024.0f;

}  // namespace

// ---- blur -----------------------------------------------------------------------------------

void PaintRoomAnimBlurPass::Init() {
    // A repeated Init keeps the existing material. If the shader is not found the reference stays
    // empty, and DoBlur then leaves its target as it is.
    if (m_BlurMat.Get() == nullptr) {
        if (engine::Shader* shader = engine::Shader::Find(kShaderName)) {
            m_BlurMat = engine::WeakRef<engine::Material>(
                engine::Material::Create(shader, "PaintRoomAnimBlur"));
        }
    }
    m_ShaderID_BlurSize = engine::Shader::PropertyToID("_BlurSize");
}

void PaintRoomAnimBlurPass::Destroy() {
    if (engine::Material* mat = m_BlurMat.Get()) {
        engine::Destroy(mat);
    }
    m_BlurMat = {};
}

engine::RenderTexture* PaintRoomAnimBlurPass::GetTemporaryRT(int width, int height) {
    engine::RenderTexture* rt =
        engine::RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::ARGB32);
    if (rt != nullptr) {
        rt->SetFilterMode(engine::FilterMode::Bilinear);
        rt->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    return rt;
}

void PaintRoomAnimBlurPass::ReleaseTemporaryRT(engine::RenderTexture* texture) {
    if (texture != nullptr) {
        engine::RenderTexture::ReleaseTemporary(texture);
    }
}

void PaintRoomAnimBlurPass::DoBlur(engine::RenderTexture* target) {
    engine::Material* mat = m_BlurMat.Get();
    if (target == nullptr || mat == nullptr) {
        return;
    }
    // A downSample of 0 would divide by zero, and halving a target 1 pixel wide would give a width
    // of 0; both limits hold the values at 1 or more.
    const int step = std::max(1, downSample);
    const int w = std::max(1, target->width() / step);
    const int h = std::max(1, target->height() / step);
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture* source = GetTemporaryRT(w, h);
    if (source == nullptr) {
        return;
    }
    engine::Graphics::Blit(target, source);
    mat->SetFloat(m_ShaderID_BlurSize, blurSize);
    // The texture just read is released once the next one holds its result, so the loop holds at
    // most two temporaries. If no further one can be had, source still holds the last finished
    // step and is written back with fewer passes.
    for (int i = 0; i < iteration; ++i) {
        engine::RenderTexture* next = GetTemporaryRT(w, h);
        if (next == nullptr) {
            break;
        }
        engine::Graphics::Blit(source, next, mat, 2);
        ReleaseTemporaryRT(source);
        source = next;
    }
    // The old contents can go only now: the first copy above reads them, and the blit below
    // replaces them.
    target->DiscardContents();
    engine::Graphics::Blit(source, target, mat, 3);
    ReleaseTemporaryRT(source);
    mat->SetTexture("_MainTex", nullptr);
    engine::RenderTexture::SetActive(previous);
}

// ---- one reveal -----------------------------------------------------------------------------

const PaintRoomAnimRenderer::ShaderIDDefine& PaintRoomAnimRenderer::ShaderIDDefine::Get() {
    // Looked up on the first call and shared by all renderers. The values are matched to the
    // fields by position, so both orders must stay the same.
    static const ShaderIDDefine ids{
        engine::Shader::PropertyToID("_NoiseTex"),       engine::Shader::PropertyToID("_RampTex"),
        engine::Shader::PropertyToID("_Center"),         engine::Shader::PropertyToID("_MaskTex"),
        engine::Shader::PropertyToID("_MaskChannelCol"), engine::Shader::PropertyToID("_CurRadius"),
        engine::Shader::PropertyToID("_Aspect"),
    };
    return ids;
}

// Each renderer has its own material, because radius, centre and channel are stored in it and
// reveals running together would overwrite one another's values.
PaintRoomAnimRenderer::PaintRoomAnimRenderer() {
    // The shader is cached by the host after the first look-up.
    if (engine::Shader* shader = engine::Shader::Find(kShaderName)) {
        m_Mat = engine::WeakRef<engine::Material>(
            engine::Material::Create(shader, "PaintRoomAnimRenderer"));
    }
}

PaintRoomAnimRenderer::~PaintRoomAnimRenderer() {
    if (engine::Material* mat = m_Mat.Get()) {
        engine::Destroy(mat);
    }
}

// The first non-null room sets the box and later ones widen it; starting from the default box
// would draw its own coordinates into the union.
RoomBounds PaintRoomAnimRenderer::CalcBounds(const std::vector<const Room*>& rooms) {
    RoomBounds bounds;
    bool first = true;
    for (const Room* room : rooms) {
        if (room == nullptr) {
            continue;
        }
        if (first) {
            bounds = room->bounds;
            first = false;
        } else {
            bounds.EncapsulateBounds(room->bounds);
        }
    }
    return bounds;
}

// The farthest corner lies across the middle on both axes, so half a box is added to each offset
// from the middle. A centre of (0, 0) with aspect 2 gives dx = 1 + 1 = 2 and dy = 0.5 + 0.5 = 1, a
// radius of about 2.24.
float PaintRoomAnimRenderer::CalcMaxRadius(engine::Vector2 center, float aspect) {
    const float dx = std::abs(center.x - 0.5f) * aspect + 0.5f * aspect;
    const float dy = std::abs(center.y - 0.5f) + 0.5f;
    return std::sqrt(dx * dx + dy * dy);
}

engine::Vector4 PaintRoomAnimRenderer::CalcMaskCol(ColorChannel channel) {
    switch (channel) {
        case ColorChannel::R:
            return {1, 0, 0, 0};
        case ColorChannel::G:
            return {0, 1, 0, 0};
        case ColorChannel::B:
            return {0, 0, 1, 0};
        case ColorChannel::A:
            return {0, 0, 0, 1};
    }
    return {0, 0, 0, 0};
}

void PaintRoomAnimRenderer::Prepare(const PaintProcessor& processor,
                                    const std::vector<const Room*>& rooms, int gx, int gy,
                                    bool useNoise, engine::Texture* noiseTex,
                                    engine::Texture* rampTex, float maxDuration, float minDuration,
                                    ColorChannel channel) {
    const PaintTextureData* data = processor.GetPaintTextureData().get();
    const float W = data ? static_cast<float>(std::max(1, data->width)) : 1.0f;
    const float H = data ? static_cast<float>(std::max(1, data->height)) : 1.0f;
    const RoomBounds b = CalcBounds(rooms);

    // The box counts both of its end pixels, so a one-pixel-wide area is one pixel wide (and
    // never zero, which would divide by zero below).
    const float w = static_cast<float>(b.right - b.left + 1);
    const float h = static_cast<float>(b.up - b.down + 1);
    // Box edges as fractions of the picture. The added 1 puts the right and upper edges on the far
    // side of the last pixel: columns 10 to 19 of a picture 100 wide give 0.10 to 0.20.
    const float left = static_cast<float>(b.left) / W;
    const float right = static_cast<float>(b.right + 1) / W;
    const float down = static_cast<float>(b.down) / H;
    const float up = static_cast<float>(b.up + 1) / H;
    m_BottomLeft = {left, down};
    m_TopLeft = {left, up};
    m_TopRight = {right, up};
    m_BottomRight = {right, down};

    // Horizontal distances are scaled by this, so both axes are measured in box heights and the
    // disc stays round in a box that is not square.
    const float aspect = w / h;
    // The tap's pixel centre, in box coordinates.
    m_Center = {(static_cast<float>(gx - b.left) + 0.5f) / w,
                (static_cast<float>(gy - b.down) + 0.5f) / h};
    m_EndRadius = CalcMaxRadius(m_Center, aspect);

    const float area = w * h;
    // Smaller boxes begin with the disc partly open: 400 by 400 pixels start at a fifth of the end
    // radius, 800 by 800 at a tenth, anything above 1024 by 1024 at zero.
    if (area <= kMiddleArea) {
        m_StartRadius = 0.2f * m_EndRadius;
    } else if (area <= kLargeArea) {
        m_StartRadius = 0.1f * m_EndRadius;
    } else {
        m_StartRadius = 0;
    }

    if (engine::Material* mat = m_Mat.Get()) {
        const ShaderIDDefine& id = ShaderIDDefine::Get();
        mat->SetTexture(id.noiseTex, noiseTex);
        mat->SetTexture(id.rampTex, rampTex);
        mat->SetVector(id.center, {m_Center.x, m_Center.y, 0, 0});
        mat->SetFloat(id.aspect, aspect);
        mat->SetTexture(id.maskTex, processor.GetSpecialMaskTexture());
        mat->SetVector(id.maskChannelCol, CalcMaskCol(channel));
        // Pooled renderers keep their material, so the keyword must also be switched off, or the
        // setting of an earlier reveal would remain.
        if (useNoise) {
            mat->EnableKeyword("USE_NOISE");
        } else {
            mat->DisableKeyword("USE_NOISE");
        }
    }

    // A box of 512 by 512 lies (262144 - 65536) / 983040 = 0.2 of the way, so durations of 0.2 and
    // 0.5 seconds give 0.26 seconds.
    if (area <= kSmallArea) {
        m_Duration = minDuration;
    } else if (area <= kLargeArea) {
        m_Duration =
            engine::Lerp(minDuration, maxDuration, (area - kSmallArea) / (kLargeArea - kSmallArea));
    } else {
        m_Duration = maxDuration;
    }
    // Only pointers are copied. The rooms must outlive the reveal, because
    // ProcessFinishedRenderers hands them to the processor when it ends.
    targetRooms = rooms;
    maskChannel = channel;
    m_CurRadius = 0;
    m_TimerFactor = 0;
    m_IsFinish = false;
}

void PaintRoomAnimRenderer::Tick(float deltaTime) {
    if (m_IsFinish) {
        return;
    }
    // A zero duration finishes at once instead of dividing by zero.
    m_TimerFactor = m_Duration > 0 ? m_TimerFactor + deltaTime / m_Duration : 1.0f;
    // A long frame can carry the factor past 1; the clamp stops the radius at the farthest corner.
    m_CurRadius = engine::Lerp(m_StartRadius, m_EndRadius, std::clamp(m_TimerFactor, 0.0f, 1.0f));
    // Steps that add up to the duration finish it despite float rounding of the sum.
    if (m_TimerFactor >= 1.0f - 1e-5f) {
        m_TimerFactor = std::max(m_TimerFactor, 1.0f);
        m_CurRadius = m_EndRadius;
        m_IsFinish = true;
    }
}

void PaintRoomAnimRenderer::Render() {
    engine::Material* mat = m_Mat.Get();
    if (mat == nullptr) {
        return;
    }
    mat->SetFloat(ShaderIDDefine::Get().curRadius, m_CurRadius);
    if (!mat->SetPass(0)) {
        return;
    }
    // Positions are fractions of the whole picture, while the texture coordinates run from 0 to 1
    // across the box, the space m_Center is given in. The mask's resolution does not matter: a box
    // from 0.25 to 0.5 covers columns 128 to 256 of a mask 512 wide.
    engine::GL::Begin(engine::GL::QUADS);
    engine::GL::TexCoord2(0, 0);
    engine::GL::Vertex3(m_BottomLeft.x, m_BottomLeft.y, 0);
    engine::GL::TexCoord2(0, 1);
    engine::GL::Vertex3(m_TopLeft.x, m_TopLeft.y, 0);
    engine::GL::TexCoord2(1, 1);
    engine::GL::Vertex3(m_TopRight.x, m_TopRight.y, 0);
    engine::GL::TexCoord2(1, 0);
    engine::GL::Vertex3(m_BottomRight.x, m_BottomRight.y, 0);
    engine::GL::End();
}

void PaintRoomAnimRenderer::Clear() {
    // Drops the textures so a pooled reveal holds none of a finished picture.
    if (engine::Material* mat = m_Mat.Get()) {
        const ShaderIDDefine& id = ShaderIDDefine::Get();
        mat->SetTexture(id.noiseTex, nullptr);
        mat->SetTexture(id.rampTex, nullptr);
        mat->SetTexture(id.maskTex, nullptr);
    }
}

void PaintRoomAnimRenderer::OnPop() {
    m_IsFinish = false;
    m_TimerFactor = 0;
    m_CurRadius = 0;
}

void PaintRoomAnimRenderer::OnPush() {
    Clear();
    targetRooms.clear();
}

// ---- the component --------------------------------------------------------------------------

PaintRoomAnimation::PaintRoomAnimation()
    : m_RoomAnimRendererPool([](PaintRoomAnimRenderer* r) { r->OnPop(); },
                             [](PaintRoomAnimRenderer* r) { r->OnPush(); }) {}

PaintRoomAnimation::~PaintRoomAnimation() = default;

bool PaintRoomAnimation::Enabled() const {
    return PaintSetting::AllowPaintTween && allowAnim;
}

void PaintRoomAnimation::Init() {
    // m_Inited is set only while reveals are enabled, so a call made with them switched off leaves
    // the work to a later one.
    if (m_Inited || !Enabled()) {
        return;
    }
    m_Inited = true;
    const int size = std::max(1, bufferSize);
    m_TweenRenderBuffer.Create(size, size, engine::RenderTextureFormat::ARGB32, false);
    if (m_RampTex.Get() == nullptr) {
        engine::Texture2D* ramp = engine::Texture2D::Create(
            kRampWidth, 1, engine::TextureFormat::RGBA32, false, "paint_tween_ramp");
        if (ramp != nullptr) {
            ramp->SetFilterMode(engine::FilterMode::Bilinear);
            ramp->SetWrapMode(engine::TextureWrapMode::Clamp);
            std::vector<engine::Color32> pixels(kRampWidth);
            for (int i = 0; i < kRampWidth; ++i) {
                pixels[static_cast<size_t>(i)] = engine::Color32::FromColor(
                    gradient.Evaluate(static_cast<float>(i) / kRampWidth));
            }
            ramp->SetPixels32(pixels);
            ramp->Apply(false, true);
            m_RampTex = engine::WeakRef<engine::Texture2D>(ramp);
        }
    }
    ResetMaskChannelStack();
    m_NoiseTexs.clear();
    if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
        if (engine::Texture2D* noise = resources->Load<engine::Texture2D>(kNoiseTexturePath)) {
            m_NoiseTexs.emplace_back(noise);
        } else {
            engine::Log::Warning(std::string("PaintRoomAnimation: no noise texture at ") +
                                 kNoiseTexturePath);
        }
    }
    blurPass.Init();
}

// Channels are taken from the back, so G goes out first, then B, then A. Clearing first keeps a
// repeated reset from listing a channel twice.
void PaintRoomAnimation::ResetMaskChannelStack() {
    m_RemainChannelStack.clear();
    m_RemainChannelStack.push_back(ColorChannel::A);
    m_RemainChannelStack.push_back(ColorChannel::B);
    m_RemainChannelStack.push_back(ColorChannel::G);
}

// ResetData can refill the stack while a reveal still holds its channel. When that reveal ends,
// its channel is already listed, and a second entry would let two later reveals draw into the same
// one.
void PaintRoomAnimation::GiveBackChannel(ColorChannel channel) {
    if (std::find(m_RemainChannelStack.begin(), m_RemainChannelStack.end(), channel) ==
        m_RemainChannelStack.end()) {
        m_RemainChannelStack.push_back(channel);
    }
}

bool PaintRoomAnimation::CanPlay() const {
    return Enabled() && !m_RemainChannelStack.empty();
}

void PaintRoomAnimation::PlayPaintRoom(PaintProcessor& processor, const Room& room, int gx,
                                       int gy) {
    PlayPaintRooms(processor, std::vector<const Room*>{&room}, gx, gy);
}

void PaintRoomAnimation::PlayPaintRooms(PaintProcessor& processor,
                                        const std::vector<const Room*>& rooms, int gx, int gy) {
    // Dropping null rooms here gives the painting and the later clearing valid pointers, and a
    // list with nothing left uses up no channel.
    std::vector<const Room*> targets;
    for (const Room* room : rooms) {
        if (room != nullptr) {
            targets.push_back(room);
        }
    }
    if (targets.empty()) {
        return;
    }
    if (!Enabled() || m_RemainChannelStack.empty()) {
        // A tap is never lost: without a reveal the areas are painted at once.
        if (Enabled()) {
            engine::Log::Info("当前动画通道已满，暂不能使用PaintTween，自动换成普通Paint");
        }
        for (const Room* room : targets) {
            processor.PaintRoom(room);
        }
        return;
    }
    const ColorChannel channel = m_RemainChannelStack.back();
    m_RemainChannelStack.pop_back();
    // Areas painted by one tap share a channel, so a single disc reveals them together and they
    // take one place in the stack.
    for (const Room* room : targets) {
        processor.PaintRoomAndPaintMaskWithChannel(room, 255, channel);
    }
    engine::Texture2D* noise = nullptr;
    if (!m_NoiseTexs.empty()) {
        std::uniform_int_distribution<size_t> pick(0, m_NoiseTexs.size() - 1);
        noise = m_NoiseTexs[pick(m_Random)].Get();
    }
    PaintRoomAnimRenderer* renderer = m_RoomAnimRendererPool.Pop();
    renderer->Prepare(processor, targets, gx, gy, useNoise, noise, m_RampTex.Get(), maxDuration,
                      minDuration, channel);
    m_CurrentRoomAnimRendererList.push_back(renderer);
}

void PaintRoomAnimation::PreTick(PaintProcessor& processor) {
    if (!Enabled()) {
        return;
    }
    ProcessFinishedRenderers(processor);
}

void PaintRoomAnimation::ProcessFinishedRenderers(PaintProcessor& processor) {
    if (m_CurrentRoomAnimRendererList.empty()) {
        return;
    }
    // Runs from the back so that erasing an entry does not shift those still to be visited. The
    // unsigned index is tested before it is lowered: three entries give 2, 1, 0.
    for (size_t i = m_CurrentRoomAnimRendererList.size(); i-- > 0;) {
        PaintRoomAnimRenderer* renderer = m_CurrentRoomAnimRendererList[i];
        if (!renderer->isFinish()) {
            continue;
        }
        // The rooms and the channel must be read before Push, whose hook OnPush empties
        // targetRooms.
        for (const Room* room : renderer->targetRooms) {
            processor.ClearRoomMaskWithChannel(room, renderer->maskChannel);
        }
        GiveBackChannel(renderer->maskChannel);
        m_CurrentRoomAnimRendererList.erase(m_CurrentRoomAnimRendererList.begin() +
                                            static_cast<std::ptrdiff_t>(i));
        m_RoomAnimRendererPool.Push(renderer);
    }
    // RenderTweenMask does nothing once the list is empty, so the last discs would stay in the
    // texture if it were not wiped here.
    if (m_CurrentRoomAnimRendererList.empty()) {
        ClearTweenRT();
    }
}

void PaintRoomAnimation::Tick(float deltaTime) {
    if (!Enabled()) {
        return;
    }
    // Advancing first means a new reveal is drawn from its start radius on, not with the 0 that
    // Prepare leaves. A finished one is still drawn once in full before PreTick retires it.
    UpdateRenderers(deltaTime);
    RenderTweenMask();
}

void PaintRoomAnimation::UpdateRenderers(float deltaTime) {
    for (PaintRoomAnimRenderer* renderer : m_CurrentRoomAnimRendererList) {
        renderer->Tick(deltaTime);
    }
}

void PaintRoomAnimation::RenderTweenMask() {
    engine::RenderTexture* target = m_TweenRenderBuffer.frontBuffer();
    if (m_CurrentRoomAnimRendererList.empty() || target == nullptr) {
        return;
    }
    target->DiscardContents();
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    engine::GL::Clear(true, true, engine::Color(0, 0, 0, 0));
    // The unit-square projection fits the picture fractions that Render emits. Matrix and active
    // target are put back so that later drawing is not affected.
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    for (PaintRoomAnimRenderer* renderer : m_CurrentRoomAnimRendererList) {
        renderer->Render();
    }
    engine::GL::PopMatrix();
    engine::RenderTexture::SetActive(previous);
    if (blurPass.enable) {
        blurPass.DoBlur(target);
    }
}

void PaintRoomAnimation::ClearTweenRT() {
    if (m_TweenRenderBuffer.frontBuffer() != nullptr) {
        m_TweenRenderBuffer.ClearBuffer(engine::Color(0, 0, 0, 0));
    }
}

bool PaintRoomAnimation::IsAllFinish() const {
    return m_CurrentRoomAnimRendererList.empty();
}

// Stopping early loses no paint, since PlayPaintRooms wrote the colours at the start. The list is
// emptied because its renderers now belong to the pool again.
void PaintRoomAnimation::StopAll() {
    for (PaintRoomAnimRenderer* renderer : m_CurrentRoomAnimRendererList) {
        GiveBackChannel(renderer->maskChannel);
        m_RoomAnimRendererPool.Push(renderer);
    }
    m_CurrentRoomAnimRendererList.clear();
}

void PaintRoomAnimation::ResetData() {
    if (!Enabled()) {
        return;
    }
    // Comes first because the mask must exist before it can be cleared; after the first successful
    // run it does nothing.
    Init();
    ClearTweenRT();
    ResetMaskChannelStack();
}

engine::RenderTexture* PaintRoomAnimation::GetTweenMaskTexture() const {
    return m_TweenRenderBuffer.frontBuffer();
}

void PaintRoomAnimation::OnDestroy() {
    // Pushing the renderers back takes the ramp out of their materials, so this comes before the
    // ramp is destroyed.
    StopAll();
    m_TweenRenderBuffer.Destroy();
    if (engine::Texture2D* ramp = m_RampTex.Get()) {
        engine::Destroy(ramp);
    }
    m_RampTex = {};
    blurPass.Destroy();
}

}  // namespace Tintwork
