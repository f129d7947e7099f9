// Interface components written in templates: the properties reach the components, sprites come
// from the packed atlas, and bad values fail the load with an error line.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTemplates.h"

namespace ui_tests {
namespace {

class UiTemplatesTest : public UiTemplateTest {
protected:
    void TearDown() override {
        engine::TemplateJson::SetColorNames(nullptr);
        UiTemplateTest::TearDown();
    }
    // A small colour table in place of the interface's own.
    static void UseTestColorNames() {
        engine::TemplateJson::SetColorNames(
            [](std::string_view name) -> std::optional<engine::Color> {
                if (name == "accent")
                    return engine::Color(1, 0, 0.5f, 1);
                return std::nullopt;
            });
    }
};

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

TEST_F(UiTemplatesTest, PropertiesReachTheComponentsOfEveryCopy) {
    engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(kPanel, "Panel");
    ASSERT_NE(tpl, nullptr);
    for (int copy = 0; copy < 2; ++copy) {
        engine::GameObject* go = engine::PrefabLoader::Instantiate(tpl);
        ASSERT_NE(go, nullptr);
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
        EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(10, -20));
        EXPECT_EQ(rt->pivot(), engine::Vector2(0, 1));
        auto* image = button->GetComponent<engine::UIImage>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(image->sprite()->rect().width, 128);
        EXPECT_TRUE(image->sprite()->hasBorder()) << "the packed atlas keeps the nine-slice border";
        EXPECT_EQ(image->type(), engine::UIImage::Type::Sliced);
    }
}

// A child that gives no position sits on its anchors' reference, whatever the parent's pivot.
TEST_F(UiTemplatesTest, AnOmittedAnchoredPositionIsZeroUnderAnyParentPivot) {
    for (const char* pivot : {"[0.5, 0.5]", "[0.5, 1]", "[0, 0]"}) {
        const std::string text = std::string(R"({"name": "Bar", "components": [
          {"type": "RectTransform", "properties": {"pivot": )") +
                                 pivot + R"(,
            "sizeDelta": [400, 160]}}],
          "children": [{"name": "Fill", "components": [{"type": "RectTransform", "properties":
            {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]}}]},
                       {"name": "Dot", "components": [{"type": "RectTransform", "properties":
            {"sizeDelta": [10, 10]}}]}]})";
        engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(text, "Bar");
        ASSERT_NE(tpl, nullptr) << pivot;
        engine::GameObject* go = engine::PrefabLoader::Instantiate(tpl);
        const engine::Rect bar = go->GetComponent<engine::RectTransform>()->rect();
        for (const char* child : {"Fill", "Dot"}) {
            auto* rt =
                engine::PrefabLoader::FindChild(go, child)->GetComponent<engine::RectTransform>();
            EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 0)) << pivot << " " << child;
            // Both are centred on the bar.
            EXPECT_FLOAT_EQ(rt->localPosition().x, bar.x + bar.width / 2) << pivot << " " << child;
            EXPECT_FLOAT_EQ(rt->localPosition().y, bar.y + bar.height / 2) << pivot << " " << child;
        }
        engine::PrefabLoader::ClearCache();
    }
}

TEST_F(UiTemplatesTest, ColoursAreNumbersHexOrNamedTokens) {
    UseTestColorNames();
    struct Case {
        const char* color;
        engine::Color expected;
    };
    const Case cases[] = {
        {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
        {"[0, 0, 0, 0.6]", {0, 0, 0, 0.6f}},
        {"\"#FF8000\"", {1, 128 / 255.0f, 0, 1}},
        {"\"#ff800099\"", {1, 128 / 255.0f, 0, 0x99 / 255.0f}},
        {"\"@accent\"", {1, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(
                R"({"name": "X", "components": [{"type": "Image", "properties": {"color": )") +
            c.color + "}}]}";
        engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(text, "X");
        ASSERT_NE(tpl, nullptr) << c.color;
        const engine::Color got = tpl->GetComponent<engine::UIImage>()->color();
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.color;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.color;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.color;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.color;
        engine::PrefabLoader::ClearCache();
    }
}

TEST_F(UiTemplatesTest, BadValuesFailTheLoadWithAnErrorLine) {
    UseTestColorNames();
    const char* bad[] = {
        R"({"name": "X", "components": [{"type": "Image", "properties": {"color": "@nope"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"color": "@"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"color": "#12345"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"color": "#12345G"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"color": "red"}}]})",
        R"({"name": "X", "components": [{"type": "Text", "properties": {"text": 5}}]})",
        R"({"name": "X", "components": [{"type": "Text", "properties": {"fontStyle": "Heavy"}}]})",
        R"({"name": "X", "components": [{"type": "Text", "properties": {"fontSize": 4.5}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"sprite": "ui_main/none"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"sprite": "../etc/x"}}]})",
        R"({"name": "X", "components": [{"type": "Image", "properties": {"type": "Tiled"}}]})",
        R"({"name": "X", "components": [{"type": "Canvas", "properties": {"sortingOrder": "7"}}]})",
        R"({"name": "X", "components": [{"type": "RectTransform", "properties": {"pivot": 3}}]})",
    };
    for (const char* text : bad) {
        engine::LogCapture log;
        EXPECT_EQ(engine::PrefabLoader::LoadFromText(text, "X"), nullptr) << text;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "PrefabLoader")) << text;
    }
}

}  // namespace
}  // namespace ui_tests
