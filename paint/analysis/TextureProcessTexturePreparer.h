#pragma once
// The texture step of the picture analysis for the game: the line art decoded from the picture
// data into a texture, the one-channel line texture made from its alpha (or the decoded line
// art itself when the picture keeps its line colours), and the optional original-colour
// texture. Every texture made here is owned by the analysed picture and destroyed when it is
// given back. Main thread only; answers at once.
//
// The texture layer may hand in a line texture it already holds (borrowed from its cache)
// through PrepareFromLineTexture instead of having the line art decoded here.

#include <memory>

#include "TextureProcessPreparer.h"

namespace engine {
class Texture2D;
}

namespace Tintwork {

class TextureProcessTexturePreparer final : public ITextureProcessPreparer {
public:
    void PrepareLineArt(const Request& request, Done done) override;

    // The same from a readable line texture. With `borrowed` (the texture's cache entry) the
    // texture is not ours: the analysed picture shows it through that entry when the line
    // colours are kept, otherwise the entry is given back at once once its pixels are read.
    // Without it the texture is owned and destroyed when no longer needed.
    static void PrepareFromLineTexture(const Request& request, engine::Texture2D* lineTex,
                                       std::shared_ptr<IPaintTexture> borrowed, Done done);
};

}  // namespace Tintwork
