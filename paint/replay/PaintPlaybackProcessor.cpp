/*
 * Holds the pixels a replay paints into and hands them out as a texture. Create chooses the buffer
 * format from the picture data and fills in the starting contents; the paint methods change that
 * buffer, and Tick uploads the changes. The format flag set by Create steers painting and the
 * texture getter, and without a buffer they do nothing or return null.
 */
#include "PaintPlaybackProcessor.h"

#include <algorithm>

#include "paint/painting/PaintProcessor.h"
#include "paint/analysis/PaintTextureData.h"
#include "paint/analysis/Room.h"

namespace Tintwork {

namespace {

// For a length of 100 the indices 0 to 99 pass, while -1 and 100 are skipped by the caller.
bool InBounds(int index, size_t length) {
    return index >= 0 && static_cast<size_t>(index) < length;
}

// The area's value into each of its pixels; the changed rows are the area's box, as the
// painting marks them.
template <typename Buffer, typename Pixel>
void WriteRoom(Buffer& buffer, std::vector<Pixel>& pixels, const Room& room, Pixel value) {
    if (pixels.empty()) {
        return;
    }
    for (int index : room.grids) {
        if (InBounds(index, pixels.size())) {
            pixels[static_cast<size_t>(index)] = value;
        }
    }
    // The rows come from the box, not from the pixels written, so room.bounds must cover
    // room.grids; a pixel outside those rows would not be marked here.
    buffer.SetDirtyRows(room.bounds.down, room.bounds.up);
}

}  // namespace

PaintPlaybackProcessor::~PaintPlaybackProcessor() {
    DisposeBuffers();
}

void PaintPlaybackProcessor::Create(std::shared_ptr<PaintTextureData> data) {
    if (!m_IsClear) {
        DisposeBuffers();
    }
    m_PaintTextureData = std::move(data);
    if (!m_PaintTextureData) {
        m_IsClear = true;
        return;
    }
    m_IsClear = false;
    const PaintTextureData& d = *m_PaintTextureData;
    // Negative sizes count as 0. The product is formed in size_t: 50000 by 50000 gives 2500000000,
    // too large for a 32-bit int.
    const size_t count = static_cast<size_t>(std::max(d.width, 0)) * std::max(d.height, 0);
    if (d.useOriginalPicColors) {
        m_Use8BitPaintTex = true;
        std::vector<uint8_t> bytes(count);
        PaintProcessor::FillInitial8BitColors(d, bytes);
        m_Paint8BitTex = std::make_unique<PaintTexture_Alpha8>(d.width, d.height, std::move(bytes),
                                                               kPaint8BitTexName);
        // Marked as changed so that the first Tick uploads the starting contents even if nothing
        // was painted yet.
        m_Paint8BitTex->SetDirty();
    } else {
        m_Use8BitPaintTex = false;
        std::vector<Color32> colors(count);
        PaintProcessor::FillInitialColors(d, colors);
        m_PaintTex = std::make_unique<PaintTexture_Color32>(d.width, d.height, std::move(colors),
                                                            kPaintTexName);
        m_PaintTex->SetDirty();
    }
}

// The 8-bit buffer takes just the alpha of the area's colour, the 32-bit one the whole colour.
void PaintPlaybackProcessor::PaintRoom(const Room* targetRoom) {
    if (targetRoom == nullptr || targetRoom->grids.empty()) {
        return;
    }
    if (m_Use8BitPaintTex) {
        if (m_Paint8BitTex) {
            WriteRoom(*m_Paint8BitTex, m_Paint8BitTex->GetRawDataReference(), *targetRoom,
                      targetRoom->color.a);
        }
    } else if (m_PaintTex) {
        WriteRoom(*m_PaintTex, m_PaintTex->GetPixelsReference(), *targetRoom, targetRoom->color);
    }
}

// Indices are not checked here, unlike in PaintRoom; they go straight to the buffer.
void PaintPlaybackProcessor::PaintPixel(int index, Color32 color) {
    if (m_Use8BitPaintTex) {
        if (m_Paint8BitTex) {
            m_Paint8BitTex->SetAlpha(index, color.a);
        }
    } else if (m_PaintTex) {
        m_PaintTex->SetPixel32(index, color);
    }
}

void PaintPlaybackProcessor::PaintPixel(int gx, int gy, Color32 color) {
    if (m_Use8BitPaintTex) {
        if (m_Paint8BitTex) {
            m_Paint8BitTex->SetAlpha(gx, gy, color.a);
        }
    } else if (m_PaintTex) {
        m_PaintTex->SetPixel32(gx, gy, color);
    }
}

bool PaintPlaybackProcessor::Tick() {
    bool uploaded = false;
    if (m_PaintTex) {
        // ApplyIfNeed stands left of the || so that it runs regardless of the flag; the other way
        // round, an earlier true would skip the upload.
        uploaded = m_PaintTex->ApplyIfNeed() || uploaded;
    }
    if (m_Paint8BitTex) {
        uploaded = m_Paint8BitTex->ApplyIfNeed() || uploaded;
    }
    return uploaded;
}

engine::Texture2D* PaintPlaybackProcessor::GetPaintTexture() const {
    if (m_Use8BitPaintTex) {
        return m_Paint8BitTex ? m_Paint8BitTex->GetTexture() : nullptr;
    }
    return m_PaintTex ? m_PaintTex->GetTexture() : nullptr;
}

// Calling it again is harmless, as both pointers are null after the first time.
void PaintPlaybackProcessor::DisposeBuffers() {
    if (m_PaintTex) {
        m_PaintTex->Dispose();
        m_PaintTex.reset();
    }
    if (m_Paint8BitTex) {
        m_Paint8BitTex->Dispose();
        m_Paint8BitTex.reset();
    }
}

void PaintPlaybackProcessor::Reset() {
    DisposeBuffers();
    m_PaintTextureData.reset();
    m_IsClear = true;
}

void PaintPlaybackProcessor::Destroy() {
    DisposeBuffers();
    m_PaintTextureData.reset();
}

}  // namespace Tintwork
