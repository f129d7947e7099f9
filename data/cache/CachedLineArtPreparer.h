#pragma once
// The texture step of the picture analysis as the game runs it: the full-size line art is asked
// of the data manager first, so a line texture already in the texture cache is borrowed rather
// than decoded from the picture file again; without an answer the line art is decoded from the
// picture data. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "paint/analysis/TextureProcessPreparer.h"
#include "paint/analysis/TextureProcessTexturePreparer.h"

namespace Tintwork {

class ITextureCache;

class CachedLineArtPreparer final : public ITextureProcessPreparer {
public:
    using Answer = std::function<void(std::shared_ptr<ITextureCache>)>;
    // Asks for a picture's full-size line texture; answers once, on the main thread, with a
    // cache entry holding one reference for the caller, or none.
    using LoadLineArt = std::function<void(const std::string& picNameID, Answer answer)>;
    // Gives back the caller's reference of an entry (at once when instant is set).
    using ReleaseLineArt = std::function<void(const ITextureCache& entry, bool instant)>;

    CachedLineArtPreparer(LoadLineArt load, ReleaseLineArt release);
    void PrepareLineArt(const Request& request, Done done) override;

private:
    LoadLineArt m_load;
    ReleaseLineArt m_release;
};

}  // namespace Tintwork
