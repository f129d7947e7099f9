#pragma once
// Owns the pixel buffers behind the textures of the picture being painted and is the only code
// that writes them: the initial contents when a picture becomes ready, whole-area fills, the
// fill-reveal channels and the colour-group highlight of the special mask, and the upload of
// what changed, once a frame (Tick). Main thread only.
//
// Paint buffer per pixel:
//   picture kind                 not painted         line / invalid area    painted area
//   own colours not used         (0,0,0,0)           (0,0,0,255)            the area's colour
//   line colours kept            line rgb, alpha 0   line rgba, alpha 255   the area's colour
//   original colours (8-bit)     0                   255                    255
// Special mask (RGBA4444): R the highlighted group (15), G/B/A the running fill reveals.

#include <memory>
#include <vector>

#include "paint/file/Color32.h"
#include "PaintTextureBuffers.h"

namespace engine {
class Texture2D;
}

namespace Tintwork {

class PaintTextureData;
class Room;

class PaintProcessor {
public:
    PaintProcessor() = default;
    PaintProcessor(const PaintProcessor&) = delete;
    PaintProcessor& operator=(const PaintProcessor&) = delete;
    ~PaintProcessor();

    void Init() {}
    // Buffers for one picture (the previous ones must have been released by Reset).
    void Create(std::shared_ptr<PaintTextureData> data);

    // The initial contents of a picture's paint buffers: paper, line pixels and the areas that
    // are not painted by the player. The replay starts from the same picture.
    static void FillInitialColors(const PaintTextureData& data, std::vector<Color32>& colors);
    static void FillInitial8BitColors(const PaintTextureData& data, std::vector<uint8_t>& bytes);
    void FillInitialPaintColors(std::vector<Color32>& colors) const;
    void FillInitial8BitPaintColors(std::vector<uint8_t>& bytes) const;
    void FillMaskInitColors();
    void FillHighlightInitColors();
    // Undoes all painting (the mask is left as it is).
    void RestartToInitialColor();

    void PaintRoom(const Room* targetRoom);
    void PaintPixel(int index, Color32 color);
    void PaintPixel(int gx, int gy, Color32 color);
    // Paints the area and sets one mask channel of its pixels to the low four bits of maskValue.
    void PaintRoomAndPaintMaskWithChannel(const Room* targetRoom, uint8_t maskValue,
                                          ColorChannel maskChannel);
    void ClearRoomMaskWithChannel(const Room* targetRoom, ColorChannel maskChannel);

    // Marks the group's pixels in the mask's R channel (the colour is not stored).
    void ShowHighlightRoomGroup(int groupID, engine::Color highlightColor);
    void _ShowHighlightRoomGroup(int groupID, Color32 highlightColor);
    void HideHighlightRoomGroup();
    bool isHighlight() const { return m_IsHighlight; }
    int highlightGroupID() const { return m_HighlightGroupID; }

    // The area of a colour group at a cell; none outside the grid, on a line or gap cell, or
    // for an area in no colour group.
    const Room* FindPaintTargetRoom(int gx, int gy) const;

    // Uploads each dirty buffer once; true when any uploaded.
    bool Tick();
    void Flush() { Tick(); }
    void Reset(bool removePaintTextureData);
    void Destroy();

    engine::Texture2D* GetPaintTexture() const;
    engine::Texture2D* GetSpecialMaskTexture() const;
    const std::shared_ptr<PaintTextureData>& GetPaintTextureData() const {
        return m_PaintTextureData;
    }

    // The buffers themselves (tests, the replay and benchmarks read them).
    PaintTexture_Color32* paintBuffer() const { return m_PaintTex.get(); }
    PaintTexture_Alpha8* paint8BitBuffer() const { return m_Paint8BitTex.get(); }
    PaintTexture_Color16* specialMaskBuffer() const { return m_SpecialMaskTex.get(); }
    bool use8BitPaintTex() const { return m_Use8BitPaintTex; }

private:
    void _DoPaintRoomAndPaintMaskWithChannel(const Room& room, uint8_t maskValue,
                                             ColorChannel maskChannel);
    void _DoPaintRoomAndPaintMaskWithChannel_8BitPaintTex(const Room& room, uint8_t maskValue,
                                                          ColorChannel maskChannel);
    void IndexGroupRooms();
    void DisposeBuffers();

    std::unique_ptr<PaintTexture_Color32> m_PaintTex;
    std::unique_ptr<PaintTexture_Color16> m_SpecialMaskTex;
    std::unique_ptr<PaintTexture_Alpha8> m_Paint8BitTex;
    bool m_Use8BitPaintTex = false;
    std::shared_ptr<PaintTextureData> m_PaintTextureData;
    bool m_IsHighlight = false;
    int m_HighlightGroupID = -1;
    // Area id -> the first area of a colour group with that id (tap lookup).
    std::vector<const Room*> m_groupRoomByID;
};

}  // namespace Tintwork
