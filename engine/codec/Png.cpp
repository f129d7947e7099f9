#include "engine/codec/Png.h"

#include "engine/core/Log.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace engine {

namespace {

// libpng reports errors by longjmp. A longjmp that skips a C++ destructor is undefined, so the
// functions that call setjmp below hold no object with a destructor: every buffer lives in the
// caller's frame and is reached through this plain state record.
struct PngState {
    const uint8_t* input = nullptr;  // decode: the file bytes
    size_t inputSize = 0;
    size_t inputPos = 0;
    std::vector<uint8_t>* pixels = nullptr;  // decode: the RGBA result
    std::vector<png_bytep>* rows = nullptr;  // row pointers into pixels or the source
    std::vector<uint8_t>* output = nullptr;  // encode: the file bytes
    int width = 0;
    int height = 0;
    char message[256] = {};
    char warning[256] = {};  // the first warning, which often says why an error followed
};

// ---------------------------------------------------------------------------------------------
// OnPngError: records libpng's text and jumps back to the setjmp of the running call.
void OnPngError(png_structp png, png_const_charp text) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    if (state != nullptr && state->message[0] == '\0') {
        std::snprintf(state->message, sizeof(state->message), "%s", text ? text : "unknown");
    }
    png_longjmp(png, 1);
}

// Warnings (bad ancillary chunks, odd gamma values) do not stop a decode, but the first one is
// kept: libpng explains a refused header ("exceeds user limits") only in a warning.
void OnPngWarning(png_structp png, png_const_charp text) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    if (state != nullptr && state->warning[0] == '\0') {
        std::snprintf(state->warning, sizeof(state->warning), "%s", text ? text : "unknown");
    }
}

std::string FailureText(const PngState& state) {
    std::string text = state.message;
    if (state.warning[0] != '\0') {
        text += std::string(" (") + state.warning + ")";
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// ReadFromMemory: libpng's read callback; running past the end is a truncated file.
void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (count > state->inputSize - state->inputPos) {
        png_error(png, "the data is truncated");
    }
    std::memcpy(out, state->input + state->inputPos, count);
    state->inputPos += count;
}

// ---------------------------------------------------------------------------------------------
// WriteToMemory: appends to the output buffer; an allocation failure becomes a libpng error
// (an exception must not travel through libpng's C frames).
bool AppendBytes(std::vector<uint8_t>& out, const uint8_t* data, size_t count) {
    try {
        out.insert(out.end(), data, data + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteToMemory(png_structp png, png_bytep data, size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (!AppendBytes(*state->output, data, count)) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

bool TryResize(std::vector<uint8_t>& v, size_t size) {
    try {
        v.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool TryResizeRows(std::vector<png_bytep>& v, size_t size) {
    try {
        v.assign(size, nullptr);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// DecodeInto: the whole libpng read. Only plain data in this frame (see PngState).
bool DecodeInto(PngState* state) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(state->message, sizeof(state->message), "cannot create the reader");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(state->message, sizeof(state->message), "cannot create the reader");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
    png_set_chunk_malloc_max(png, 8u * 1024u * 1024u);
    png_set_read_fn(png, state, ReadFromMemory);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    // Everything becomes 8-bit RGBA: palettes and low-depth grey expand, tRNS becomes alpha,
    // 16-bit channels are scaled, grey is copied to RGB and a missing alpha is filled with 255.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t stride = static_cast<size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != stride) {
        png_error(png, "unexpected row layout after conversion");
    }
    if (!TryResize(*state->pixels, stride * height) || !TryResizeRows(*state->rows, height)) {
        png_error(png, "out of memory");
    }
    // The file's first row is the top one; it goes to the last row of the buffer.
    for (png_uint_32 y = 0; y < height; ++y) {
        (*state->rows)[y] = state->pixels->data() + stride * (height - 1 - y);
    }
    png_read_image(png, state->rows->data());
    png_read_end(png, nullptr);

    state->width = static_cast<int>(width);
    state->height = static_cast<int>(height);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------
// EncodeInto: the whole libpng write. Only plain data in this frame (see PngState).
bool EncodeInto(PngState* state, int level) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(state->message, sizeof(state->message), "cannot create the writer");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(state->message, sizeof(state->message), "cannot create the writer");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, state, WriteToMemory, FlushNothing);
    png_set_compression_level(png, level);
    // Painted images are flat regions with hard edges: the Sub and Up filters catch those,
    // and trying all five filters per row costs more time than it saves bytes.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(state->width),
                 static_cast<png_uint_32>(state->height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, state->rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PngCodec::Decode
std::optional<Image> PngCodec::Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Log::Error("PngCodec: Decode(): the data is not a PNG file (" +
                   std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }
    Image image;
    std::vector<png_bytep> rows;
    PngState state;
    state.input = bytes.data();
    state.inputSize = bytes.size();
    state.pixels = &image.rgba;
    state.rows = &rows;
    if (!DecodeInto(&state)) {
        Log::Error("PngCodec: Decode(): " + FailureText(state));
        return std::nullopt;
    }
    image.width = state.width;
    image.height = state.height;
    return image;
}

// ---------------------------------------------------------------------------------------------
// PngCodec::Encode
std::optional<std::vector<uint8_t>> PngCodec::Encode(std::span<const uint8_t> rgba, int width,
                                                     int height, int level) {
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        Log::Error("PngCodec: Encode(): bad size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return std::nullopt;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    if (rgba.size() != stride * static_cast<size_t>(height)) {
        Log::Error("PngCodec: Encode(): " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return std::nullopt;
    }
    if (level < 0 || level > 9) {
        level = 6;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // libpng takes non-const row pointers but only reads them while writing.
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(rgba.data() + stride * static_cast<size_t>(height - 1 - y));
    }
    std::vector<uint8_t> out;
    PngState state;
    state.rows = &rows;
    state.output = &out;
    state.width = width;
    state.height = height;
    if (!EncodeInto(&state, level)) {
        Log::Error("PngCodec: Encode(): " + FailureText(state));
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
