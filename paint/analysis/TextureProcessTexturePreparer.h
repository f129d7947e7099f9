#pragma once
// The texture step of the picture analysis for the game: the line art decoded from the picture
// data into a texture, the one-channel line texture made from its alpha (or the decoded line
// art itself when the picture keeps its line colours), and the optional original-colour
// texture. Every texture made here is owned by the analysed picture and destroyed when it is
// given back. Main thread only; answers at once.
//
// There is no texture cache to borrow the line art from yet, so it is always decoded here.

#include "TextureProcessPreparer.h"

namespace Tintwork {

class TextureProcessTexturePreparer final : public ITextureProcessPreparer {
public:
    void PrepareLineArt(const Request& request, Done done) override;
};

}  // namespace Tintwork
