/*
 * Keeps the picture format's current gzip codec in an atomic pointer, not owned, where null
 * selects the built-in engine codec at each lookup.
 */
#include "GzipCodec.h"

#include "EngineCodecAdapters.h"

#include <atomic>

namespace Tintwork {

namespace {

EngineGzipCodec g_defaultCodec;
std::atomic<IGzipCodec*> g_codec{nullptr};

}  // namespace

IGzipCodec& GetPictureGzipCodec() {
    IGzipCodec* codec = g_codec.load(std::memory_order_acquire);
    return codec ? *codec : g_defaultCodec;
}

void SetPictureGzipCodec(IGzipCodec* codec) {
    g_codec.store(codec, std::memory_order_release);
}

}  // namespace Tintwork
