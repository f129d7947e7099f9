/*
 * Offers an atlas request to the subscribers of one shared event and lets only the first answer
 * through.
 */
#include "runtime/SpriteAtlasRequests.h"

#include <memory>

namespace Game {

engine::Event<const std::string&, const SpriteAtlasRequests::Answer&>&
SpriteAtlasRequests::atlasRequested() {
    static engine::Event<const std::string&, const Answer&> event;
    return event;
}

void SpriteAtlasRequests::Request(const std::string& tag, Answer answer) {
    // Shared by every copy of the callback, so an answer kept and called after Request returns
    // still finds it set and is ignored.
    auto answered = std::make_shared<bool>(false);
    const Answer once = [answered, answer](SpriteAtlasAsset* atlas) {
        if (*answered) {
            return;
        }
        *answered = true;
        if (answer) {
            answer(atlas);
        }
    };
    atlasRequested().Raise(tag, once);
    once(nullptr);  // nobody answered: the image stays without an atlas, and knows it
}

}  // namespace Game
