// Sprites of the interface atlas by name through the resource layer, the texture set, the
// camera widener and the interface element helpers.

#include "runtime/SpriteTools.h"

#include <gtest/gtest.h>

#include <string>

#include "ResourceManagerTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "runtime/MethodExtensions.h"
#include "runtime/ResourceManager.h"
#include "runtime/TextureSet.h"
#include "runtime/cc.h"

namespace {

using Game::SpriteTools;
namespace ME = Game::MethodExtensions;

const char* kAtlas = R"({"texture": "ui_main.png", "sprites": [
    {"name": "dot", "x": 0, "y": 0, "w": 2, "h": 2},
    {"name": "bar", "x": 0, "y": 2, "w": 4, "h": 2}]})";

class SpriteToolsTest : public resource_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        SpriteTools::ClearAtlases();
        SpriteTools::RegisterAtlasLoader();
    }
    void TearDown() override {
        SpriteTools::ClearAtlases();
        ResourceTest::TearDown();
    }
};

TEST_F(SpriteToolsTest, SpritesOfTheMainAtlasByName) {
    resource_test::WriteFile(Package() / "UI/Atlas/ui_main.json", std::string(kAtlas));
    resource_test::WriteFile(Package() / "UI/Atlas/ui_main.png", resource_test::Png(4, 4));
    auto dot = SpriteTools::GetSprite("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->rect(), (engine::Rect{0, 0, 2, 2}));
    EXPECT_EQ(SpriteTools::GetSprite("dot"), dot) << "the atlas is loaded once";
    ASSERT_NE(SpriteTools::GetSprite("bar"), nullptr);
    EXPECT_EQ(SpriteTools::GetSprite("bar")->texture(), dot->texture());
    EXPECT_EQ(SpriteTools::GetSprite(""), nullptr);
    EXPECT_EQ(SpriteTools::GetSprite("nothing"), nullptr);

    engine::GameObject* go = engine::GameObject::Create("Icon");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::UIImage>();
    ME::SetSprite(image, "bar");
    EXPECT_EQ(image->sprite()->rect(), (engine::Rect{0, 2, 4, 2}));
    ME::SetSprite(image, "nothing");
    EXPECT_EQ(image->sprite(), nullptr);
    ME::SetSprite(nullptr, "dot");  // ignored
}

TEST_F(SpriteToolsTest, AnUnusableAtlasGivesNoSpriteAndSaysWhy) {
    struct Case {
        const char* name;
        std::string json;
        bool writePng;
        const char* line;
    };
    const Case cases[] = {
        {"no texture named", R"({"sprites": []})", true, "names no usable texture"},
        {"texture outside the folder", R"({"texture": "../x.png"})", true,
         "names no usable texture"},
        {"texture missing", kAtlas, false, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        resource_test::WriteFile(Package() / "UI/Atlas/ui_main.json", c.json);
        if (c.writePng) {
            resource_test::WriteFile(Package() / "UI/Atlas/ui_main.png", resource_test::Png(4, 4));
        } else {
            std::filesystem::remove(Package() / "UI/Atlas/ui_main.png");
        }
        engine::LogCapture log;
        EXPECT_EQ(SpriteTools::GetSprite("dot"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.line));
        TearDown();
    }
    SetUp();
}

TEST(TextureSet, FindsTheFirstTextureOfAName) {
    engine::Application::ResetForTests();
    auto* a = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false, "paper");
    auto* b = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false, "paper");
    engine::GameObject* go = engine::GameObject::Create("Set");
    auto* set = go->AddComponent<Game::TextureSet>();
    EXPECT_EQ(set->GetTexture("paper"), nullptr);
    set->textures = {nullptr, engine::WeakRef<engine::Texture>(a),
                     engine::WeakRef<engine::Texture>(b)};
    EXPECT_EQ(set->GetTexture("paper"), a);
    EXPECT_EQ(set->GetTexture("cloth"), nullptr);
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
    engine::Application::ResetForTests();
}

class CameraWidenerTest : public testing_support::EngineTest {};

TEST_F(CameraWidenerTest, ANarrowViewWidensToSixPointFourUnits) {
    struct Case {
        int w, h;
        float size, want;
    };
    // 1080 x 1920 at size 5 sees 5.625 units: widened to 6.4. 1920 x 1080 sees plenty.
    for (const Case c :
         {Case{1080, 1920, 5, 6.4f / (2.0f * 1080 / 1920)}, Case{1920, 1080, 5, 5}}) {
        SCOPED_TRACE(c.w);
        engine::Application::SetScreenSize(c.w, c.h);
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(c.size);
        go->AddComponent<Game::cc>();
        engine::LogCapture log;
        Frames(1);
        EXPECT_NEAR(cam->orthographicSize(), c.want, 1e-4);
        EXPECT_TRUE(log.Contains("screenHeight====="));
        EXPECT_EQ(log.Contains("new orthographicSize====="), c.want != c.size);
        engine::Destroy(go);
        Frames(1);
    }
    EXPECT_NEAR(6.4f / (2.0f * 1080 / 1920), 5.68888f, 1e-4);
}

TEST_F(CameraWidenerTest, ElementHelpers) {
    engine::GameObject* go = engine::GameObject::Create("Image");
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::UIImage>();
    image->SetColor({0.2f, 0.3f, 0.4f, 1});
    ME::SetAlpha(image, 1.7f);
    EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    ME::SetAlpha(image, -3);
    EXPECT_FLOAT_EQ(ME::GetAlpha(image), 0);
    EXPECT_FLOAT_EQ(ME::GetAlpha(nullptr), 0);
    rt->SetAnchoredPosition({3, 4});
    ME::SetAnchoredPositionX(rt, 9);
    ME::SetAnchoredPositionY(rt, -2);
    EXPECT_EQ(rt->anchoredPosition(), (engine::Vector2{9, -2}));

    engine::GameObject* view = engine::GameObject::Create("View");
    auto* viewport = view->AddComponent<engine::RectTransform>();
    viewport->SetSizeDelta({100, 100});
    engine::GameObject* contentObject = engine::GameObject::Create("Content");
    auto* content = contentObject->AddComponent<engine::RectTransform>();
    content->SetParent(viewport, false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    struct Size {
        engine::Vector2 content;
        bool scrolls;
    };
    for (const Size s : {Size{{100, 100}, false}, Size{{100, 101}, true}, Size{{50, 50}, false},
                         Size{{120, 10}, true}}) {
        content->SetSizeDelta(s.content);
        ME::CheckIfCanScroll(scroll);
        EXPECT_EQ(scroll->enabled(), s.scrolls) << s.content.x << " x " << s.content.y;
    }
}

}  // namespace
