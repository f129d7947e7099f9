#pragma once
// Saving a painted picture to the photo album. The painted high-resolution image the painting
// engine wrote for the picture is preferred; without one, the last frame of the picture's
// replay is saved. The image goes to the native host as PNG bytes; the host's answer is shown
// to the player as a translated text in a system message box without title, whenever it comes.
// Main thread only.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "platform/SDKDefine.h"
#include "runtime/Singleton.h"

namespace SDK {
class SDKManager;
}

namespace Tintwork {

using SDK::SavePhotoResult;

class PaintPicSaver : public Game::Singleton<PaintPicSaver> {
public:
    static constexpr int kExportSize = 1024;

    // Does nothing for an empty id or while a replay save waits for its frame.
    void SavePictureToPhotoAlbum(const std::string& picNameID);
    // A readable texture, stamped first when the watermark is on.
    void SaveTexture2D(engine::Texture2D* texture);
    // A 1024 x 1024 copy of the render texture (through the watermark when it is on), saved and
    // destroyed.
    void SaveRT(engine::RenderTexture* source);
    // The translated text shown for a host answer; empty for an answer that shows nothing.
    static std::string ResultText(SavePhotoResult result);
    // The result handler; subscribed to the bridge's album answer.
    void OnSaveToPhotoAlbumResult(SavePhotoResult result);

    // A replay save is waiting for its frame.
    bool IsLocked() const { return m_IsLock; }
    // Subscribes to the live bridge's album answer; a bridge made after the first use (a new
    // scene) gets the subscription on the saver's next use.
    void ListenToBridge();

protected:
    void OnInit() override;

private:
    void _DoSaveTexToPhotoAlbum(engine::Texture2D* texture);

    bool m_IsLock = false;
    engine::WeakRef<SDK::SDKManager> m_subscribedBridge;
};

// Stamps a watermark into an exported picture. Off unless switched on: nothing in the game
// switches it on.
class PaintWaterMarker : public Game::Singleton<PaintWaterMarker> {
public:
    static constexpr const char* kWaterMarkPath = "Textures/shuiyin";

    bool ShouldUseWaterMark() const { return m_UseWaterMark; }
    void SetUseWaterMark(bool on) { m_UseWaterMark = on; }

    // Stamps the texture in place (through a 1024 x 1024 target).
    void PaintOnTexture2D(engine::Texture2D* texture);
    // A new texture of the target's size: the source with the watermark over it.
    engine::Texture2D* PaintFromRT(engine::RenderTexture* source);

    // The watermark's pixel rectangle in the 1024 x 1024 target (y from the bottom row): right
    // edge at 1014, bottom edge at 1.
    static engine::Rect MarkRectFor(float width, float height);
    engine::Rect MarkPosRect() const { return m_MarkPosRect; }

protected:
    void OnInit() override;

private:
    void Stamp(engine::Texture* source, engine::RenderTexture* target);

    engine::WeakRef<engine::Texture2D> m_WaterMarkTex;
    engine::Rect m_MarkPosRect;
    bool m_UseWaterMark = false;
};

}  // namespace Tintwork
