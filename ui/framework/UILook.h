#pragma once
// The interface's look in one place: the colour tokens every template names ("@primary"), the
// type sizes at the design resolution and the shape measures the art tool draws to
// (tools/ui-art: the shapes of the "ui_main" atlas; its icons.tsv names every icon sprite).
//
// Templates never write a colour value of the look themselves: they name the token, so that a
// change of the palette is one edit here. Register() makes "@token" known to every template
// loaded after it.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace Game::UI {

struct UIColorToken {
    std::string_view name;
    engine::Color color;
};

class UILook {
public:
    static constexpr size_t TokenCount = 13;
    // Every token, in the order of the design sheet.
    static const std::array<UIColorToken, TokenCount>& Tokens();
    // The colour of a token, none for an unknown name.
    static std::optional<engine::Color> FindColor(std::string_view token);
    // The colour of a token the code knows to exist (an unknown name is a programming error:
    // it logs and answers magenta, so the mistake shows on screen).
    static engine::Color GetColor(std::string_view token);
    // Lets templates name the tokens as "@token".
    static void Register();

    // Type sizes at the design resolution (1080 x 1920).
    static constexpr int TitleSize = 60;
    static constexpr int HeadingSize = 46;
    static constexpr int BodySize = 38;
    static constexpr int CaptionSize = 30;
    static constexpr int ButtonSize = 42;

    // Shapes.
    static constexpr float CardRadius = 32;
    static constexpr float ThumbnailRadius = 24;
    static constexpr float ButtonHeight = 120;
    static constexpr float MinTouchTarget = 112;
    static constexpr float SideMargin = 48;
    static constexpr float TopBottomMargin = 40;
    static constexpr float IconSize = 64;  // an icon sprite, shown in a box of IconBox
    static constexpr float IconBox = 96;

    // Sprites of the "ui_main" atlas, as templates name them ("ui_main/<name>").
    static constexpr std::string_view CardSprite = "rounded_rect_32";       // sliced
    static constexpr std::string_view ThumbnailSprite = "rounded_rect_24";  // sliced
    static constexpr std::string_view PillSprite = "pill_120";              // sliced, 120 tall
    static constexpr std::string_view CircleSprite = "circle_128";
    static constexpr std::string_view RingSprite = "ring_128";  // 12 wide, for radial fills
    // The card's shadow (colour "@shadow"): sliced, ShadowSpread larger than the card on every
    // side and ShadowOffset lower.
    static constexpr std::string_view ShadowSprite = "shadow_32";
    static constexpr float ShadowSpread = 36;
    static constexpr float ShadowOffset = 8;
};

}  // namespace Game::UI
