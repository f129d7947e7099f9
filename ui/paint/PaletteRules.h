#pragma once
// The decisions of the painting screen and its palette that need no scene: where the selection
// moves when a colour is complete, how far the strip scrolls to show the selection, where each
// swatch stands, which colour a swatch's number takes and what the paint-pot button asks for.

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "game/common/HubEnums.h"

namespace Game::UI {

class PaletteRules {
public:
    // The swatch the selection moves to after a colour is complete: the first unfinished one
    // from `selected` on, else the first unfinished one from `selected` - 1 down to 0; none
    // when every swatch is finished. `finished[i]` says whether swatch i's colour has no area
    // left.
    static std::optional<int> NextUnfinished(const std::vector<bool>& finished, int selected);

    // The content's anchored x that shows the swatch at anchored x `itemX`: centred in a
    // viewport `viewportWidth` wide, but never past either end of content `contentWidth` wide
    // (content at `contentX` now); 0 when the whole content fits.
    static float ScrollTarget(float viewportWidth, float contentX, float itemX, float contentWidth);

    // The anchored x of each swatch of width `itemWidth` (pivot x `pivotX`) laid out from
    // `paddingLeft` with `spacing` between them; `active[i]` false leaves swatch i out (its
    // entry is none). `contentWidth` gets the strip's width: the end of the last swatch plus
    // one spacing.
    static std::vector<std::optional<float>> LayoutX(const std::vector<bool>& active,
                                                     float itemWidth, float pivotX,
                                                     float paddingLeft, float spacing,
                                                     float& contentWidth);

    // Black for a light colour (grey value above 0.5), white otherwise.
    static engine::Color LabelColorFor(engine::Color block);
    static float Grey(engine::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

    // The overall percent figure: the progress times 100 rounded to a whole number, but never
    // 100 while the picture is not complete (the progress stays below 1 while any area
    // remains), so "100" always means done.
    static int PercentFigure(float progress);

    // Share of a colour's areas painted; 0 for a colour without areas.
    static float GroupProgress(size_t allAreas, size_t remainingAreas);

    // What a tap on the paint-pot button does.
    enum class PotAction {
        Request,    // ask the painting engine for `mode`
        OpenOffer,  // act as a tap on the visible video offer
        Nothing,    // no pot left and no offer to open
    };
    struct PotDecision {
        PotAction action = PotAction::Nothing;
        Tintwork::SpecialPaintType mode = Tintwork::SpecialPaintType::none;
        bool runTutorialRules = false;
    };
    // armed: the pot mode now; inPotGuideStep: the paint-pot tutorial step is shown;
    // count: pots the player has; offerVisible: the video offer is on screen.
    static PotDecision DecidePot(Tintwork::SpecialPaintType armed, bool inPotGuideStep, int count,
                                 bool offerVisible);
};

}  // namespace Game::UI
