#pragma once
// Sprites of the interface atlases by name. Atlases load once through the resource layer from
// "UI/Atlas/<atlas>" and stay in a table by atlas name; an entry whose atlas was destroyed is
// dropped and loaded again on the next request.
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace Game {

class SpriteTools {
public:
    static constexpr const char* kMainAtlas = "ui_main";
    static constexpr const char* kAtlasFolder = "UI/Atlas/";

    // The sprite of that name in the main atlas; none for an empty name or a missing sprite.
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName);
    // Makes the resource layer able to load sprite atlases (the JSON list and the texture
    // beside it) unless a loader is registered already.
    static void RegisterAtlasLoader();
    // Forgets every loaded atlas (tests, theme changes).
    static void ClearAtlases();

private:
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& atlasName,
                                                      const std::string& spriteName);
};

}  // namespace Game
