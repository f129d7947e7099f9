/*
 * Turns picture data into pixel buffers, changes them in place and uploads what changed. Create
 * picks one of two paint buffers, full colour or one coverage byte per pixel, and later paint
 * calls branch on that choice; the special mask is built beside it with the same size. Painting
 * only changes memory and marks it dirty, so nothing reaches the textures until Tick. Room lookups
 * use raw pointers into the picture data, which therefore has to live as long as the index built
 * from it.
 */
#include "PaintProcessor.h"

#include <algorithm>

#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"
#include "runtime/MethodExtensions.h"

namespace Tintwork {

namespace {

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kLine{0, 0, 0, 255};

// Where one mask channel lives in a pixel's two bytes: byte offset and whether it is the high
// nibble (R: byte 1 high, G: byte 1 low, B: byte 0 high, A: byte 0 low).
struct NibbleSlot {
    int offset = 0;
    bool high = false;
};

bool SlotOf(ColorChannel channel, NibbleSlot& slot) {
    switch (channel) {
        case ColorChannel::R:
            slot = {1, true};
            return true;
        case ColorChannel::G:
            slot = {1, false};
            return true;
        case ColorChannel::B:
            slot = {0, true};
            return true;
        case ColorChannel::A:
            slot = {0, false};
            return true;
    }
    return false;
}

// Replaces one half of the byte and keeps the other, since each half belongs to a different mask
// channel. Writing 0x1F to the high half of 0x3A cuts the value to 0x0F and gives 0xFA; to the low
// half it gives 0x3F.
inline void WriteNibble(uint8_t& byte, bool high, uint8_t value) {
    value &= 0x0F;
    byte = high ? static_cast<uint8_t>((byte & 0x0F) | (value << 4))
                : static_cast<uint8_t>((byte & 0xF0) | value);
}

bool InBounds(int index, size_t length) {
    return index >= 0 && static_cast<size_t>(index) < length;
}

}  // namespace

PaintProcessor::~PaintProcessor() {
    DisposeBuffers();
}

void PaintProcessor::Create(std::shared_ptr<PaintTextureData> data) {
    m_PaintTextureData = std::move(data);
    if (!m_PaintTextureData) {
        return;
    }
    const PaintTextureData& d = *m_PaintTextureData;
    const size_t count = static_cast<size_t>(d.width) * d.height;
    // Pictures with original colours need only coverage here: the buffer tells where paint shows,
    // and the colours are in the original texture that the materials bind beside it.
    if (d.useOriginalPicColors) {
        m_Use8BitPaintTex = true;
        std::vector<uint8_t> bytes(count);
        FillInitial8BitPaintColors(bytes);
        m_Paint8BitTex = std::make_unique<PaintTexture_Alpha8>(d.width, d.height, std::move(bytes),
                                                               "paintTex(8bit)");
    } else {
        m_Use8BitPaintTex = false;
        std::vector<Color32> colors(count);
        FillInitialPaintColors(colors);
        m_PaintTex = std::make_unique<PaintTexture_Color32>(d.width, d.height, std::move(colors),
                                                            "paintTex");
    }
    m_SpecialMaskTex = std::make_unique<PaintTexture_Color16>(d.width, d.height, "specialMaskTex");
    FillMaskInitColors();
    // The new mask is blank, so the old highlight state must go too; otherwise showing the same
    // group again would return early and leave it unmarked.
    m_IsHighlight = false;
    m_HighlightGroupID = -1;
    IndexGroupRooms();
}

void PaintProcessor::IndexGroupRooms() {
    // One slot per possible id, 0 to kNoRoom - 1, makes the tap lookup a single array read. assign
    // also drops the pointers of the previous picture.
    m_groupRoomByID.assign(GridCoreData::kNoRoom, nullptr);
    if (!m_PaintTextureData) {
        return;
    }
    for (const auto& group : m_PaintTextureData->roomGroups) {
        for (const auto& room : group->rooms) {
            // Ids outside the table are skipped. If two areas share an id, the first one met
            // stays, so the group order decides.
            if (room && room->roomID >= 0 && room->roomID < GridCoreData::kNoRoom &&
                m_groupRoomByID[room->roomID] == nullptr) {
                m_groupRoomByID[room->roomID] = room.get();
            }
        }
    }
}

void PaintProcessor::FillInitialColors(const PaintTextureData& d, std::vector<Color32>& colors) {
    // Line colours are used only if there is exactly one per pixel. With a different count the
    // fill falls back to transparent paper and black lines, which also keeps the reads below in
    // range.
    const bool keepLine = d.useOriginalLineTexColors && d.lineTextureColors.size() == colors.size();
    if (keepLine) {
        for (size_t i = 0; i < colors.size(); ++i) {
            colors[i] = d.lineTextureColors[i];
            // The colour stays under zero alpha, and line pixels get alpha 255 in the next step:
            // (40, 30, 20, 200) becomes (40, 30, 20, 0) as paper and (40, 30, 20, 255) as line.
            colors[i].a = 0;
        }
    } else {
        std::fill(colors.begin(), colors.end(), kClear);
    }
    if (d.lineLayer) {
        for (int index : d.lineLayer->grids) {
            if (InBounds(index, colors.size())) {
                if (keepLine) {
                    colors[index].a = 255;
                } else {
                    colors[index] = kLine;
                }
            }
        }
    }
    // Invalid areas are filled like lines from the start. This has to follow the paper fill, which
    // covers the whole buffer and would wipe them.
    for (const auto& room : d.rooms) {
        if (!room || room->isValid) {
            continue;
        }
        for (int index : room->grids) {
            if (InBounds(index, colors.size())) {
                if (keepLine) {
                    colors[index] = d.lineTextureColors[index];
                    colors[index].a = 255;
                } else {
                    colors[index] = kLine;
                }
            }
        }
    }
}

void PaintProcessor::FillInitial8BitColors(const PaintTextureData& d, std::vector<uint8_t>& bytes) {
    std::fill(bytes.begin(), bytes.end(), 0);
    if (d.lineLayer) {
        for (int index : d.lineLayer->grids) {
            if (InBounds(index, bytes.size())) {
                bytes[index] = 255;
            }
        }
    }
    for (const auto& room : d.rooms) {
        if (!room || room->isValid) {
            continue;
        }
        for (int index : room->grids) {
            if (InBounds(index, bytes.size())) {
                bytes[index] = 255;
            }
        }
    }
}

void PaintProcessor::FillInitialPaintColors(std::vector<Color32>& colors) const {
    if (m_PaintTextureData) {
        FillInitialColors(*m_PaintTextureData, colors);
    }
}

void PaintProcessor::FillInitial8BitPaintColors(std::vector<uint8_t>& bytes) const {
    if (m_PaintTextureData) {
        FillInitial8BitColors(*m_PaintTextureData, bytes);
    } else {
        std::fill(bytes.begin(), bytes.end(), 0);
    }
}

void PaintProcessor::FillMaskInitColors() {
    if (!m_SpecialMaskTex) {
        return;
    }
    const Color16_BARG4444 zero = Color16_BARG4444::FromColor32(kClear);
    auto& raw = m_SpecialMaskTex->GetRawDataReference();
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        raw[i] = zero.b4a4;
        raw[i + 1] = zero.r4g4;
    }
    m_SpecialMaskTex->SetDirty();
}

void PaintProcessor::FillHighlightInitColors() {
    if (!m_SpecialMaskTex) {
        return;
    }
    auto& raw = m_SpecialMaskTex->GetRawDataReference();
    // Red is the high half of every odd byte. Clearing just that half keeps green, as well as blue
    // and alpha in the even bytes, so running reveals go on: 0xF7 becomes 0x07.
    for (size_t i = 1; i < raw.size(); i += 2) {
        raw[i] &= 0x0F;
    }
    m_SpecialMaskTex->SetDirty();
}

void PaintProcessor::RestartToInitialColor() {
    if (!m_PaintTextureData) {
        return;
    }
    // The buffers are refilled in place and marked dirty as a whole, so the buffer objects stay
    // the same. After Reset there is no buffer and nothing happens.
    if (m_Use8BitPaintTex && m_Paint8BitTex) {
        FillInitial8BitPaintColors(m_Paint8BitTex->GetRawDataReference());
        m_Paint8BitTex->SetDirty();
    } else if (m_PaintTex) {
        FillInitialPaintColors(m_PaintTex->GetPixelsReference());
        m_PaintTex->SetDirty();
    }
}

void PaintProcessor::PaintRoom(const Room* targetRoom) {
    if (targetRoom == nullptr) {
        return;
    }
    if (m_Use8BitPaintTex) {
        if (!m_Paint8BitTex) {
            return;
        }
        auto& bytes = m_Paint8BitTex->GetRawDataReference();
        // The 8-bit buffer has no space for a colour, so the area's alpha serves as its coverage
        // value.
        const uint8_t value = targetRoom->color.a;
        for (int index : targetRoom->grids) {
            if (InBounds(index, bytes.size())) {
                bytes[index] = value;
            }
        }
        // Only the rows from bounds.down to bounds.up are marked, so the bounds have to enclose
        // all cells of the area for the whole change to be uploaded.
        m_Paint8BitTex->SetDirtyRows(targetRoom->bounds.down, targetRoom->bounds.up);
        return;
    }
    if (!m_PaintTex) {
        return;
    }
    auto& colors = m_PaintTex->GetPixelsReference();
    const Color32 color = targetRoom->color;
    for (int index : targetRoom->grids) {
        if (InBounds(index, colors.size())) {
            colors[index] = color;
        }
    }
    m_PaintTex->SetDirtyRows(targetRoom->bounds.down, targetRoom->bounds.up);
}

void PaintProcessor::PaintPixel(int index, Color32 color) {
    if (m_Use8BitPaintTex) {
        if (m_Paint8BitTex) {
            m_Paint8BitTex->SetAlpha(index, color.a);
        }
    } else if (m_PaintTex) {
        m_PaintTex->SetPixel32(index, color);
    }
}

void PaintProcessor::PaintPixel(int gx, int gy, Color32 color) {
    if (!m_PaintTextureData) {
        return;
    }
    PaintPixel(gx + gy * m_PaintTextureData->width, color);
}

void PaintProcessor::PaintRoomAndPaintMaskWithChannel(const Room* targetRoom, uint8_t maskValue,
                                                      ColorChannel maskChannel) {
    if (targetRoom == nullptr || !m_SpecialMaskTex) {
        return;
    }
    if (m_Use8BitPaintTex) {
        if (m_Paint8BitTex) {
            _DoPaintRoomAndPaintMaskWithChannel_8BitPaintTex(*targetRoom, maskValue, maskChannel);
        }
    } else if (m_PaintTex) {
        _DoPaintRoomAndPaintMaskWithChannel(*targetRoom, maskValue, maskChannel);
    }
}

void PaintProcessor::_DoPaintRoomAndPaintMaskWithChannel(const Room& room, uint8_t maskValue,
                                                         ColorChannel maskChannel) {
    NibbleSlot slot;
    if (SlotOf(maskChannel, slot)) {
        auto& colors = m_PaintTex->GetPixelsReference();
        auto& mask = m_SpecialMaskTex->GetRawDataReference();
        for (int index : room.grids) {
            // One check covers both buffers, because Create gives the mask the same width and
            // height as the paint buffer.
            if (InBounds(index, colors.size())) {
                colors[index] = room.color;
                // For pixel 10 and channel G the slot is offset 1, low half, so byte 21 changes
                // and its red half with the highlight is kept.
                WriteNibble(mask[static_cast<size_t>(index) * 2 + slot.offset], slot.high,
                            maskValue);
            }
        }
    }
    m_PaintTex->SetDirtyRows(room.bounds.down, room.bounds.up);
    m_SpecialMaskTex->SetDirtyRows(room.bounds.down, room.bounds.up);
}

void PaintProcessor::_DoPaintRoomAndPaintMaskWithChannel_8BitPaintTex(const Room& room,
                                                                      uint8_t maskValue,
                                                                      ColorChannel maskChannel) {
    NibbleSlot slot;
    if (SlotOf(maskChannel, slot)) {
        auto& bytes = m_Paint8BitTex->GetRawDataReference();
        auto& mask = m_SpecialMaskTex->GetRawDataReference();
        for (int index : room.grids) {
            if (InBounds(index, bytes.size())) {
                bytes[index] = room.color.a;
                WriteNibble(mask[static_cast<size_t>(index) * 2 + slot.offset], slot.high,
                            maskValue);
            }
        }
    }
    m_Paint8BitTex->SetDirtyRows(room.bounds.down, room.bounds.up);
    m_SpecialMaskTex->SetDirtyRows(room.bounds.down, room.bounds.up);
}

void PaintProcessor::ClearRoomMaskWithChannel(const Room* targetRoom, ColorChannel maskChannel) {
    NibbleSlot slot;
    if (targetRoom == nullptr || !m_SpecialMaskTex || !SlotOf(maskChannel, slot)) {
        return;
    }
    auto& mask = m_SpecialMaskTex->GetRawDataReference();
    // No paint buffer is involved here, so the limit is the mask's own pixel count, half its byte
    // count.
    const size_t pixels = mask.size() / 2;
    for (int index : targetRoom->grids) {
        if (InBounds(index, pixels)) {
            WriteNibble(mask[static_cast<size_t>(index) * 2 + slot.offset], slot.high, 0);
        }
    }
    m_SpecialMaskTex->SetDirtyRows(targetRoom->bounds.down, targetRoom->bounds.up);
}

void PaintProcessor::ShowHighlightRoomGroup(int groupID, engine::Color highlightColor) {
    const engine::Color32 c = Game::MethodExtensions::ToColor32(highlightColor);
    _ShowHighlightRoomGroup(groupID, Color32{c.r, c.g, c.b, c.a});
}

void PaintProcessor::_ShowHighlightRoomGroup(int groupID, Color32 /*highlightColor*/) {
    if (m_IsHighlight) {
        if (m_HighlightGroupID == groupID) {
            return;
        }
        // A different group is replacing the marked one, whose red values must go first or both
        // would stay marked.
        FillHighlightInitColors();
    }
    if (m_PaintTextureData && m_SpecialMaskTex) {
        const auto& groups = m_PaintTextureData->roomGroups;
        auto it = std::find_if(groups.begin(), groups.end(), [groupID](const RoomGroupPtr& g) {
            return g && g->groupID == groupID;
        });
        if (it != groups.end()) {
            auto& mask = m_SpecialMaskTex->GetRawDataReference();
            const size_t pixels = mask.size() / 2;
            for (const auto& room : (*it)->rooms) {
                for (int index : room->grids) {
                    if (InBounds(index, pixels)) {
                        WriteNibble(mask[static_cast<size_t>(index) * 2 + 1], true, 0x0F);
                    }
                }
            }
            // The group's areas may lie in any rows and the clear above can touch all of them, so
            // the whole mask is marked.
            m_SpecialMaskTex->SetDirty();
        }
    }
    m_IsHighlight = true;
    m_HighlightGroupID = groupID;
}

void PaintProcessor::HideHighlightRoomGroup() {
    FillHighlightInitColors();
    // The group id keeps its last value, so it counts only while m_IsHighlight is true; showing
    // that same group again marks it anew.
    m_IsHighlight = false;
}

const Room* PaintProcessor::FindPaintTargetRoom(int gx, int gy) const {
    if (!m_PaintTextureData || !m_PaintTextureData->gridData) {
        return nullptr;
    }
    const GridCoreData& grid = *m_PaintTextureData->gridData;
    if (gx < 0 || gy < 0 || gx >= grid.width || gy >= grid.height) {
        return nullptr;
    }
    const uint16_t id = grid.roomIDs[grid.GetGridIndex(gx, gy)];
    // The size test also covers a cleared index. A null slot, returned below, means an area that
    // belongs to no colour group.
    if (id == GridCoreData::kNoRoom || id >= m_groupRoomByID.size()) {
        return nullptr;
    }
    return m_groupRoomByID[id];
}

bool PaintProcessor::Tick() {
    bool uploaded = false;
    if (m_PaintTex) {
        // The |= form still calls ApplyIfNeed when an earlier buffer has uploaded; a
        // short-circuiting || would leave the later buffers waiting.
        uploaded |= m_PaintTex->ApplyIfNeed();
    }
    if (m_SpecialMaskTex) {
        uploaded |= m_SpecialMaskTex->ApplyIfNeed();
    }
    if (m_Paint8BitTex) {
        uploaded |= m_Paint8BitTex->ApplyIfNeed();
    }
    return uploaded;
}

// Pointers are reset once disposed, so a second call, such as the destructor after Destroy, finds
// nothing to do. The texture getters return null from here until the next Create.
void PaintProcessor::DisposeBuffers() {
    if (m_PaintTex) {
        m_PaintTex->Dispose();
        m_PaintTex.reset();
    }
    if (m_SpecialMaskTex) {
        m_SpecialMaskTex->Dispose();
        m_SpecialMaskTex.reset();
    }
    if (m_Paint8BitTex) {
        m_Paint8BitTex->Dispose();
        m_Paint8BitTex.reset();
    }
}

void PaintProcessor::Reset(bool removePaintTextureData) {
    DisposeBuffers();
    // With false, the picture data and its room index stay, so FindPaintTargetRoom keeps working
    // without buffers. Both are dropped together, because the index points into the data.
    if (removePaintTextureData) {
        m_PaintTextureData.reset();
        m_groupRoomByID.clear();
    }
}

void PaintProcessor::Destroy() {
    DisposeBuffers();
    m_PaintTextureData.reset();
    m_groupRoomByID.clear();
}

engine::Texture2D* PaintProcessor::GetPaintTexture() const {
    // The mode flag survives Reset, so the buffer pointer is tested as well.
    if (m_Use8BitPaintTex) {
        return m_Paint8BitTex ? m_Paint8BitTex->GetTexture() : nullptr;
    }
    return m_PaintTex ? m_PaintTex->GetTexture() : nullptr;
}

engine::Texture2D* PaintProcessor::GetSpecialMaskTexture() const {
    return m_SpecialMaskTex ? m_SpecialMaskTex->GetTexture() : nullptr;
}

}  // namespace Tintwork
