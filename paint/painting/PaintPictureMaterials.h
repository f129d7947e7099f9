#pragma once
// The two materials of the picture being painted and the highlight of the selected colour
// group. The picture material (the picture renderer's) samples the line art, the paint buffer,
// the original colours, the special mask and the fill-reveal mask; the save material
// ("Tintwork/PaintTexSave") gets only the line art, the paint buffer and the original colours,
// so a saved image shows neither the highlight nor a running reveal.

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

class PaintProcessor;
class PaintRuntimeData;
class PaintTextureData;

class PaintPictureMaterials {
public:
    static constexpr const char* kSaveShaderName = "Tintwork/PaintTexSave";

    // Binds everything the picture shader reads and sets its three keywords. tweenMask may be
    // none; allowAnim says whether the fill reveal animates.
    static void BindPictureMaterial(engine::Material* pictureMat, const PaintProcessor& processor,
                                    const PaintTextureData* data, engine::Texture* tweenMask,
                                    bool allowAnim);
    static void BindSaveMaterial(engine::Material* saveMat, const PaintProcessor& processor,
                                 const PaintTextureData* data);
    // Unbinds the buffers' textures (after the processor's Reset).
    static void UnbindPaintTextures(engine::Material* mat);

    // A new material of the save shader; none (with an error line) when it is missing.
    static engine::Material* CreateSaveMaterial();

    // The painted picture drawn into a new size x size RGBA32 texture. Upload first (Tick)
    // when something was painted in this frame.
    static engine::Texture2D* RenderPaintedImage(engine::Material* saveMat,
                                                 const PaintProcessor& processor,
                                                 const PaintTextureData* data, int size);
};

// The highlight of the selected colour group with its blink: "_HighlightBlinkFactor" on the
// picture material goes 0 -> 1 -> 0 -> 1, one leg per blink time, always 0 or 1, then stays 1.
// Tick advances the blink; the controller calls it once a frame.
class PaintHighlight {
public:
    PaintHighlight(PaintProcessor& processor, PaintRuntimeData& runtimeData)
        : m_processor(processor), m_runtimeData(runtimeData) {}

    void SetPictureMaterial(engine::Material* mat) { m_material = mat; }

    // Call only while the controller is ready for taps: marks the group (when new), blinks by
    // the configured rule and raises onHighlightRoomGroupChanged (Show).
    void ShowHighlightRoomGroup(int groupID, bool isNewGroup);
    // Clears the mark and raises onHighlightRoomGroupChanged (Hide, -1).
    void HideHighlightRoomGroup();

    void __TweenHighlight();
    void Tick(float deltaTime);
    void KillBlink();
    bool isBlinking() const { return m_blinkRunning; }
    int blinkStartCount() const { return m_blinkStarts; }

    bool _UseBlink = true;
    float _BlinkTime = 0.28f;

private:
    void SetFactor(float value);

    PaintProcessor& m_processor;
    PaintRuntimeData& m_runtimeData;
    engine::WeakRef<engine::Material> m_material;
    bool m_blinkRunning = false;
    float m_blinkElapsed = 0;
    int m_blinkStarts = 0;
};

}  // namespace Tintwork
