/*
 * Works out palette and paint-pot decisions from the arguments alone, with no stored state and no
 * scene access. PanelGame gathers the inputs, calls these functions and carries out the answers.
 */
#include "ui/paint/PaletteRules.h"

#include <algorithm>
#include <cmath>

namespace Game::UI {

std::optional<int> PaletteRules::NextUnfinished(const std::vector<bool>& finished, int selected) {
    const int count = static_cast<int>(finished.size());
    if (selected < 0 || selected >= count) {
        return std::nullopt;
    }
    // With swatches 2 and 3 finished, 0 and 1 unfinished and 2 selected, this loop finds nothing
    // and the next one returns 1, the nearest on the left.
    for (int i = selected; i < count; ++i) {
        if (!finished[static_cast<size_t>(i)]) {
            return i;
        }
    }
    for (int i = selected - 1; i >= 0; --i) {
        if (!finished[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return std::nullopt;
}

float PaletteRules::ScrollTarget(float viewportWidth, float contentX, float itemX,
                                 float contentWidth) {
    if (viewportWidth > contentWidth) {
        return 0;
    }
    // The shift that centres the item. In a viewport of 400 over content of 1000 at x 0, an item
    // at 700 gives -500, within the limit of -600. An item at 950 gives -750 and is held at -600.
    float d = viewportWidth / 2 - (itemX + contentX);
    if (contentX + d > 0) {
        d = -contentX;
    } else if (contentX + d < viewportWidth - contentWidth) {
        d = viewportWidth - contentWidth - contentX;
    }
    return contentX + d;
}

std::vector<std::optional<float>> PaletteRules::LayoutX(const std::vector<bool>& active,
                                                        float itemWidth, float pivotX,
                                                        float paddingLeft, float spacing,
                                                        float& contentWidth) {
    std::vector<std::optional<float>> xs(active.size());
    float x = paddingLeft;
    for (size_t i = 0; i < active.size(); ++i) {
        if (!active[i]) {
            continue;
        }
        // With padding 20, width 100, spacing 10, pivot 0 and the middle of three swatches
        // inactive, the positions are 20, none and 130, and contentWidth is 240.
        xs[i] = x + itemWidth * pivotX;
        x += itemWidth + spacing;
    }
    contentWidth = x;
    return xs;
}

engine::Color PaletteRules::LabelColorFor(engine::Color block) {
    return Grey(block) > 0.5f ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
}

int PaletteRules::PercentFigure(float progress) {
    const int rounded = static_cast<int>(std::lround(progress * 100.0f));
    // A progress of 0.996 rounds to 100 and is held at 99.
    return progress < 1.0f ? std::clamp(rounded, 0, 99) : 100;
}

float PaletteRules::GroupProgress(size_t allAreas, size_t remainingAreas) {
    if (allAreas == 0) {
        return 0;
    }
    // Capping the remainder keeps the unsigned subtraction below from wrapping round to a huge
    // number.
    const size_t left = remainingAreas > allAreas ? allAreas : remainingAreas;
    return static_cast<float>(allAreas - left) / static_cast<float>(allAreas);
}

PaletteRules::PotDecision PaletteRules::DecidePot(Tintwork::SpecialPaintType armed,
                                                  bool inPotGuideStep, int count,
                                                  bool offerVisible) {
    using Tintwork::SpecialPaintType;
    // Tested first, so a tap while a mode is armed asks for none, whatever the count or tutorial
    // step.
    if (armed != SpecialPaintType::none) {
        return {PotAction::Request, SpecialPaintType::none, true};
    }
    // Comes before the count test, so the tutorial step works with no pots left.
    if (inPotGuideStep) {
        return {PotAction::Request, SpecialPaintType::bucket_guide, true};
    }
    if (count <= 0) {
        return {offerVisible ? PotAction::OpenOffer : PotAction::Nothing, SpecialPaintType::none,
                false};
    }
    return {PotAction::Request, SpecialPaintType::bucket, true};
}

}  // namespace Game::UI
