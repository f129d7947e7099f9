/*
 * Feeds the picture's two materials from the processor's buffers and the loaded picture data, and
 * runs the blink of the highlighted colour group. Binding hands over the current textures, so it
 * has to be repeated after the processor creates new buffers. Showing a group marks its pixels in
 * the special mask first and then may start the blink, after which Tick drives one shader float
 * until it rests at 1.
 */
#include "PaintPictureMaterials.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "game/common/GameResponse.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "PaintProcessor.h"
#include "PaintRuntimeData.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/analysis/PaintTextureData.h"
#include "TextureHelper.h"

namespace Tintwork {

namespace {
constexpr int kBlinkLegs = 3;

// data may be null: the paint texture is still bound, the other two textures become null and both
// keywords go off.
void BindCommon(engine::Material* mat, const PaintProcessor& processor,
                const PaintTextureData* data) {
    engine::Texture* original = data ? EngineTextureOf(data->originalColorTex) : nullptr;
    mat->SetTexture("_ColorTex", processor.GetPaintTexture());
    mat->SetTexture("_LineTex", data ? EngineTextureOf(data->lineTexture) : nullptr);
    mat->SetTexture("_OriginalColorTex", original);
    mat->SetKeyword("PIC_USE_ORIGINAL_LINE_COLOR", data && data->useOriginalLineTexColors);
    // The keyword also needs the texture itself, so the shader is not switched to original colours
    // with none to sample.
    mat->SetKeyword("PIC_USE_ORIGINAL_PIC_COLOR",
                    data && data->useOriginalPicColors && original != nullptr);
}
}  // namespace

void PaintPictureMaterials::BindPictureMaterial(engine::Material* pictureMat,
                                                const PaintProcessor& processor,
                                                const PaintTextureData* data,
                                                engine::Texture* tweenMask, bool allowAnim) {
    if (pictureMat == nullptr) {
        return;
    }
    pictureMat->SetTexture("_SpecialMaskTex", processor.GetSpecialMaskTexture());
    BindCommon(pictureMat, processor, data);
    pictureMat->SetTexture("_TweenMask", tweenMask);
    pictureMat->SetFloat("_HighlightBlinkFactor", 1.0f);
    pictureMat->SetKeyword("PAINT_TWEEN", PaintSetting::AllowPaintTween && allowAnim);
}

void PaintPictureMaterials::BindSaveMaterial(engine::Material* saveMat,
                                             const PaintProcessor& processor,
                                             const PaintTextureData* data) {
    if (saveMat != nullptr) {
        BindCommon(saveMat, processor, data);
    }
}

// Only the textures that come from the processor are cleared; the line art and the original
// colours stay bound.
void PaintPictureMaterials::UnbindPaintTextures(engine::Material* mat) {
    if (mat != nullptr) {
        mat->SetTexture("_ColorTex", nullptr);
        mat->SetTexture("_SpecialMaskTex", nullptr);
    }
}

engine::Material* PaintPictureMaterials::CreateSaveMaterial() {
    engine::Shader* shader = engine::Shader::Find(kSaveShaderName);
    if (shader == nullptr) {
        engine::Log::Error("PaintPictureMaterials: CreateSaveMaterial(): no shader " +
                           std::string(kSaveShaderName));
        return nullptr;
    }
    return engine::Material::Create(shader, "PicRenderMat");
}

engine::Texture2D* PaintPictureMaterials::RenderPaintedImage(engine::Material* saveMat,
                                                             const PaintProcessor& processor,
                                                             const PaintTextureData* data,
                                                             int size) {
    if (saveMat == nullptr) {
        return nullptr;
    }
    // Binding again for each image picks up the processor's current paint texture, even if Create
    // has replaced it since the last one.
    BindSaveMaterial(saveMat, processor, data);
    return TextureHelper::RenderToTexture2D(saveMat, size, size);
}

// ---- PaintHighlight -------------------------------------------------------------------------

void PaintHighlight::ShowHighlightRoomGroup(int groupID, bool isNewGroup) {
    // Stays false for a repeated group, but the Once rule tests isNewGroup as well, so a repeat
    // does not blink there.
    bool seenBefore = false;
    if (isNewGroup) {
        m_processor.ShowHighlightRoomGroup(groupID, engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
        m_runtimeData.OnHighlightRoomGroup(groupID, seenBefore);
    }
    bool blink = false;
    switch (PaintSetting::roomGroupHighlightBlinkType) {
        case RoomGroupHighlightBlinkType::EveryTime:
            blink = true;
            break;
        case RoomGroupHighlightBlinkType::EveryTimeNotSame:
            blink = isNewGroup;
            break;
        case RoomGroupHighlightBlinkType::Once:
            blink = isNewGroup && !seenBefore;
            break;
    }
    if (blink) {
        __TweenHighlight();
    }
    if (GameResponse::Paint::onHighlightRoomGroupChanged.Count() != 0) {
        HighlightRoomGroupChangedArgs args;
        args.groupID = groupID;
        args.type = HighlightRoomGroupChangedArgs::ChangeType::Show;
        GameResponse::Paint::onHighlightRoomGroupChanged.Raise(args);
    }
}

void PaintHighlight::HideHighlightRoomGroup() {
    m_processor.HideHighlightRoomGroup();
    if (GameResponse::Paint::onHighlightRoomGroupChanged.Count() != 0) {
        HighlightRoomGroupChangedArgs args;
        args.groupID = -1;
        args.type = HighlightRoomGroupChangedArgs::ChangeType::Hide;
        GameResponse::Paint::onHighlightRoomGroupChanged.Raise(args);
    }
}

void PaintHighlight::__TweenHighlight() {
    if (!_UseBlink) {
        return;
    }
    // A blink already running is restarted from its first leg, not queued; the factor drops to 0
    // at once, without waiting for Tick.
    KillBlink();
    m_blinkRunning = true;
    m_blinkElapsed = 0;
    ++m_blinkStarts;
    SetFactor(0.0f);
}

void PaintHighlight::Tick(float deltaTime) {
    if (!m_blinkRunning) {
        return;
    }
    m_blinkElapsed += deltaTime;
    // A blink time of 0 or less gives a total of 0, so the next Tick ends the blink before the
    // divisions by legTime below.
    const float legTime = _BlinkTime > 0 ? _BlinkTime : 0.0f;
    const float total = legTime * kBlinkLegs;
    if (m_blinkElapsed >= total) {
        SetFactor(1.0f);
        m_blinkRunning = false;
        return;
    }
    const int leg = static_cast<int>(m_blinkElapsed / legTime);
    // t is the progress within the leg, from 0 to 1. With 0.28 a leg and 0.35 elapsed, leg is 1, t
    // is 0.25 and the value 0.75.
    const float t = (m_blinkElapsed - leg * legTime) / legTime;
    // Legs go up, down, up; the integer tween rounds the linear value.
    const float value = (leg % 2 == 0) ? t : 1.0f - t;
    // Rounding switches at the middle of a leg: with 0.28 the factor turns to 1 at 0.14, to 0
    // after 0.42 and back to 1 at 0.70.
    SetFactor(std::round(value));
}

void PaintHighlight::KillBlink() {
    m_blinkRunning = false;
}

void PaintHighlight::SetFactor(float value) {
    // The reference is weak, so once the material is gone the blink keeps counting but writes
    // nothing.
    if (engine::Material* mat = m_material.Get()) {
        mat->SetFloat("_HighlightBlinkFactor", value);
    }
}

}  // namespace Tintwork
