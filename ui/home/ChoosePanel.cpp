/*
 * Builds a horizontal strip of category tabs and runs the choice between them. A tapped ChooseItem
 * raises UIResponse::onClickMenue with its index as text; ChoosePanel hears it, swaps the
 * highlighted tab, scrolls the strip and raises onClickChooseMenue with the category's name. The
 * shared flag UIResponse::chooseTweenIsFinish is false while the strip moves, and both classes
 * ignore clicks until it is true again. Build fills chooseName and itemList in the same order, so
 * one index serves both.
 */
#include "ui/home/ChoosePanel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/text/Font.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse.h"
#include "runtime/SpriteTools.h"
#include "ui/framework/UILook.h"

namespace Tintwork::UI {

using engine::GameObject;
using engine::PrefabLoader;
using engine::RectTransform;

namespace {

bool Christmas1() {
    // The null test must come first, as there may be no activity at all.
    return UIResponse::activityClass != nullptr &&
           UIResponse::activityClass->activityName == ActivityName::christmas1;
}

// The text of a tab at rest: black, or the season's red, faded.
engine::Color RestingText() {
    if (Christmas1()) {
        engine::Color red = Game::UI::UILook::GetColor("danger");
        // About 0.43 opacity. Only the red has its alpha changed here.
        red.a = 109.0f / 255.0f;
        return red;
    }
    return Game::UI::UILook::GetColor("text");
}

// A missing child gives an empty reference, so users of the result test Get() first.
template <class T>
engine::WeakRef<T> Part(const GameObject* root, const char* path) {
    GameObject* g = PrefabLoader::FindChild(root, path);
    return engine::WeakRef<T>(g ? g->GetComponent<T>() : nullptr);
}

}  // namespace

// ---- one tab -------------------------------------------------------------------------------

void ChooseItem::Start() {
    Init();
}

void ChooseItem::Init() {
    // Build calls Init right after creating a tab, and Start calls it again. Without this guard
    // the click handler would be added twice and one tap would raise two events.
    if (_inited) {
        return;
    }
    _inited = true;
    _text = Part<engine::UIText>(gameObject(), "_text");
    rawImage = Part<engine::UIImage>(gameObject(), "rawImage");
    specialImg = Part<engine::UIImage>(gameObject(), "specialImg");
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick().AddWeak(this, [this] { OnClick(); });
    }
    if (Christmas1()) {
        if (engine::UIImage* bg = rawImage.Get()) {
            // If the sprite is not found, the image keeps the one it has.
            if (auto sprite = Game::SpriteTools::GetSprite("标签分类底板_圣诞")) {
                bg->SetSprite(sprite);
            }
        }
    }
    // Applies the state the background image already has, so that the text colour agrees with it.
    Select(selected());
    Layout();
}

// Adds a fresh component and copies no references: Init finds the parts below the copy itself,
// while copied ones would still point at the source's children.
engine::Component* ChooseItem::CloneInto(GameObject* target) const {
    return target->AddComponent<ChooseItem>();
}

// Returns the last glyph's advance and the sum of all advances: 10, 12 and 14 give {14, 36}.
// Without a font or text both are 0.
std::pair<float, float> ChooseItem::CalculateLengthOfText(const std::string& text,
                                                          const engine::UIText* label) {
    std::shared_ptr<engine::Font> font = label ? label->font() : nullptr;
    if (font == nullptr || text.empty()) {
        return {0, 0};
    }
    const auto glyphs = font->Shape(text, label->fontSize(), label->fontStyle());
    float total = 0;
    for (const auto& g : glyphs) {
        total += g.xAdvance;
    }
    return {glyphs.empty() ? 0 : glyphs.back().xAdvance, total};
}

void ChooseItem::Layout() {
    engine::UIText* label = _text.Get();
    if (label == nullptr) {
        return;
    }
    const auto [last, total] = CalculateLengthOfText(label->text(), label);
    const float textWidth = std::max(total, kMinTextWidth);
    engine::UIImage* special = specialImg.Get();
    const float specialWidth = special ? special->rectTransform()->sizeDelta().x : 0;
    // The last glyph's advance serves as padding on both sides. A 30 wide special image, a 100
    // wide text above the minimum and a last advance of 20 give 30 + 100 + 40 = 170. The image's
    // width counts even while it is hidden, so showing it does not change the tab's width.
    const float width = specialWidth + textWidth + 2 * last;
    gameObject()->GetComponent<RectTransform>()->SetWidth(width);
    if (engine::UIImage* bg = rawImage.Get()) {
        bg->rectTransform()->SetWidth(width);
    }
    // With the special image the text moves right, the image sits just left of it.
    const bool withSpecial = specialShown();
    const float textX = withSpecial ? specialWidth / 2 : 0;
    label->rectTransform()->SetWidth(textWidth);
    label->rectTransform()->SetAnchoredPosition({textX, 0});
    // Measured from the real text length, not the padded textWidth, so the image stays close to a
    // short word. With the numbers above the text sits at 15 and starts at -35; the image ends
    // kSpecialGap before that.
    if (special != nullptr) {
        special->rectTransform()->SetAnchoredPosition(
            {textX - total / 2 - kSpecialGap - specialWidth / 2, 0});
    }
}

// The width set by the latest Layout, so read it after the text is in place.
float ChooseItem::width() const {
    return gameObject()->GetComponent<RectTransform>()->sizeDelta().x;
}

std::string ChooseItem::text() const {
    const engine::UIText* label = _text.Get();
    return label != nullptr ? label->text() : std::string();
}

void ChooseItem::SetText(const std::string& text) {
    if (engine::UIText* label = _text.Get()) {
        label->SetText(text);
    }
    // The tab's width follows its text, so each change lays it out again.
    Layout();
}

void ChooseItem::ShowSpecial(bool on) {
    if (engine::UIImage* special = specialImg.Get()) {
        special->gameObject()->SetActive(on);
    }
    Layout();
}

bool ChooseItem::specialShown() const {
    const engine::UIImage* special = specialImg.Get();
    return special != nullptr && special->gameObject()->activeSelf();
}

// The background image's active state is the only record of the selection in a tab; without that
// image a tab counts as unselected.
bool ChooseItem::selected() const {
    const engine::UIImage* bg = rawImage.Get();
    return bg != nullptr && bg->gameObject()->activeSelf();
}

void ChooseItem::Select(bool on) {
    if (engine::UIImage* bg = rawImage.Get()) {
        bg->gameObject()->SetActive(on);
    }
    if (engine::UIText* label = _text.Get()) {
        label->SetColor(on ? Game::UI::UILook::GetColor("surface") : RestingText());
    }
}

engine::Color ChooseItem::textColor() const {
    const engine::UIText* label = _text.Get();
    return label != nullptr ? label->color() : engine::Color();
}

void ChooseItem::OnClick() {
    // Taps are ignored while the strip moves and on the tab already chosen.
    if (!UIResponse::chooseTweenIsFinish || selected()) {
        return;
    }
    if (engine::UIImage* bg = rawImage.Get()) {
        // Switched on before the event, so selected() turns away a further tap at once. The text
        // colour follows when the panel calls Select.
        bg->gameObject()->SetActive(true);
    }
    ClickMenueArgs args;
    args.msg = std::to_string(_index);
    args.menueName = text();
    UIResponse::onClickMenue.Raise(args);
}

// ---- the strip -----------------------------------------------------------------------------

engine::Component* ChoosePanel::CloneInto(GameObject* target) const {
    return target->AddComponent<ChoosePanel>();
}

void ChoosePanel::Start() {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    // 1080 x 1920 is 0.56 and gives 2; 1536 x 2048 is 0.75 and gives 3. A height of 0 also gives
    // 2, without a division.
    itemRowCount = h > 0 && w / h > 0.65f ? 3 : 2;
    m_menuHook = UIResponse::onClickMenue.AddWeak(
        this, [this](ClickMenueArgs& args) { OnClickMenue(args); });
    if (engine::UIImage* bg = Part<engine::UIImage>(gameObject(), "bgImg").Get()) {
        bg->SetColor(Christmas1() ? Game::UI::UILook::GetColor("background")
                                  : Game::UI::UILook::GetColor("surface"));
    }
    // Starts the clock now, so the first shake comes after kShakeEvery and not at once.
    shakeSpecialImgTime = engine::Time::time();
    Build();
}

void ChoosePanel::OnDestroy() {
    UIResponse::onClickMenue.Remove(m_menuHook);
    // A strip that goes while it moves leaves taps open for the next one.
    if (moveTween && moveTween->IsActive()) {
        moveTween->Kill();
        UIResponse::chooseTweenIsFinish = true;
    }
}

void ChoosePanel::Build() {
    _content = Part<RectTransform>(gameObject(), "scroll/_content");
    _view = Part<RectTransform>(gameObject(), "scroll");
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        engine::Log::Error("ChoosePanel: the strip has no \"scroll/_content\"");
        return;
    }
    chooseName.clear();
    if (const std::vector<PictureClass>* classes = DataHelper::GetAllPicClass()) {
        for (const PictureClass& c : *classes) {
            chooseName.push_back(c.name);
        }
    }
    // Puts the special entry second: A, B becomes A, special, B. With no categories the min gives
    // position 0, as an iterator past the end would be invalid.
    chooseName.insert(chooseName.begin() + std::min<size_t>(1, chooseName.size()), kSpecialName);
    float x = kContentPaddingX;
    for (size_t i = 0; i < chooseName.size(); ++i) {
        GameObject* go = PrefabLoader::Instantiate(kItem, content);
        if (go == nullptr) {
            // Leaves itemList shorter than chooseName, which is why later range checks use
            // itemList.
            break;
        }
        auto* item = go->GetOrAddComponent<ChooseItem>();
        // Must come before the calls below, which work through the references that Init finds;
        // Start may not have run yet.
        item->Init();
        item->SetIndex(static_cast<int>(i));
        item->ShowSpecial(i == 1);
        // Without a language table the tab shows the category's own name.
        const std::string local = DataHelper::GetLocalizationText(chooseName[i]);
        // Also lays the tab out, so item->width() below already has its final value.
        item->SetText(local.empty() ? chooseName[i] : local);
        item->Select(i == 0);
        auto* rt = go->GetComponent<RectTransform>();
        // Anchor and pivot at the left edge make x the tab's left side. Both the running sum here
        // and the centre computed in CentredContentX depend on that.
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({x, 0});
        x += item->width();
        itemList.emplace_back(item);
    }
    content->SetWidth(x + kContentPaddingX);
    // Matches the Select(i == 0) above; the two must name the same tab.
    lastClickIndex = 0;
}

float ChoosePanel::contentX() const {
    const RectTransform* content = _content.Get();
    return content != nullptr ? content->anchoredPosition().x : 0;
}

// Finds the content position that puts the tab in the middle of the view without showing space
// beyond either end. A bad index or a lost object gives the current position, so the strip stays
// put.
float ChoosePanel::CentredContentX(int index) const {
    const RectTransform* content = _content.Get();
    const RectTransform* view = _view.Get();
    if (content == nullptr || view == nullptr || index < 0 ||
        index >= static_cast<int>(itemList.size())) {
        return contentX();
    }
    const ChooseItem* item = itemList[static_cast<size_t>(index)].Get();
    if (item == nullptr) {
        return contentX();
    }
    const float centre =
        item->gameObject()->GetComponent<RectTransform>()->anchoredPosition().x + item->width() / 2;
    const float viewWidth = view->rect().width;
    // The position where the content's right end meets the view's. In a 600 wide view with 1000 of
    // content it is -400: a tab centred at 500 gives -200, one at 900 would give -600 and stops at
    // -400. If the content is narrower than the view, the min makes both limits 0, keeping them in
    // the order clamp requires.
    const float lowest = std::min(0.0f, viewWidth - content->rect().width);
    return std::clamp(viewWidth / 2 - centre, lowest, 0.0f);
}

void ChoosePanel::ScrollTo(int index) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    if (moveTween) {
        // Two tweens must not write the same position at once.
        moveTween->Kill();
    }
    const float target = CentredContentX(index);
    moveTween = engine::Tweens::To<float>(
        [content] { return content->anchoredPosition().x; },
        [content](const float& v) {
            // Reads y afresh on each step, so only x is moved.
            content->SetAnchoredPosition({v, content->anchoredPosition().y});
        },
        target, kScrollTime, content);
    // Taps stay blocked through the delay as well as the movement, because only completion sets
    // the flag.
    moveTween->SetEase(engine::Ease::Linear).SetDelay(kScrollDelay);
    // The strip takes taps again once it stands still.
    moveTween->OnComplete([] { UIResponse::chooseTweenIsFinish = true; });
}

void ChoosePanel::OnClickMenue(ClickMenueArgs& args) {
    // ChooseItem::OnClick tests this only for taps on a tab; the event may be raised in other
    // ways.
    if (!UIResponse::chooseTweenIsFinish) {
        return;
    }
    int index = -1;
    const char* end = args.msg.data() + args.msg.size();
    // The whole text must be a number: "1a" stops before the end and is refused. Empty text or a
    // number too large for int leaves index at -1, which the next test catches.
    if (std::from_chars(args.msg.data(), end, index).ptr != end || index < 0 ||
        index >= static_cast<int>(itemList.size())) {
        engine::Log::Error("ChoosePanel: no tab \"" + args.msg + "\"");
        return;
    }
    // Choosing the current tab again neither scrolls nor tells the listeners.
    if (index == lastClickIndex) {
        return;
    }
    // The special tab's picture and colour depend on whether that tab is the one now chosen, so
    // they are set on each change.
    if (ChooseItem* special = itemList.size() > 1 ? itemList[1].Get() : nullptr) {
        if (engine::UIImage* img = special->specialImage()) {
            if (auto sprite = Game::SpriteTools::GetSprite(index == 1 ? kSpecialChosenSprite
                                                                      : kSpecialSprite)) {
                img->SetSprite(sprite);
            }
            img->SetColor(Game::UI::UILook::GetColor(index == 1 ? "surface" : "reward"));
        }
    }
    // Needs the old lastClickIndex, so that is updated only after both tabs have switched.
    if (ChooseItem* old = itemList[static_cast<size_t>(lastClickIndex)].Get()) {
        old->Select(false);
    }
    if (ChooseItem* now = itemList[static_cast<size_t>(index)].Get()) {
        now->Select(true);
    }
    lastClickIndex = index;
    ScrollTo(index);
    // Set before the event below, so a listener that raises onClickMenue in its handler is turned
    // away by the check at the top.
    UIResponse::chooseTweenIsFinish = false;
    ClickChooseMenueArgs chosen;
    // Sends the name from chooseName and not the translated text on the tab, so listeners get the
    // same key in every language.
    chosen.chooseMsg = chooseName[static_cast<size_t>(index)];
    UIResponse::onClickChooseMenue.Raise(chosen);
}

void ChoosePanel::Update() {
    ChooseItem* special = itemList.size() > 1 ? itemList[1].Get() : nullptr;
    engine::UIImage* img = special ? special->specialImage() : nullptr;
    if (img == nullptr || engine::Time::time() - shakeSpecialImgTime < kShakeEvery) {
        return;
    }
    // Restarted with each shake, so the next one is kShakeEvery after this one began, whichever
    // tab is chosen.
    shakeSpecialImgTime = engine::Time::time();
    engine::Tweens::ShakeRotation(img->transform(), 0.3f, 45.0f, 10, 90.0f);
}

}  // namespace Tintwork::UI
