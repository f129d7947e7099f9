// A gallery-like grid of picture cards in the interface's look, scrolled into the middle of a
// long list on the desktop window: the recycled cards show their own pictures and numbers,
// the cards keep inside the viewport's clip, and a PNG frame is written for a person to look
// at (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary directory).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTemplates.h"
#include "ui/framework/GridView.h"
#include "ui/framework/UILook.h"

namespace list_tests {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Game::UI::GridView;
using Game::UI::UILook;

// A picture card: the thumbnail of its picture and its number under it.
class ThumbnailCard : public Game::UI::GridViewItem {
public:
    // Borrowed, not owned: it points at the test's own vector, which must be set and hold at least
    // one picture before a refresh, because the index is wrapped by its size.
    std::vector<engine::Texture2D*>* pictures = nullptr;
    // The card is refilled from the item index alone, so a recycled card carries nothing over from
    // its last item. With seven pictures, item 2400 takes picture 2400 % 7 = 6 and reads "No.
    // 2401".
    void OnRefreshData(int index, const std::any& data) override {
        GridViewItem::OnRefreshData(index, data);
        if (auto* thumb = transform()->Find("Thumb")) {
            thumb->gameObject()->GetComponent<engine::UIRawImage>()->SetTexture(
                (*pictures)[static_cast<size_t>(index) % pictures->size()]);
        }
        if (auto* label = transform()->Find("Label")) {
            label->gameObject()->GetComponent<engine::UIText>()->SetText("No. " +
                                                                         std::to_string(index + 1));
        }
    }
    // The pointer has to be handed over here: the grid's cards are copies of the template, and a
    // copy left with null would fail on its first refresh. All copies share one vector.
    engine::Component* CloneInto(GameObject* target) const override {
        auto* copy = target->AddComponent<ThumbnailCard>();
        copy->pictures = pictures;
        return copy;
    }
};

// A small line-art-like picture: coloured rings and stripes, different for every seed.
engine::Texture2D* MakePicture(int seed) {
    const int n = 96;
    engine::Texture2D* tex = engine::Texture2D::Create(n, n);
    std::vector<Color32> px(static_cast<size_t>(n * n));
    const Color palette[] = {UILook::GetColor("primary"), UILook::GetColor("secondary"),
                             UILook::GetColor("reward"), UILook::GetColor("success"),
                             Color(0.45f, 0.75f, 0.95f, 1)};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Offsets from the centre pixel (48, 48), so the rings are concentric.
            const float dx = static_cast<float>(x - n / 2), dy = static_cast<float>(y - n / 2);
            // Rings are 6 to 9 pixels wide, depending on the seed.
            const int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy) / (6 + seed % 4));
            const int stripe = (x + y * (seed % 3 + 1)) / 16;
            // The seed must not be negative, or the sum could wrap in the cast. Example: seed 2 at
            // (60, 48) is 12 from the centre, so ring 12 / 8 = 1, stripe (60 + 48 * 3) / 16 = 12,
            // and (1 + 12 + 2) % 5 = 0 picks the first colour.
            const Color c = palette[static_cast<size_t>(ring + stripe + seed) % 5];
            // Uses the same width as the rings, so a dark line falls where one ring ends and the
            // next begins, and also on the centre itself.
            const bool line = static_cast<int>(std::sqrt(dx * dx + dy * dy)) % (6 + seed % 4) == 0;
            // Off the lines, the colour is mixed with 65% white to a pastel: a channel of 0.45
            // becomes 0.1575 + 0.65 = 0.8075.
            const Color out =
                line ? Color(0.17f, 0.15f, 0.19f, 1) : c * 0.35f + Color(1, 1, 1, 1) * 0.65f;
            px[static_cast<size_t>(x + y * n)] = {static_cast<uint8_t>(out.r * 255),
                                                  static_cast<uint8_t>(out.g * 255),
                                                  static_cast<uint8_t>(out.b * 255), 255};
        }
    }
    tex->SetPixels32(px);
    tex->Apply(false);
    return tex;
}

class GridThumbnailShotTest : public ui_tests::UiTest {
protected:
    // The size is set in the constructor because the base SetUp runs after it. 648 x 1152 has the
    // same shape as the 1080 x 1920 design, so one design unit is 0.6 pixels on both axes.
    GridThumbnailShotTest() {
        screenW = 648;
        screenH = 1152;
    }
    void SetUp() override {
        UiTest::SetUp();
        engine::UiTemplates::Register();
        UILook::Register();
    }
    // The colour names are set through a static call, so they are cleared here to keep them from
    // reaching later tests.
    void TearDown() override {
        engine::TemplateJson::SetColorNames(nullptr);
        UiTest::TearDown();
    }
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view name) {
        return engine::UiTemplates::ReadSprite(nlohmann::json("ui_main/" + std::string(name)));
    }
    static RectTransform* Box(engine::Transform* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(parent, false);
        return rt;
    }
};

// Builds the whole screen by hand, jumps to row 1200 in one frame, then checks the cards by index,
// one background pixel and the written PNG.
TEST_F(GridThumbnailShotTest, ARecycledGridOfPictureCardsInTheLook) {
    // Created before the scene, so errors logged while building it count as well as those from
    // scrolling.
    engine::LogCapture log;
    std::vector<engine::Texture2D*> pictures;
    // Seven is odd and the grid has two columns, so a picture changes sides each time the set
    // repeats: item 0 is on the left, item 7 on the right.
    for (int i = 0; i < 7; ++i) {
        pictures.push_back(MakePicture(i));
    }

    // The screen at the design resolution, scaled to the window.
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::Canvas>();
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Zero matches the width alone: 648 / 1080 = 0.6.
    scaler->SetMatchWidthOrHeight(0);
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    RectTransform* screen = Box(canvasGo->transform(), "Screen");
    screen->StretchOverParent();
    screen->gameObject()->AddComponent<engine::UIImage>()->SetColor(UILook::GetColor("background"));

    RectTransform* title = Box(screen, "Title");
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    // The anchors stretch across the parent, so this width is relative: the parent's width less a
    // margin on both sides.
    title->SetSizeDelta({-2 * UILook::SideMargin, 120});
    title->SetAnchoredPosition({0, -UILook::TopBottomMargin});
    auto* titleText = title->gameObject()->AddComponent<engine::UIText>();
    titleText->SetText("Gallery");
    titleText->SetFontSize(UILook::TitleSize);
    titleText->SetFontStyle(engine::FontStyle::Bold);
    titleText->SetColor(UILook::GetColor("text"));
    titleText->SetAlignment(engine::TextAnchor::MiddleLeft);

    // The grid below the title: two columns of 480 cards, 24 apart.
    RectTransform* gridRt = Box(screen, "Grid");
    gridRt->SetAnchors({0, 0}, {1, 1});
    gridRt->SetOffsetMin({UILook::SideMargin, 0});
    // Leaves 184 design units above the grid for the title, which is about 110 pixels in the
    // window.
    gridRt->SetOffsetMax({-UILook::SideMargin, -184});
    gridRt->gameObject()->AddComponent<engine::RectMask2D>();
    gridRt->gameObject()->AddComponent<engine::UIImage>()->SetColor(Color(1, 1, 1, 0));
    auto* grid = gridRt->gameObject()->AddComponent<GridView>();
    RectTransform* content = Box(gridRt, "Content");
    // 984 is two cards of 480 and the gap of 24 between them.
    content->SetSizeDelta({984, 100});
    grid->SetContent(content);
    grid->SetHorizontal(false);
    grid->SetSpace({24, 24});
    grid->SetPadding({0, 0, 0, UILook::TopBottomMargin});
    Frames(1);  // the scaler sizes the screen, and the viewport with it
    grid->Init();
    grid->SetCellSize(480, 540);
    // Three cards would need 1488 units, more than the whole screen is wide. The test stops here
    // on a mismatch, since the row arithmetic below relies on two columns.
    ASSERT_EQ(grid->Column(), 2);

    GameObject* card = GameObject::Create("Card");
    auto* cardRt = card->AddComponent<RectTransform>();
    cardRt->SetSizeDelta({480, 540});
    auto* cardImage = card->AddComponent<engine::UIImage>();
    cardImage->SetSprite(Sprite(UILook::ThumbnailSprite));
    cardImage->SetType(engine::UIImage::Type::Sliced);
    cardImage->SetColor(UILook::GetColor("surface"));
    // Set on the template before any items are made, so that CloneInto has a pointer to pass on.
    card->AddComponent<ThumbnailCard>()->pictures = &pictures;
    RectTransform* thumb = Box(cardRt, "Thumb");
    thumb->SetAnchors({0.5f, 1}, {0.5f, 1});
    thumb->SetPivot({0.5f, 1});
    // Centred in a 480 card this leaves 16 on both sides. With 16 above, the picture ends 464
    // down, and the label's 76 fills the rest of the 540 exactly.
    thumb->SetSizeDelta({448, 448});
    thumb->SetAnchoredPosition({0, -16});
    thumb->gameObject()->AddComponent<engine::UIRawImage>();
    RectTransform* label = Box(cardRt, "Label");
    label->SetAnchors({0, 0}, {1, 0});
    label->SetPivot({0.5f, 0});
    label->SetSizeDelta({-48, 76});
    label->SetAnchoredPosition({0, 0});
    auto* labelText = label->gameObject()->AddComponent<engine::UIText>();
    labelText->SetFontSize(UILook::CaptionSize);
    labelText->SetColor(UILook::GetColor("text-muted"));
    labelText->SetAlignment(engine::TextAnchor::MiddleLeft);
    card->SetActive(false);

    grid->CreateItems(5000, card, {});
    Frames(1);
    // Into the middle of the list, resting a third of a card into a line.
    // One jump, as a long fling's frame would make it; free movement, so that the jump is
    // not pulled back before the grid has caught up.
    grid->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    // A line is 540 + 24 = 564 high, so 1200 lines have passed and 180 of the next card's 540 is
    // cut off. 5000 items make 2500 lines, so this is well inside the data.
    grid->content()->SetAnchoredPosition({0, 564.0f * 1200 + 180});
    Frames(1);
    // Elastic again once the grid has caught up; the frames that follow show that the position
    // holds under normal movement.
    grid->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    for (int i = 0; i < 3; ++i) {
        // Cleared before drawing, so the pixels read and saved below come from a single frame.
        engine::GL::Clear(true, true, Color(0, 0, 0, 1));
        Frames(1);
    }
    EXPECT_EQ(grid->FirstRowIndex(), 1200);
    // A bound on recycling: 5000 items must not make more cells than the view keeps.
    EXPECT_LE(grid->childCount(), grid->ViewChildCount());
    for (int k = 0; k < grid->childCount(); ++k) {
        GameObject* cell = grid->ChildAt(k)->gameObject();
        // Children stand in item order, so child k shows the first item plus k: at row 1200 child
        // 0 is item 2400, labelled "No. 2401".
        const int index = grid->firstChildLogicIndex() + k;
        EXPECT_EQ(
            cell->transform()->Find("Label")->gameObject()->GetComponent<engine::UIText>()->text(),
            "No. " + std::to_string(index + 1));
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Error, ""));

    const std::vector<Color32> px = ReadScreen();
    // Above the grid's clip, beside the title, only the background shows.
    const Color32 above = Pixel(px, screenW - 20, screenH - 100);
    // The sampled pixel is 100 below the window's top and the clip begins about 110 below it, so a
    // card drawn there would have escaped the mask. The tolerance of 2 absorbs rounding to bytes.
    const Color bg = UILook::GetColor("background");
    EXPECT_NEAR(above.r, bg.r * 255, 2);
    EXPECT_NEAR(above.b, bg.b * 255, 2);

    const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    const std::filesystem::path dir =
        env ? std::filesystem::path(env)
            : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
    // Creates missing parent folders too, and accepts a folder that is already there.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::Screenshot::CaptureToPng((dir / "list_grid_thumbnails.png").string()));
    // The vector holds plain pointers, so the textures are destroyed by hand, after the capture
    // has finished with them.
    for (engine::Texture2D* t : pictures) {
        engine::DestroyImmediate(t);
    }
}

}  // namespace
}  // namespace list_tests
