// One long text of every script the language table needs, in a popup card of the interface's
// look on the desktop window: the text wraps only where its script allows a line to break,
// every character is drawn (no boxes), nothing is cut at the card's edge, and a PNG per script
// is written for a person to look at (HUEBERRY_UI_FRAMES_DIR, else a folder in the temporary
// directory).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/LineBreak.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTemplates.h"
#include "ui/framework/UILook.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using Game::UI::UILook;
using Tintwork::LanguageData;
using Tintwork::LanguageType;

// The shipped table's texts of one key.
const LanguageData* ShippedRow(const std::vector<LanguageData>& rows, const std::string& key) {
    // The result points into rows, so it holds only while that vector is neither changed nor
    // destroyed. The first row with the id wins, and an unknown key gives null.
    for (const LanguageData& row : rows) {
        if (row.id == key) {
            return &row;
        }
    }
    return nullptr;
}

// Runs on a window of 648 x 1152 pixels, which has the same 9:16 shape as the 1080 x 1920 design,
// so the whole layout is scaled by 0.6 in both directions.
class ScriptPopupShotTest : public ui_tests::UiTest {
protected:
    ScriptPopupShotTest() {
        screenW = 648;
        screenH = 1152;
    }
    void SetUp() override {
        UiTest::SetUp();
        engine::UiTemplates::Register();
        UILook::Register();
    }
    // The colour names are reached through a static call and do not belong to the fixture object,
    // so they are cleared here by hand, before the base class takes its own part down.
    void TearDown() override {
        engine::TemplateJson::SetColorNames(nullptr);
        UiTest::TearDown();
    }
    // Makes an empty rectangle under parent. What it draws is added by the caller through
    // gameObject(), and the scene owns the object, so the returned pointer must not be deleted.
    static RectTransform* Box(engine::Transform* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(parent, false);
        return rt;
    }
};

TEST_F(ScriptPopupShotTest, LongTextOfEveryScriptInAPopup) {
    // ReadText gives an optional. The ASSERT has to come before the dereference in the parse call,
    // because an EXPECT would carry on into an empty value.
    const auto table = engine::Files::ReadText(
        std::filesystem::path(HUEBERRY_DEFAULT_RESOURCES_DIR) / "Data/Language");
    ASSERT_TRUE(table.has_value());
    std::vector<LanguageData> rows;
    Tintwork::FD::ConfigParser::ParseLanguageJson(*table, rows);
    // The ids in the table are the full English sentences, compared byte for byte. A changed comma
    // in the shipped text makes the lookup return null and stops the test at the ASSERT below.
    const LanguageData* welcome = ShippedRow(
        rows,
        "Dear artist, it's very happy to meet you. Please allow me to introduce Hueberry to you.");
    const LanguageData* bucket = ShippedRow(rows,
                                            "Use a paint bucket to splash the color! Fill in all "
                                            "the blocks of the same color at once!");
    const LanguageData* tip = ShippedRow(
        rows, "Paid packs or themes won't interrupt the progress of daily updated free pictures.");
    ASSERT_TRUE(welcome && bucket && tip);

    struct Script {
        const char* name;
        LanguageType language;
    };
    // One language stands for each script. Thai, Chinese and Japanese put no spaces between words,
    // so their lines can't be wrapped by looking for spaces alone. The name goes into the failure
    // messages and into the PNG's file name.
    const Script scripts[] = {
        {"latin", LanguageType::french},          {"cyrillic", LanguageType::russian},
        {"vietnamese", LanguageType::vietnamese}, {"thai", LanguageType::thai},
        {"devanagari", LanguageType::hindi},      {"chinese", LanguageType::chinese_simple},
        {"japanese", LanguageType::japanese},     {"korean", LanguageType::korean},
    };
    const char* env = std::getenv("HUEBERRY_UI_FRAMES_DIR");
    const std::filesystem::path dir =
        env ? std::filesystem::path(env)
            : std::filesystem::temp_directory_path() / "hueberry_ui_frames";
    // Missing parent folders are made too, and a folder that already exists is no error. A real
    // failure throws and ends the test.
    std::filesystem::create_directories(dir);

    for (const Script& script : scripts) {
        // Each script builds its own canvas after a reset, and every scene pointer is declared
        // inside the loop, so none from an earlier round is used again. The log capture is also
        // new each time, which ties a logged error to the script being drawn.
        engine::Application::ResetForTests();
        engine::LogCapture log;
        using Tintwork::FD::DataExtension;
        const std::string text = *DataExtension::GetLanguageText(welcome, script.language) + " " +
                                 *DataExtension::GetLanguageText(bucket, script.language) + " " +
                                 *DataExtension::GetLanguageText(tip, script.language);

        // The screen at the design resolution, dimmed behind a centred card.
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Match 0 scales by width alone: 648 / 1080 = 0.6 pixels per unit. The sizes below are
        // therefore in units of a screen 1080 wide.
        scaler->SetMatchWidthOrHeight(0);
        RectTransform* screen = Box(canvasGo->transform(), "Screen");
        screen->StretchOverParent();
        screen->gameObject()->AddComponent<engine::UIImage>()->SetColor(
            UILook::GetColor("background"));
        // Mask and card are both children of Screen and draw in the order they were made, so the
        // mask has to come first or it would dim the card as well.
        RectTransform* mask = Box(screen, "Mask");
        mask->StretchOverParent();
        mask->gameObject()->AddComponent<engine::UIImage>()->SetColor(Color(0, 0, 0, 0.6f));

        // Two side margins stay free on the left and two on the right, hence the double factor.
        constexpr float kCardWidth = 1080 - 2 * 2 * UILook::SideMargin;
        constexpr float kPadding = 56;
        RectTransform* card = Box(screen, "Card");
        auto* cardImage = card->gameObject()->AddComponent<engine::UIImage>();
        cardImage->SetSprite(engine::UiTemplates::ReadSprite(
            nlohmann::json("ui_main/" + std::string(UILook::CardSprite))));
        // A sliced sprite keeps its corners at their own size while the middle stretches, so the
        // card can take the height of any text without distorted corners.
        cardImage->SetType(engine::UIImage::Type::Sliced);
        cardImage->SetColor(UILook::GetColor("surface"));

        RectTransform* body = Box(card, "Body");
        // The anchors span the card's top edge. The width in SetSizeDelta is therefore relative to
        // the card (-112 means 56 free on each side), while the height is absolute. With the pivot
        // at the top, a taller body grows downwards only.
        body->SetAnchors({0, 1}, {1, 1});
        body->SetPivot({0.5f, 1});
        auto* label = body->gameObject()->AddComponent<engine::UIText>();
        label->SetFontSize(UILook::BodySize);
        label->SetColor(UILook::GetColor("text"));
        label->SetAlignment(engine::TextAnchor::UpperLeft);
        label->SetText(text);
        // The width must be final before the text is measured, since it decides where lines wrap
        // and so how many there are. The height of 100 matters only until the measurement after
        // the next frame.
        body->SetSizeDelta({-2 * kPadding, 100});
        card->SetSizeDelta({kCardWidth, 100});
        Frames(1);
        const float textHeight = label->preferredHeight();
        // Eight units of slack keep the last line from being dropped over a rounding difference.
        // For a text 600 high, the body becomes 608 and the card 608 + 112 = 720, with 56 free
        // above and below.
        body->SetSizeDelta({-2 * kPadding, textHeight + 8});
        body->SetAnchoredPosition({0, -kPadding});
        card->SetSizeDelta({kCardWidth, textHeight + 8 + 2 * kPadding});
        for (int i = 0; i < 3; ++i) {
            // Clearing before each frame keeps the previous picture from showing through
            // translucent pixels.
            engine::GL::Clear(true, true, Color(0, 0, 0, 1));
            Frames(1);
        }

        // The same layout as the label's: every line starts at a break opportunity, is no wider
        // than the label, and all lines are shown.
        engine::TextSettings s;
        s.font = label->font();
        ASSERT_NE(s.font, nullptr);
        s.fontSize = UILook::BodySize;
        // These settings must repeat the label's font, size and rectangle. The generator runs
        // separately here, so a different width would check line breaks that are not the ones in
        // the picture.
        s.rect = engine::Rect(0, 0, kCardWidth - 2 * kPadding, textHeight + 8);
        const engine::TextMesh mesh = engine::TextGenerator::Generate(text, s);
        const std::vector<size_t> breaks = engine::LineBreak::Opportunities(text);
        EXPECT_FALSE(mesh.truncated) << script.name;
        // With three lines or more there are at least two wrapped line starts for the next loop to
        // check.
        EXPECT_GE(mesh.lines.size(), 3u) << script.name;
        // Starts at 1 because the first line begins where the text does, not at a wrap. The binary
        // search relies on breaks being sorted and on startChar counting positions in the same
        // unit.
        for (size_t l = 1; l < mesh.lines.size(); ++l) {
            EXPECT_TRUE(std::binary_search(breaks.begin(), breaks.end(), mesh.lines[l].startChar))
                << script.name << ": line " << l << " cuts a word";
        }
        for (const engine::TextLineInfo& line : mesh.lines) {
            // The small allowance covers rounding in the summed glyph widths.
            EXPECT_LE(line.width, s.rect.width + 0.01f) << script.name;
        }
        // Glyph 0 is the one a font shows for a character it lacks, usually an empty box. The text
        // is shaped as a whole here, so the check does not depend on the wrapping.
        for (const engine::ShapedGlyph& g :
             s.font->Shape(text, UILook::BodySize, engine::FontStyle::Normal)) {
            EXPECT_NE(g.glyphIndex, 0u) << script.name << ": a box at byte " << g.cluster;
        }
        EXPECT_FALSE(log.Contains(engine::LogType::Error, "")) << script.name;
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(
            (dir / ("popup_script_" + std::string(script.name) + ".png")).string()));
    }
}

}  // namespace
