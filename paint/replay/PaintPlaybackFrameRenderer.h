#pragma once
// The frames of a replay video. While a replay records, every frame in which the replay picture
// changed is drawn once more at the ordered size into one of two alternating render textures,
// read back one frame later (so the read-back never waits for the drawing just sent) and
// written as a numbered JPEG ("00000.jpg", "00001.jpg", ...) into the frame cache folder,
// where the video muxer picks the images up in name order. Main thread only; writes are
// synchronous.
//
// A failed write stops the capture (the replay itself goes on); the end of that recording
// then reports the number of images really written, so the caller can tell a short set from a
// complete one. A finished recording reports the planned frame count.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

// A recording order: the size of the images, the cap on the frames the replay's steps are
// spread over, and the callbacks (each may be empty).
struct PaintPlaybackRecordContextData {
    int width = 0;
    int height = 0;
    int maxFrameCount = 0;
    // This host has no editor: these two are kept for callers that fill them and are not
    // read; images always go to the frame cache folder.
    std::string saveFolderPath_forEditorTest;
    bool shouldWriteFile_forEditorTest = false;
    // Progress after each captured image: (image number + 1) / planned frames, 0 without plan.
    std::function<void(float)> onFrame;
    // End of the recording (see the file comment for the count).
    std::function<void(int)> onAllFinish;
};

class PaintPlaybackFrameRenderer {
public:
    enum class State { None = 0, Start = 1, StopByError = 2, WaitForFlush = 3 };

    // Two render textures of one size; index 0 the front buffer (drawn into), index 1 the back
    // buffer (waiting to be read back). A set flag means the buffer holds a rendering that has
    // not been read back yet.
    class FrameRenderBuffer {
    public:
        FrameRenderBuffer(int width, int height) : m_Width(width), m_Height(height) {}
        FrameRenderBuffer(const FrameRenderBuffer&) = delete;
        FrameRenderBuffer& operator=(const FrameRenderBuffer&) = delete;
        ~FrameRenderBuffer() { Release(); }

        // Both render textures (ARGB32, no depth, bilinear, clamped); false when the device
        // could not make them.
        bool Create();
        engine::RenderTexture* frontBuffer() const { return m_Buffers[0].Get(); }
        engine::RenderTexture* backBuffer() const { return m_Buffers[1].Get(); }
        bool frontBufferDirty() const { return m_DirtyFlags[0]; }
        bool backBufferDirty() const { return m_DirtyFlags[1]; }
        void SetFrontBufferDirty(bool dirty) { m_DirtyFlags[0] = dirty; }
        void SetBackBufferDirty(bool dirty) { m_DirtyFlags[1] = dirty; }
        int bufferWidth() const { return m_Width; }
        int bufferHeight() const { return m_Height; }
        // Exchanges the two textures together with their flags.
        void SwapBuffer();
        void ResetDirtyFlags() { m_DirtyFlags = {false, false}; }
        // Destroys both textures at once and clears the flags.
        void Release();

    private:
        std::array<engine::WeakRef<engine::RenderTexture>, 2> m_Buffers;
        std::array<bool, 2> m_DirtyFlags{false, false};
        int m_Width = 0;
        int m_Height = 0;
    };

    static constexpr bool kUseDoubleBuffer = true;
    static constexpr int kJpegQuality = 75;

    PaintPlaybackFrameRenderer() = default;
    PaintPlaybackFrameRenderer(const PaintPlaybackFrameRenderer&) = delete;
    PaintPlaybackFrameRenderer& operator=(const PaintPlaybackFrameRenderer&) = delete;
    ~PaintPlaybackFrameRenderer() { Destroy(); }

    // Starts a recording of the current order: empties the frame cache folder (so images of
    // an earlier recording never mix in), trims the video cache, makes the image texture and
    // the buffer pair of the ordered size (reused when the size is the same). Without an
    // order nothing happens.
    void Begin();
    // isFinishCall: the replay's steps are done; the last rendering is written at the next
    // Tick, then onAllFinish. Otherwise the recording is broken off and reports nothing.
    void End(bool isFinishCall);
    // At every end of frame: writes the rendering of the previous changed frame.
    void Tick();
    // Draws the material at the capture size into the front buffer and swaps it to the back.
    void Render(engine::Material* material);
    void CreateFrame();
    void WriteFrame();
    // Copies the whole render texture (the texture's size) into the texture's CPU pixels;
    // the active render target is kept.
    static void LoadFromRT(engine::Texture2D* texture, engine::RenderTexture* renderTexture);
    void CheckTex(int width, int height);
    void CheckBuffer(int width, int height);
    // The two deletions of Begin.
    void CheckFiles();
    void ReleaseTex();
    void ReleaseBuffer();
    void Destroy();

    // "00000.jpg" for image 0: at least five digits with leading zeros.
    static std::string FrameFileName(int frame);

    State state() const { return m_State; }
    int frame() const { return m_Frame; }
    int framesWritten() const { return m_FramesWritten; }
    const std::string& saveFolderPath() const { return m_SaveFolderPath; }
    engine::Texture2D* frameTexture() const { return m_FrameTex.Get(); }
    const FrameRenderBuffer* renderBuffer() const { return m_RenderBuffer.get(); }

    std::optional<PaintPlaybackRecordContextData> recordContextData;
    int totalFrameCount = 0;

private:
    std::unique_ptr<FrameRenderBuffer> m_RenderBuffer;
    engine::WeakRef<engine::Texture2D> m_FrameTex;
    int m_Frame = 0;
    int m_FramesWritten = 0;
    std::string m_SaveFolderPath;
    bool m_ShouldWriteFile = true;
    State m_State = State::None;
};

}  // namespace Tintwork
