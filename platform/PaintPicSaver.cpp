/*
 * Finds the best image of a picture, stamps it if the watermark is on, and sends it as PNG to the
 * SDK bridge. A stored painting goes through SaveTexture2D at once; otherwise the replay is run to
 * its end and SaveRT copies its texture one frame later. Both paths meet in
 * _DoSaveTexToPhotoAlbum. The bridge's answer comes back separately through the subscription made
 * in ListenToBridge and is shown as a message.
 */
#include "platform/PaintPicSaver.h"

#include <exception>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "game/common/DataHelper.h"
#include "paint/painting/TextureHelper.h"
#include "paint/replay/PaintPlaybackController.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "platform/SDKManager.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"
#include "runtime/ResourceManager.h"

namespace Tintwork {

// ---- PaintPicSaver ----------------------------------------------------------------------------

void PaintPicSaver::OnInit() {
    ListenToBridge();
}

void PaintPicSaver::ListenToBridge() {
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    // The weak reference remembers which bridge was subscribed. Adding the handler twice to the
    // same bridge would show two messages for one answer.
    if (bridge == nullptr || m_subscribedBridge.Get() == bridge) {
        return;
    }
    m_subscribedBridge = bridge;
    // The handler looks the saver up when the answer comes and captures no pointer to it.
    bridge->onSaveToPhotoAlbumResult.Add([](SDK::SavePhotoResult result) {
        PaintPicSaver::Instance().OnSaveToPhotoAlbumResult(result);
    });
}

void PaintPicSaver::SavePictureToPhotoAlbum(const std::string& picNameID) {
    if (picNameID.empty() || m_IsLock) {
        return;
    }
    ListenToBridge();
    if (FD::DataManager* data = FD::DataManager::InstanceNotAutoCreate()) {
        if (engine::Texture2D* painted =
                data->LoadPictureImmediateNotCache(picNameID, PicTextureType::Paint_High)) {
            SaveTexture2D(painted);
            // The texture was loaded outside the cache and belongs to this call; SaveTexture2D
            // leaves it alive, so it is destroyed here.
            engine::DestroyImmediate(painted);
            return;
        }
    }
    PaintPlaybackController* replay = PaintPlaybackController::InstanceNotAutoCreate();
    const std::string playbackPicNameID = replay != nullptr ? replay->CurrentPicNameID() : "";
    if (playbackPicNameID != picNameID) {
        engine::Log::Error(
            Game::Format("当前正在回放的图片ID和要保存的图片ID不相同，无法保存! picNameID = {0}, "
                         "playbackPicNameID = {1}",
                         picNameID, playbackPicNameID));
        return;
    }
    using State = PaintPlaybackController::State;
    // The replay pointer cannot be null here: without a controller the playback id is empty and
    // differs from picNameID, which was checked to be non-empty.
    switch (replay->CurrentState()) {
        case State::FinishPlaying:
            break;
        case State::Playing:
            PaintPlaybackHelper::PlayToEnd();
            break;
        default:
            return;
    }
    // The last step is drawn into the replay texture during the next frame.
    m_IsLock = true;
    // Until the callback runs, the lock turns away further save requests, so repeated taps within
    // the frame give one picture.
    Game::CoroutineController::DelayDoActionNextFrame([] {
        PaintPicSaver& saver = PaintPicSaver::Instance();
        // The lock is released before the save, so a failure in SaveRT cannot leave the saver
        // locked.
        saver.m_IsLock = false;
        saver.SaveRT(PaintPlaybackHelper::GetPlaybackTexture());
    });
}

// The watermark is painted into the caller's own texture, which stays the caller's to destroy.
// Standard exceptions end here as a log line, so the caller still reaches its clean-up.
void PaintPicSaver::SaveTexture2D(engine::Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    try {
        if (PaintWaterMarker::Instance().ShouldUseWaterMark()) {
            PaintWaterMarker::Instance().PaintOnTexture2D(texture);
        }
        _DoSaveTexToPhotoAlbum(texture);
    } catch (const std::exception& e) {
        engine::Log::Error(Game::Format(
            "PaintPicSaver: SaveTexture2D(): _DoSaveTexToPhotoAlbum(): error! msg = {0}",
            e.what()));
    }
}

void PaintPicSaver::SaveRT(engine::RenderTexture* source) {
    if (source == nullptr) {
        return;
    }
    engine::Texture2D* copy = PaintWaterMarker::Instance().ShouldUseWaterMark()
                                  ? PaintWaterMarker::Instance().PaintFromRT(source)
                                  : TextureHelper::CreateFromRT(source, kExportSize, kExportSize);
    if (copy == nullptr) {
        return;
    }
    try {
        _DoSaveTexToPhotoAlbum(copy);
    } catch (const std::exception& e) {
        engine::Log::Error(Game::Format(
            "PaintPicSaver: SaveRT(): _DoSaveTexToPhotoAlbum(): error! msg = {0}", e.what()));
    }
    // Reached after a caught exception as well, so the copy is released whether or not the save
    // worked.
    engine::DestroyImmediate(copy);
}

// Without a bridge the encoded picture is dropped silently; an empty encoding is logged and never
// reaches the host.
void PaintPicSaver::_DoSaveTexToPhotoAlbum(engine::Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    const std::vector<uint8_t> png = texture->EncodeToPNG();
    if (png.empty()) {
        engine::Log::Error("PaintPicSaver: the picture could not be encoded as PNG");
        return;
    }
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->SaveToPhotoAlbum(png);
    }
}

std::string PaintPicSaver::ResultText(SavePhotoResult result) {
    const char* key = nullptr;
    // There is no default case: a value outside the enumeration leaves the key null, which gives
    // an empty text and therefore no message.
    switch (result) {
        case SavePhotoResult::Success:
            key = "Successfully saved!";
            break;
        case SavePhotoResult::Failed:
        case SavePhotoResult::Failed_Unknow:
            key = "Failed to save!";
            break;
        case SavePhotoResult::Failed_AccessRestrict:
            key = "Storage access is needed to download you picture!";
            break;
    }
    if (key == nullptr) {
        return {};
    }
    // Without a language table the player still reads the English text.
    const std::string text = DataHelper::GetLocalizationText(key);
    return text.empty() ? std::string(key) : text;
}

void PaintPicSaver::OnSaveToPhotoAlbumResult(SavePhotoResult result) {
    const std::string text = ResultText(result);
    if (text.empty()) {
        return;
    }
    if (SDK::SDKManager* bridge = SDK::SDKManager::Instance()) {
        bridge->ShowSystemMsgWindow("", text);
    }
}

// ---- PaintWaterMarker -------------------------------------------------------------------------

void PaintWaterMarker::OnInit() {
    if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
        m_WaterMarkTex = resources->Load<engine::Texture2D>(kWaterMarkPath);
    }
    // The rectangle is worked out once from the loaded mark's size; without the mark it stays a
    // default Rect.
    const engine::Texture2D* mark = m_WaterMarkTex.Get();
    m_MarkPosRect = mark != nullptr ? MarkRectFor(static_cast<float>(mark->width()),
                                                  static_cast<float>(mark->height()))
                                    : engine::Rect();
}

// A mark of 200 x 50 gets its centre at (914, 26) and so the rectangle (814, 1, 200, 50), whose
// right edge is 814 + 200 = 1014.
engine::Rect PaintWaterMarker::MarkRectFor(float width, float height) {
    const float centreX = 1014.0f - width / 2.0f;
    const float centreY = height / 2.0f + 1.0f;
    return engine::Rect(centreX - width / 2.0f, centreY - height / 2.0f, width, height);
}

void PaintWaterMarker::Stamp(engine::Texture* source, engine::RenderTexture* target) {
    TextureHelper::RenderPattern(target, source, m_WaterMarkTex.Get(), m_MarkPosRect);
}

void PaintWaterMarker::PaintOnTexture2D(engine::Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    // The mark's rectangle is in pixels of a kExportSize target, so a target of another size would
    // put the mark in the wrong place.
    engine::RenderTexture* target =
        engine::RenderTexture::GetTemporary(PaintPicSaver::kExportSize, PaintPicSaver::kExportSize);
    Stamp(texture, target);
    // The result must be read back before the target is released, since a released temporary
    // target may be reused for other drawing.
    TextureHelper::LoadFromRT(texture, target);
    engine::RenderTexture::ReleaseTemporary(target);
}

engine::Texture2D* PaintWaterMarker::PaintFromRT(engine::RenderTexture* source) {
    if (source == nullptr) {
        return nullptr;
    }
    engine::RenderTexture* target =
        engine::RenderTexture::GetTemporary(PaintPicSaver::kExportSize, PaintPicSaver::kExportSize);
    Stamp(source, target);
    // The copy is independent of the temporary target and passes to the caller, which must destroy
    // it as SaveRT does.
    engine::Texture2D* copy =
        TextureHelper::CreateFromRT(target, target->width(), target->height());
    engine::RenderTexture::ReleaseTemporary(target);
    return copy;
}

}  // namespace Tintwork
