#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Mask.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::Color32;

class MaskTest : public UiTest {
protected:
    std::vector<Color32> Draw() {
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
        return ReadScreen();
    }
    static bool Hits(engine::Vector2 p, const char* name) {
        for (const auto& r : engine::EventSystem::RaycastAll(p)) {
            if (r.gameObject->GetName() == name) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MaskTest, StencilMaskCutsChildrenToTheMaskShapeAndNests) {
    engine::Canvas* canvas = MakeCanvas();
    // A 40x40 square turned 45 degrees about the screen centre (100, 50): a diamond with a
    // half-diagonal of 28.3 px.
    auto* maskImg = MakeImage(canvas->transform(), "Diamond", {0, 0}, {40, 40}, Color(0, 0, 1, 1));
    maskImg->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* mask = maskImg->gameObject()->AddComponent<engine::Mask>();
    mask->SetShowMaskGraphic(false);
    auto* red = MakeImage(maskImg->transform(), "Red", {0, 0}, {150, 150}, Color(1, 0, 0, 1));
    red->transform()->SetLocalEulerAngles({0, 0, -45});
    // A nested, unturned 20x20 mask right of the centre, showing its own graphic in white
    // under a green child.
    auto* inner = MakeImage(red->transform(), "Inner", {20, 0}, {20, 20}, Color(1, 1, 1, 1));
    inner->gameObject()->AddComponent<engine::Mask>();
    MakeImage(inner->transform(), "Green", {0, 0}, {100, 100}, Color(0, 1, 0, 1));
    // A later sibling of the mask is not masked.
    MakeImage(canvas->transform(), "Yellow", {-70, 0}, {20, 20}, Color(1, 1, 0, 1));

    auto px = Draw();
    EXPECT_EQ(Pixel(px, 100, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 100, 75), (Color32{255, 0, 0, 255}));  // inside the diamond
    EXPECT_EQ(Pixel(px, 120, 70), (Color32{0, 0, 0, 255}));    // corner of its bounds
    EXPECT_EQ(Pixel(px, 60, 50), (Color32{0, 0, 0, 255}));
    // The inner mask spans x 110..130, y 40..60, and is cut by the diamond (|dx|+|dy| < 28).
    EXPECT_EQ(Pixel(px, 115, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(px, 129, 50), (Color32{0, 0, 0, 255}));    // inner, outside the diamond
    EXPECT_EQ(Pixel(px, 112, 62), (Color32{255, 0, 0, 255}));  // diamond, outside inner
    EXPECT_EQ(Pixel(px, 30, 50), (Color32{255, 255, 0, 255}));

    // Touches on the children count only inside the mask's own rectangle.
    EXPECT_TRUE(Hits({100, 75}, "Red"));
    EXPECT_FALSE(Hits({100, 82}, "Red"));

    // Switched off: the child draws whole; the mask graphic shows as an ordinary image.
    mask->SetEnabled(false);
    px = Draw();
    EXPECT_EQ(Pixel(px, 120, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 60, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(px, 140, 50), (Color32{255, 0, 0, 255}));  // the inner mask still cuts green
    EXPECT_TRUE(Hits({100, 82}, "Red"));
}

}  // namespace
}  // namespace ui_tests
