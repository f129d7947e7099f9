/*
 * Turns redraws of the replay material into numbered JPEG files in the video frame cache folder.
 * Begin empties the folder and prepares a texture and two buffers of the requested size; Render
 * draws into a buffer and marks it dirty, and a later Tick reads it back, encodes it and writes
 * it. The dirty flags join these halves, so one drawn image gives at most one file. End with true
 * only asks for a flush: the next Tick writes the pending image and reports through onAllFinish. A
 * failed write sets StopByError, after which no more frames are captured.
 */
#include "PaintPlaybackFrameRenderer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "game/common/FileHelper.h"
#include "game/common/FileUtil.h"
#include "game/common/PathDefine.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

void DestroyNow(engine::Object* object) {
    if (object != nullptr) {
        engine::DestroyImmediate(object);
    }
}

}  // namespace

// ---- FrameRenderBuffer ------------------------------------------------------------------------

bool PaintPlaybackFrameRenderer::FrameRenderBuffer::Create() {
    // Frees textures from an earlier call first. If either buffer cannot be made, both are
    // released, so a caller gets the full pair or none.
    Release();
    for (auto& buffer : m_Buffers) {
        engine::RenderTexture* rt = engine::RenderTexture::Create(
            m_Width, m_Height, 0, engine::RenderTextureFormat::ARGB32, "playbackFrameRT");
        if (rt == nullptr) {
            Release();
            return false;
        }
        rt->SetFilterMode(engine::FilterMode::Bilinear);
        rt->SetWrapMode(engine::TextureWrapMode::Clamp);
        buffer = engine::WeakRef<engine::RenderTexture>(rt);
    }
    ResetDirtyFlags();
    return true;
}

void PaintPlaybackFrameRenderer::FrameRenderBuffer::SwapBuffer() {
    std::swap(m_Buffers[0], m_Buffers[1]);
    // The flag describes the image, not the slot, so it must move together with its texture.
    std::swap(m_DirtyFlags[0], m_DirtyFlags[1]);
}

void PaintPlaybackFrameRenderer::FrameRenderBuffer::Release() {
    for (auto& buffer : m_Buffers) {
        DestroyNow(buffer.Get());
        buffer.Reset();
    }
    ResetDirtyFlags();
}

// ---- PaintPlaybackFrameRenderer ---------------------------------------------------------------

std::string PaintPlaybackFrameRenderer::FrameFileName(int frame) {
    char name[32];
    // Zero padding makes name order equal frame order up to 99999: frame 7 becomes 00007.jpg and
    // sorts before 00010.jpg.
    std::snprintf(name, sizeof(name), "%05d.jpg", frame);
    return name;
}

void PaintPlaybackFrameRenderer::CheckFiles() {
    const std::string folder = Game::PathDefine::VideoRecordFrameCacheFolderPath();
    std::error_code ec;
    // Old images must go, or a shorter recording would keep the tail of a longer one: after 300
    // frames, a new run of 120 would leave 00120.jpg to 00299.jpg behind. The error code form
    // treats a missing folder as no directory instead of throwing.
    if (std::filesystem::is_directory(folder, ec)) {
        Game::FileUtil::DeleteFolderContentRecursive(folder);
    }
    Game::FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed();
}

void PaintPlaybackFrameRenderer::Begin() {
    if (!recordContextData) {
        return;
    }
    CheckFiles();
    CheckTex(recordContextData->width, recordContextData->height);
    CheckBuffer(recordContextData->width, recordContextData->height);
    m_SaveFolderPath = Game::PathDefine::VideoRecordFrameCacheFolderPath();
    m_ShouldWriteFile = true;
    // The folder is made at start-up; one removed since would silently leave the video
    // without images.
    Game::FileUtil::CreateDirectoryIfNeed(m_SaveFolderPath);
    m_State = State::Start;
    m_Frame = 0;
    m_FramesWritten = 0;
}

void PaintPlaybackFrameRenderer::End(bool isFinishCall) {
    if (m_State == State::None) {
        return;
    }
    // A broken-off recording ends silently: no flush and no onAllFinish.
    if (!isFinishCall) {
        m_State = State::None;
        return;
    }
    // After a write error there is nothing left to flush, so the result is reported here at once,
    // with the number of files actually written.
    if (m_State == State::StopByError) {
        m_State = State::None;
        engine::Log::Error(Game::Format(
            "PaintPlaybackFrameRenderer: End(): recording stopped by a write error after {0} "
            "of the frames",
            m_FramesWritten));
        if (recordContextData && recordContextData->onAllFinish) {
            recordContextData->onAllFinish(m_FramesWritten);
        }
        return;
    }
    m_State = State::WaitForFlush;
}

void PaintPlaybackFrameRenderer::Tick() {
    if (m_State == State::WaitForFlush) {
        CreateFrame();
        if (m_State == State::None) {
            return;  // broken off from the progress callback: nothing more to report
        }
        const bool failed = m_State == State::StopByError;
        // Cleared before onAllFinish, so that a recording begun from inside the callback keeps its
        // own state.
        m_State = State::None;
        if (recordContextData && recordContextData->onAllFinish) {
            if (failed) {
                engine::Log::Error(Game::Format(
                    "PaintPlaybackFrameRenderer: Tick(): the last frame could not be written; "
                    "{0} frames were",
                    m_FramesWritten));
            }
            // A successful recording reports the planned total, a failed one the number of files
            // written.
            recordContextData->onAllFinish(failed ? m_FramesWritten : totalFrameCount);
        }
    } else if (m_State == State::Start) {
        CreateFrame();
    }
}

void PaintPlaybackFrameRenderer::Render(engine::Material* material) {
    // Only Start draws, so once a flush has been asked for, no new image can replace the one still
    // waiting.
    if (m_State != State::Start || !m_RenderBuffer || m_FrameTex.Get() == nullptr ||
        !recordContextData || material == nullptr) {
        return;
    }
    engine::RenderTexture* front = m_RenderBuffer->frontBuffer();
    if (front == nullptr) {
        return;
    }
    engine::WeakRef<engine::RenderTexture> previous(engine::RenderTexture::active());
    front->DiscardContents();
    engine::Graphics::DrawFullTarget(front, material, 0);
    engine::RenderTexture::SetActive(previous.Get());
    m_RenderBuffer->SetFrontBufferDirty(true);
    // After the swap the new image is the back buffer, which is where CreateFrame looks for it in
    // this mode.
    if (kUseDoubleBuffer) {
        m_RenderBuffer->SwapBuffer();
    }
}

void PaintPlaybackFrameRenderer::CreateFrame() {
    engine::Texture2D* tex = m_FrameTex.Get();
    if (!m_RenderBuffer || tex == nullptr || !recordContextData) {
        return;
    }
    if (kUseDoubleBuffer) {
        // Without a new image nothing is written and m_Frame stays, so the file numbers run on
        // without gaps even if the display was not redrawn for a while.
        if (!m_RenderBuffer->backBufferDirty()) {
            return;
        }
        LoadFromRT(tex, m_RenderBuffer->backBuffer());
        m_RenderBuffer->SetBackBufferDirty(false);
    } else {
        if (!m_RenderBuffer->frontBufferDirty()) {
            return;
        }
        LoadFromRT(tex, m_RenderBuffer->frontBuffer());
        m_RenderBuffer->SetFrontBufferDirty(false);
    }
    WriteFrame();
    m_Frame += 1;
}

void PaintPlaybackFrameRenderer::LoadFromRT(engine::Texture2D* texture,
                                            engine::RenderTexture* renderTexture) {
    if (texture == nullptr || renderTexture == nullptr) {
        return;
    }
    engine::WeakRef<engine::RenderTexture> previous(engine::RenderTexture::active());
    // ReadPixels reads from the active target, so the buffer is made active for the read and the
    // former target restored afterwards. The pixels are needed only for encoding, so they are not
    // uploaded to the graphics device.
    engine::RenderTexture::SetActive(renderTexture);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height())),
                        0, 0, false);
    engine::RenderTexture::SetActive(previous.Get());
}

void PaintPlaybackFrameRenderer::WriteFrame() {
    engine::Texture2D* tex = m_FrameTex.Get();
    // A folder removed during the recording fails the write like a full disk: the frames
    // would otherwise be skipped without a word and the recording reported whole.
    if (m_ShouldWriteFile && tex != nullptr && !m_SaveFolderPath.empty()) {
        const std::vector<uint8_t> bytes = tex->EncodeToJPG(kJpegQuality);
        const std::filesystem::path path =
            std::filesystem::path(m_SaveFolderPath) / FrameFileName(m_Frame);
        bool written = false;
        if (bytes.empty()) {
            engine::Log::Error("PaintPlaybackFrameRenderer: WriteFrame(): frame " +
                               std::to_string(m_Frame) + " could not be encoded");
        } else {
            // The frames are a cache the video is made from: not synced one by one.
            written = Game::FileUtil::WriteAllBytes(path, bytes, engine::Files::Sync::No);
        }
        if (written) {
            ++m_FramesWritten;
        } else {
            // Reached by a failed encode as well as a failed write. Tick and End both check this
            // state.
            m_State = State::StopByError;
        }
    }
    if (recordContextData && recordContextData->onFrame) {
        // Counts the current frame as done: with 300 planned, frame 0 reports 1/300 and frame 299
        // reports 1. The callback may end the recording, which is why Tick checks for None after
        // CreateFrame.
        const float progress = totalFrameCount == 0 ? 0.0f
                                                    : static_cast<float>(m_Frame + 1) /
                                                          static_cast<float>(totalFrameCount);
        recordContextData->onFrame(progress);
    }
}

void PaintPlaybackFrameRenderer::CheckTex(int width, int height) {
    engine::Texture2D* tex = m_FrameTex.Get();
    // A texture of the right size is reused between recordings. RGB24 suffices for a new one, as
    // JPEG stores no alpha.
    if (tex != nullptr && tex->width() == width && tex->height() == height) {
        return;
    }
    ReleaseTex();
    tex = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false,
                                    "playbackFrameTex");
    if (tex != nullptr) {
        tex->SetFilterMode(engine::FilterMode::Bilinear);
        tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    }
    m_FrameTex = engine::WeakRef<engine::Texture2D>(tex);
}

void PaintPlaybackFrameRenderer::CheckBuffer(int width, int height) {
    if (m_RenderBuffer && m_RenderBuffer->bufferWidth() == width &&
        m_RenderBuffer->bufferHeight() == height && m_RenderBuffer->frontBuffer() != nullptr &&
        m_RenderBuffer->backBuffer() != nullptr) {
        // Reused buffers may still be marked dirty from a recording that was broken off; that old
        // image would otherwise become frame 0 of the new one.
        m_RenderBuffer->ResetDirtyFlags();
        return;
    }
    ReleaseBuffer();
    if (width <= 0 || height <= 0) {
        return;
    }
    auto buffer = std::make_unique<FrameRenderBuffer>(width, height);
    // On failure m_RenderBuffer stays empty, and Render and CreateFrame then do nothing.
    if (buffer->Create()) {
        m_RenderBuffer = std::move(buffer);
    }
}

void PaintPlaybackFrameRenderer::ReleaseTex() {
    DestroyNow(m_FrameTex.Get());
    m_FrameTex.Reset();
}

void PaintPlaybackFrameRenderer::ReleaseBuffer() {
    if (m_RenderBuffer) {
        m_RenderBuffer->Release();
        m_RenderBuffer.reset();
    }
}

void PaintPlaybackFrameRenderer::Destroy() {
    ReleaseTex();
    ReleaseBuffer();
}

}  // namespace Tintwork
