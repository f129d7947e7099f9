#pragma once
// Late binding of sprite atlases: an interface image that refers to an atlas by tag that is not
// loaded asks here when it is first drawn, and gets its atlas (or none) through the answer.
//
// The canvas side calls Request; resource layers subscribe to atlasRequested. Every request
// is answered exactly once: by the first subscriber that answers, or with none when nobody
// does. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "runtime/AssetTypes.h"

namespace Game {

class SpriteAtlasRequests {
public:
    using Answer = std::function<void(SpriteAtlasAsset* atlas)>;

    static engine::Event<const std::string&, const Answer&>& atlasRequested();
    static void Request(const std::string& tag, Answer answer);
};

}  // namespace Game
