#pragma once
// A texture an analysed picture holds: owned (made for it) or borrowed from the texture cache.
// The texture layer implements it; the analysis never touches the texture itself.

namespace Tintwork {

class IPaintTexture {
public:
    virtual ~IPaintTexture() = default;
    // Gives the texture back, once: an owned texture is destroyed, a borrowed one is released
    // to its cache (at once when instant is set, otherwise to the cache's timed release).
    // Main thread only.
    virtual void Release(bool instant) = 0;
};

}  // namespace Tintwork
