#pragma once
// The paint buffer of a replay: the saved steps are painted into it one whole area at a time
// and it is uploaded at most once a frame (Tick). It starts from the same picture as a new
// painting and writes the same value per area as the painting does, so a replay that applied
// every step shows the finished picture. There is no highlight and no fill reveal, so there is
// no special mask. Exactly one buffer exists between Create and Reset: the 8-bit one for
// pictures shown in their own colours, else the 32-bit one. Main thread only.

#include <memory>
#include <vector>

#include "paint/file/Color32.h"
#include "paint/painting/PaintTextureBuffers.h"

namespace engine {
class Texture2D;
}

namespace Tintwork {

class PaintTextureData;
class Room;

class PaintPlaybackProcessor {
public:
    static constexpr const char* kPaintTexName = "playbackPaintTex";
    static constexpr const char* kPaint8BitTexName = "playbackPaintTex(8bit)";

    PaintPlaybackProcessor() = default;
    PaintPlaybackProcessor(const PaintPlaybackProcessor&) = delete;
    PaintPlaybackProcessor& operator=(const PaintPlaybackProcessor&) = delete;
    ~PaintPlaybackProcessor();

    // The buffer for a picture (borrowed, never disposed here) holding its initial contents
    // and marked for upload. Buffers of an earlier picture are freed first. No picture: only
    // forgets the previous one's reference.
    void Create(std::shared_ptr<PaintTextureData> data);
    // Writes the area's value into each of its pixels and marks the changed rows once.
    void PaintRoom(const Room* targetRoom);
    void PaintPixel(int index, Color32 color);
    void PaintPixel(int gx, int gy, Color32 color);
    // Uploads the buffer when it changed; true when it uploaded.
    bool Tick();
    void Flush() { Tick(); }
    engine::Texture2D* GetPaintTexture() const;
    // Frees the buffers and forgets the picture.
    void Reset();
    // The same as Reset, for the owner's destruction.
    void Destroy();

    bool isClear() const { return m_IsClear; }
    bool use8BitPaintTex() const { return m_Use8BitPaintTex; }
    PaintTexture_Color32* paintBuffer() const { return m_PaintTex.get(); }
    PaintTexture_Alpha8* paint8BitBuffer() const { return m_Paint8BitTex.get(); }
    const std::shared_ptr<PaintTextureData>& paintTextureData() const { return m_PaintTextureData; }

private:
    void DisposeBuffers();

    std::unique_ptr<PaintTexture_Color32> m_PaintTex;
    std::unique_ptr<PaintTexture_Alpha8> m_Paint8BitTex;
    bool m_Use8BitPaintTex = false;
    std::shared_ptr<PaintTextureData> m_PaintTextureData;
    bool m_IsClear = true;
};

}  // namespace Tintwork
