// The widget components as window templates write them: settings read from the template,
// references inside the tree pointed at each copy's own elements, and a bad value refused.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "support/EngineFixture.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/RadioButton.h"
#include "ui/framework/UIFrameworkTemplates.h"
#include "ui/framework/UIStateWidgets.h"

namespace ui_tests {
namespace {

using namespace Game::UI;

// One template that covers the kinds of setting: a colour as text and as numbers, an enum by name,
// image paths, vectors and references by id. The parent refers to "knob", which is declared
// further down in its child, so references cannot be settled until the whole tree is known. The
// progress bar uses the knob for its three references, because just the pointing is tested.
const char* kSwitch = R"({
  "name": "Switch",
  "components": [
    {"type": "RectTransform"},
    {"type": "Image", "id": "bg"},
    {"type": "Button", "id": "btn"},
    {"type": "RadioButton", "properties": {
      "img_bg": {"ref": "bg"}, "btn": {"ref": "btn"}, "radio": {"ref": "knob"},
      "pos_open": [30, 0], "pos_close": [-30, 0], "color_open": "#00FF00",
      "color_close": [0.5, 0.5, 0.5, 1], "isMoveEffect": false, "effectTime": 0.4}},
    {"type": "UIMaskClipProgressBar", "properties": {
      "foreground": {"ref": "knob"}, "progressStartPos": {"ref": "knob"},
      "progressEndPos": {"ref": "knob"}}}
  ],
  "children": [
    {"name": "Knob", "components": [
      {"type": "RectTransform", "id": "knob"},
      {"type": "Image"},
      {"type": "FrameAnimationPlayer", "properties": {
        "Fps": 20, "loopType": "CircularLoop", "imgFrames": ["ui_main/circle", "ui_main/bell"]}},
      {"type": "UISpriteState", "properties": {"sprite_Selected": "ui_main/gift",
        "scale_selected": [2, 2, 1]}}
    ]}
  ]
})";

// Prepares the loader for the widget types. The types are registered before any template is read,
// since a template names them by text, and the package path lets the image names find real
// pictures. The cache is emptied on both sides of a test so that no template is carried from one
// to the next.
class WidgetTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPackagePath(HUEBERRY_DEFAULT_RESOURCES_DIR);
        UIFrameworkTemplates::Register();
        engine::PrefabLoader::ClearCache();
    }
    void TearDown() override {
        engine::PrefabLoader::ClearCache();
        EngineTest::TearDown();
        engine::Paths::SetPackagePath({});
    }
};

TEST_F(WidgetTemplatesTest, ACopyReadsItsSettingsAndPointsAtItsOwnElements) {
    engine::GameObject* tpl = engine::PrefabLoader::LoadFromText(kSwitch, "Switch");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* a = engine::PrefabLoader::Instantiate(tpl);
    engine::GameObject* b = engine::PrefabLoader::Instantiate(tpl);
    // References are compared with elements of the copy at hand, so one still pointing into the
    // template or the other copy fails.
    for (engine::GameObject* go : {a, b}) {
        auto* radio = go->GetComponent<RadioButton>();
        ASSERT_NE(radio, nullptr);
        engine::GameObject* knob = engine::PrefabLoader::FindChild(go, "Knob");
        EXPECT_EQ(radio->radio.Get(), knob->GetComponent<engine::RectTransform>());
        EXPECT_EQ(radio->img_bg.Get(), go->GetComponent<engine::UIImage>());
        EXPECT_EQ(radio->btn.Get(), go->GetComponent<engine::Button>());
        EXPECT_EQ(radio->color_open, (engine::Color{0, 1, 0, 1}));
        EXPECT_FALSE(radio->isMoveEffect);
        EXPECT_FLOAT_EQ(radio->effectTime(), 0.4f);
        // The copy's own button drives the copy's own switch.
        go->GetComponent<engine::Button>()->Press();
        // With isMoveEffect off, the knob is at pos_open straight after the press. No frame is
        // stepped, and effectTime plays no part.
        EXPECT_TRUE(radio->status());
        EXPECT_EQ(knob->GetComponent<engine::RectTransform>()->anchoredPosition(),
                  (engine::Vector2{30, 0}));

        auto* anim = knob->GetComponent<FrameAnimationPlayer>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->loopType, LoopType::CircularLoop);
        ASSERT_EQ(anim->imgFrames.size(), 2u);
        // The picture's name is the last part of its path, without the folder.
        EXPECT_EQ(anim->imgFrames[1]->name(), "bell");
        // Fps is turned into seconds for each frame: 1 / 20 = 0.05.
        EXPECT_FLOAT_EQ(anim->GetInterval(), 1.0f / 20);
        auto* state = knob->GetComponent<UISpriteState>();
        EXPECT_EQ(state->sprite_Selected->name(), "gift");
        EXPECT_EQ(state->scale_selected, (engine::Vector3{2, 2, 1}));
        EXPECT_EQ(go->GetComponent<UIMaskClipProgressBar>()->foreground.Get(), knob->transform());
    }
    EXPECT_NE(a->GetComponent<RadioButton>()->radio.Get(),
              b->GetComponent<RadioButton>()->radio.Get());
}

TEST_F(WidgetTemplatesTest, ABadSettingIsAnErrorOfTheLoad) {
    std::string bad = kSwitch;
    // 14 is the length of "CircularLoop" with its two quotes. Replacing exactly that keeps the
    // JSON well formed, so the load fails over the value and not the syntax.
    bad.replace(bad.find("\"CircularLoop\""), 14, "\"Sideways\"");
    engine::LogCapture log;
    // One bad setting refuses the whole template, with no half-filled object returned, and the
    // error quotes the value.
    EXPECT_EQ(engine::PrefabLoader::LoadFromText(bad, "Bad"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Sideways"));
}

}  // namespace
}  // namespace ui_tests
