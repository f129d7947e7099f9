// Interface components written in templates: the properties reach the components, sprites come
// from the packed atlas, and bad values fail the load with an error line.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/UiTemplates.h"

namespace ui_tests {
namespace {

using UiTemplatesTest = UiTemplateTest;

// Has settings on the root and on a child, so one load covers both levels. The button uses a
// sliced sprite, which needs the border data of the atlas.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "RectTransform", "properties": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}},
    {"type": "Canvas", "properties": {"overrideSorting": true, "sortingOrder": 7}},
    {"type": "CanvasScaler", "properties": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [720, 1280],
                                            "matchWidthOrHeight": 1}},
    {"type": "CanvasGroup", "properties": {"alpha": 0.5}}
  ],
  "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "properties": {"anchoredPosition": [10, -20],
                                               "sizeDelta": [128, 64], "pivot": [0, 1]}},
      {"type": "Image", "properties": {"sprite": "ui_main/button", "type": "Sliced",
                                       "color": [1, 0.5, 0, 1]}}
    ]}
  ]
})";

// Loads the panel once and makes two copies from it, checking each in full. The second pass shows
// that making a copy does not use up or alter the template.
TEST_F(UiTemplatesTest, PropertiesReachTheComponentsOfEveryCopy) {
    engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(kPanel, "Panel");
    ASSERT_NE(tpl, nullptr);
    for (int copy = 0; copy < 2; ++copy) {
        engine::GameObject* go = engine::PrefabLoader::Instantiate(tpl);
        ASSERT_NE(go, nullptr);
        // A copy is named after its template with "(Clone)" added, while a child such as "Button"
        // is found below under its plain name.
        EXPECT_EQ(go->GetName(), "Panel(Clone)");
        auto* canvas = go->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->sortingOrder(), 7);
        EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 1);
        EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
        engine::GameObject* button = engine::PrefabLoader::FindChild(go, "Button");
        ASSERT_NE(button, nullptr);
        auto* rt = button->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        // The second value is negative and the two differ in size, so a lost sign or swapped axes
        // would show.
        EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(10, -20));
        EXPECT_EQ(rt->pivot(), engine::Vector2(0, 1));
        auto* image = button->GetComponent<engine::UIImage>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite(), nullptr);
        // This 128 is the width of the sprite's own rect. The element's sizeDelta also has 128 in
        // it, but plays no part here.
        EXPECT_EQ(image->sprite()->rect().width, 128);
        EXPECT_TRUE(image->sprite()->hasBorder()) << "the packed atlas keeps the nine-slice border";
        // The word "Sliced" in the template has to end up as the enum value; the border checked
        // above is what that type works with.
        EXPECT_EQ(image->type(), engine::UIImage::Type::Sliced);
    }
}

// Each text has exactly one bad value and must give a null template and a logged error, so the
// caller never receives a half-filled object.
TEST_F(UiTemplatesTest, BadValuesFailTheLoadWithAnErrorLine) {
    // In order: a sprite name that the atlas does not have, a sprite path that climbs out with
    // "..", an image type that is not accepted, a string where a number belongs (the quoted "7" is
    // not converted), and a single number where a pair belongs.
    const char* bad[] = {
        R"({"name": "X", "components": [{"type": "Image", "properties": {"sprite": "ui_main/none"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"sprite": "../etc/x"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"type": "Tiled"}}]})",
        R"({"name": "X", "components": [{"type": "Canvas", "properties": {"sortingOrder": "7"}}]})",
        R"({"name": "X", "components": [{"type": "RectTransform", "properties": {"pivot": 3}}]})",
    };
    for (const char* text : bad) {
        // A new capture for each text; with a shared one, the error of the first text would
        // satisfy the check for all later ones.
        engine::LogCapture log;
        // The text is printed on failure, because all of them load under the same name "X".
        EXPECT_EQ(engine::PrefabLoader::LoadFromText(text, "X"), nullptr) << text;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "PrefabLoader")) << text;
    }
}

}  // namespace
}  // namespace ui_tests
