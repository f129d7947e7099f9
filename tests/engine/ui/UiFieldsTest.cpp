// The interface components' settings: every property a template may write reaches the loaded
// template and each copy of it, and the settings only code sets survive a copy too. The reader
// and the copy come from one field list per component, so these fail when a setting reaches
// one and not the other.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentFields.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTemplates.h"

namespace ui_tests {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

using UiFieldsTest = UiTemplateTest;

// Every property of every interface type, none at its default value.
constexpr const char* kEverything = R"({
  "name": "All",
  "components": [
    {"type": "RectTransform", "properties": {
      "anchorMin": [0.1, 0.2], "anchorMax": [0.8, 0.9], "pivot": [0, 1],
      "anchoredPosition": [5, -6], "sizeDelta": [30, 40], "localScale": [2, 3, 1],
      "localEulerAngles": [0, 0, 90]}},
    {"type": "Canvas", "properties": {
      "renderMode": "ScreenSpaceCamera", "overrideSorting": true, "sortingOrder": 9,
      "planeDistance": 42, "worldCamera": {"ref": "eye"}}},
    {"type": "CanvasScaler", "properties": {
      "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
      "matchWidthOrHeight": 0.25, "scaleFactor": 3}},
    {"type": "CanvasGroup", "properties": {
      "alpha": 0.5, "blocksRaycasts": false, "interactable": false, "ignoreParentGroups": true}}
  ],
  "children": [
    {"name": "Eye", "components": [{"type": "Camera", "id": "eye"}]},
    {"name": "Picture", "components": [
      {"type": "RectTransform"},
      {"type": "Image", "properties": {
        "color": [1, 0.5, 0.25, 0.75], "raycastTarget": false, "sprite": "ui_main/button",
        "type": "Filled", "preserveAspect": true, "fillCenter": false, "fillMethod": "Vertical",
        "fillOrigin": 1, "fillAmount": 0.3, "fillClockwise": false}}
    ]},
    {"name": "Raw", "components": [
      {"type": "RectTransform"},
      {"type": "RawImage", "properties": {
        "color": [0, 1, 0], "raycastTarget": false, "uvRect": [0.5, 0.25, 0.5, 0.75]}}
    ]}
  ]
})";

// `go` is the template or a copy; its canvas draws through its own camera.
void ExpectEverything(GameObject* go) {
    // Puts the object's name into each failure below, so a report tells the template from its
    // copies: PrefabLoader::Instantiate appends "(Clone)" to the name.
    SCOPED_TRACE(go->GetName());
    GameObject* eye = engine::PrefabLoader::FindChild(go, "Eye");
    // A failed ASSERT returns from this helper only, not from the test that called it, so one
    // broken object still leaves the others to be checked. The asserts here come before each
    // pointer is used.
    ASSERT_NE(eye, nullptr);
    auto* rt = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(rt->anchorMax(), Vector2(0.8f, 0.9f));
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(5, -6));
    EXPECT_EQ(rt->sizeDelta(), Vector2(30, 40));
    EXPECT_EQ(rt->localScale(), Vector3(2, 3, 1));
    // The angle gets a tolerance of 0.001 degrees, where the other vectors are compared with ==; a
    // value such as 89.9999 passes.
    EXPECT_NEAR(rt->localEulerAngles().z, 90, 1e-3);

    auto* canvas = go->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 9);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 42);
    // Keeps the next comparison honest: if the canvas had no camera and "Eye" had lost its own,
    // two null pointers would compare equal and the check would pass.
    EXPECT_NE(canvas->worldCamera(), nullptr);
    // `eye` was found under `go`, so the {"ref": "eye"} of the template has to lead to the camera
    // inside the same object. A copy whose canvas still pointed at the template's camera would
    // fail here.
    EXPECT_EQ(canvas->worldCamera(), eye->GetComponent<engine::Camera>());

    auto* scaler = go->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The two numbers differ, so swapped width and height would show.
    EXPECT_EQ(scaler->referenceResolution(), Vector2(720, 1280));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.25f);
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 3);

    auto* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(group->ignoreParentGroups());

    GameObject* picture = engine::PrefabLoader::FindChild(go, "Picture");
    ASSERT_NE(picture, nullptr);
    auto* image = picture->GetComponent<engine::UIImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_FALSE(image->raycastTarget());
    ASSERT_NE(image->sprite(), nullptr);
    // A non-null sprite alone would not prove that the right one was found; the width of
    // ui_main/button does.
    EXPECT_EQ(image->sprite()->rect().width, 128);
    EXPECT_EQ(image->type(), engine::UIImage::Type::Filled);
    EXPECT_TRUE(image->preserveAspect());
    EXPECT_FALSE(image->fillCenter());
    // The template gives the method by its name and the origin on the next line as a plain
    // integer, so both ways of reading a setting are covered.
    EXPECT_EQ(image->fillMethod(), engine::UIImage::FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    EXPECT_FALSE(image->fillClockwise());

    GameObject* raw = engine::PrefabLoader::FindChild(go, "Raw");
    ASSERT_NE(raw, nullptr);
    auto* rawImage = raw->GetComponent<engine::UIRawImage>();
    ASSERT_NE(rawImage, nullptr);
    // The template lists three numbers, [0, 1, 0], and the missing alpha is read as 1. The Image
    // above gives all four and keeps its 0.75.
    EXPECT_EQ(rawImage->color(), Color(0, 1, 0, 1));
    EXPECT_FALSE(rawImage->raycastTarget());
    // Four different positions share only three values here, yet x, y, width and height must
    // arrive in the order they are written: 0.5, 0.25, 0.5, 0.75.
    EXPECT_EQ(rawImage->uvRect(), Rect(0.5f, 0.25f, 0.5f, 0.75f));
}

// Loads kEverything once and runs the same checks on three objects: the template, a copy made by
// PrefabLoader, and a copy of that copy made by engine::Instantiate. The last one catches a
// setting that the first copy holds but does not pass on.
TEST_F(UiFieldsTest, EveryTemplatePropertyReachesTheTemplateAndEveryCopy) {
    GameObject* tpl = engine::PrefabLoader::LoadFromText(kEverything, "All");
    // Stops the test at a failed load, since ExpectEverything uses its argument at once.
    ASSERT_NE(tpl, nullptr);
    ExpectEverything(tpl);
    GameObject* copy = engine::PrefabLoader::Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    ExpectEverything(copy);
    ExpectEverything(engine::Instantiate(copy));
}

// Builds a canvas with a raw image and a text in code, copies the canvas object as a whole and
// reads the settings back from the copy. No template is involved, so this exercises the copying
// half of the field lists alone.
TEST_F(UiFieldsTest, SettingsOnlyCodeSetsSurviveACopy) {
    engine::Canvas* canvas = MakeCanvas();
    // MakeCanvas adds no CanvasScaler, so no scaler sits on this object to write another factor
    // over 2.5.
    canvas->SetScaleFactor(2.5f);
    engine::Material* material = engine::Material::Create(engine::Shader::Find("UI/Default"));
    ASSERT_NE(material, nullptr);
    // The contents of the texture do not matter; it is there to be recognised by its address in
    // the copy.
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    ASSERT_NE(texture, nullptr);

    // Both elements are made children of the canvas, which is why a single Instantiate of the
    // canvas object below brings them along.
    engine::RectTransform* rawRect = MakeRect(canvas->transform(), "Raw", {0, 0}, {10, 10});
    auto* raw = rawRect->gameObject()->AddComponent<engine::UIRawImage>();
    raw->SetTexture(texture);
    raw->SetMaterial(material);

    engine::RectTransform* textRect = MakeRect(canvas->transform(), "Text", {0, 0}, {80, 20});
    auto* text = textRect->gameObject()->AddComponent<engine::UIText>();
    text->SetText("copy me");
    // The three sizes in this block all differ (19 for the font, 8 and 33 for the best-fit
    // limits), so a list that mixed up two of these members would be caught.
    text->SetFontSize(19);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetLineSpacing(1.25f);
    text->SetSupportRichText(false);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(33);
    text->SetColor(Color(0.5f, 0, 0, 1));

    GameObject* copy = engine::Instantiate(canvas->gameObject());
    ASSERT_NE(copy, nullptr);
    // Runs a canvas update before anything is read, so the settings have to survive that as well
    // as the copy. A scale factor recomputed by the update would no longer be 2.5.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::Canvas>()->scaleFactor(), 2.5f);

    // The search starts at the copy, so it finds the copied "Raw" and not the original, which has
    // the same name and is still alive.
    auto* rawCopy =
        engine::PrefabLoader::FindChild(copy, "Raw")->GetComponent<engine::UIRawImage>();
    ASSERT_NE(rawCopy, nullptr);
    // Compares addresses: the copy refers to the same texture and, on the next line, the same
    // material as the original, and no duplicate of either is made.
    EXPECT_EQ(rawCopy->texture(), texture);
    EXPECT_EQ(rawCopy->materialOverride(), material);

    auto* t = engine::PrefabLoader::FindChild(copy, "Text")->GetComponent<engine::UIText>();
    ASSERT_NE(t, nullptr);
    // From here each value is the one set above, read from the copied component. The original text
    // still exists with equal values, so `t` has to come from the copy for this to mean anything.
    EXPECT_EQ(t->text(), "copy me");
    EXPECT_EQ(t->fontSize(), 19);
    EXPECT_EQ(t->fontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(t->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(t->horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->verticalOverflow(), engine::VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(t->lineSpacing(), 1.25f);
    EXPECT_FALSE(t->supportRichText());
    EXPECT_TRUE(t->resizeTextForBestFit());
    EXPECT_EQ(t->resizeTextMinSize(), 8);
    EXPECT_EQ(t->resizeTextMaxSize(), 33);
    EXPECT_EQ(t->color(), Color(0.5f, 0, 0, 1));
}

// The list itself: the copy takes members as they are, the reader goes through the setters.
class Dial : public engine::Component {
public:
    float level() const { return m_level; }
    // Limits the value from above only: 25 becomes 10, while 7 or a negative number is stored
    // unchanged. The limit lets the test below tell a value that came through the setter from one
    // written straight to the member.
    void SetLevel(float v) { m_level = v > 10 ? 10 : v; }
    int mark() const { return m_mark; }
    void SetMark(int m) { m_mark = m; }

    // The one list that both the template reader (through Register) and CloneInto use. It is built
    // on the first call and shared by all later ones. A new member has to be added here to take
    // part in either.
    static const engine::ComponentFields<Dial>& Fields() {
        // Add gives the property name, the member for copying and the setter for reading. CopyOnly
        // gives just the member, without a name a template could use. Being inside the class, this
        // function may take the address of the private m_mark.
        static const auto fields = engine::ComponentFields<Dial>()
                                       .Add("level", &Dial::m_level, &Dial::SetLevel)
                                       .CopyOnly(&Dial::m_mark);
        return fields;
    }
    // Leaves the work to the shared list, so copying needs no code of its own for each member.
    engine::Component* CloneInto(GameObject* target) const override {
        return Fields().Clone(*this, target);
    }

    float m_level = 0;  // public: the test sets a value the setter would not take

private:
    // Has a public setter, but templates cannot reach it; it gets into a copy through CopyOnly.
    int m_mark = 0;
};

// Follows one Dial through reading and then copying, with a level of 25 both times: the reader
// ends at 10 and the copy keeps 25. The last part checks a value of the wrong type.
TEST_F(UiFieldsTest, ListCopiesMembersAsTheyAreAndReadsThroughTheSetters) {
    // Has to come before the first load, because the template names its component by the type
    // "Dial".
    Dial::Fields().Register("Dial");
    GameObject* tpl = engine::PrefabLoader::LoadFromText(
        R"({"components": [{"type": "Dial", "properties": {"level": 25, "mark": 4}}]})", "D");
    // The load succeeds although "mark" is not a property the list can read; it is passed over and
    // the member stays at 0.
    ASSERT_NE(tpl, nullptr);
    auto* dial = tpl->GetComponent<Dial>();
    EXPECT_FLOAT_EQ(dial->level(), 10) << "read through the setter";
    EXPECT_EQ(dial->mark(), 0) << "a copy-only field is not read";

    // Writes past the setter on purpose. Had the copy gone through SetLevel, it would hold 10 and
    // the check below would fail.
    dial->m_level = 25;
    dial->SetMark(4);
    // The template was changed after loading, so the copy shows that Instantiate takes the
    // members' present values and does not read the JSON again.
    auto* copy = engine::Instantiate(tpl)->GetComponent<Dial>();
    EXPECT_FLOAT_EQ(copy->level(), 25) << "copied as it is";
    EXPECT_EQ(copy->mark(), 4);

    // Started only now, so the error looked for below can come from nothing but the load that
    // follows.
    engine::LogCapture log;
    // One property of the wrong type fails the whole load: the result is null, not a template with
    // a default level.
    EXPECT_EQ(engine::PrefabLoader::LoadFromText(
                  R"({"components": [{"type": "Dial", "properties": {"level": "high"}}]})", "E"),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "expected a number"));
}

}  // namespace
}  // namespace ui_tests
