#include "ui/paint/PictureShowcase.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "platform/SDKManager.h"

namespace Tintwork {
namespace {

ShowcaseServices& Connected() {
    static ShowcaseServices services;
    return services;
}

template <class F>
void Fill(F& slot, const F& standIn) {
    if (!slot) {
        slot = standIn;
    }
}

}  // namespace

// ---- services ---------------------------------------------------------------------------------

ShowcaseServices ShowcaseServices::StandIns() {
    ShowcaseServices s;
    s.canCreateVideo = [] {
        SDK::SDKManager* bridge = SDK::SDKManager::Instance();
        return bridge != nullptr && bridge->isCanCreateVideo();
    };
    // The failure is reported before this call returns, so a caller has to set up any waiting
    // state before it shares.
    s.shareReplayVideo = [](const std::string& picName, engine::UIRawImage*, PaintPlaybackType,
                            std::function<void(bool)> onFinish) {
        engine::Log::Warning("ShowcaseServices: no video export; the replay of " + picName +
                             " is not shared");
        if (onFinish) {
            onFinish(false);
        }
    };
    s.checkAndSetFinishPaint = [] { return false; };
    s.showFinishPaintGuide = [](const std::string&) {};
    s.onGuideUIClick = [](engine::GameObject*) {};
    // The confirm action is dropped, not run: what needs the player's consent does not happen when
    // no box can ask for it.
    s.confirm = [](const std::string& text, std::function<void()>, bool) {
        engine::Log::Warning("ShowcaseServices: no confirmation box for \"" + text +
                             "\"; nothing is confirmed");
    };
    s.backToWindow = [] { engine::Log::Warning("ShowcaseServices: no way back is connected"); };
    s.hideSeasonalEventWindow = [] {};
    s.hideHomeWindow = [] {};
    s.showThemeTip = [](const std::string&, const std::string&) {};
    return s;
}

ShowcaseServices ShowcaseServices::Current() {
    ShowcaseServices current = Connected();
    const ShowcaseServices standIns = StandIns();
    Fill(current.canCreateVideo, standIns.canCreateVideo);
    Fill(current.shareReplayVideo, standIns.shareReplayVideo);
    Fill(current.checkAndSetFinishPaint, standIns.checkAndSetFinishPaint);
    Fill(current.showFinishPaintGuide, standIns.showFinishPaintGuide);
    Fill(current.onGuideUIClick, standIns.onGuideUIClick);
    Fill(current.confirm, standIns.confirm);
    Fill(current.backToWindow, standIns.backToWindow);
    Fill(current.hideSeasonalEventWindow, standIns.hideSeasonalEventWindow);
    Fill(current.hideHomeWindow, standIns.hideHomeWindow);
    Fill(current.showThemeTip, standIns.showThemeTip);
    return current;
}

void ShowcaseServices::Set(ShowcaseServices services) {
    Connected() = std::move(services);
}

// ---- layout -----------------------------------------------------------------------------------

std::string PictureShowcase::Localized(const std::string& key) {
    std::string text = DataHelper::GetLocalizationText(key);
    return text.empty() ? key : text;
}

// A canvas 1620 units wide gives 1.5. A width of zero or less gives 1, so offsets multiplied by
// the result do not vanish.
float PictureShowcase::DesignScale(float canvasWidth) {
    return canvasWidth > 0 ? canvasWidth / kDesignWidth : 1.0f;
}

// A 1536 x 2048 screen has aspect 0.75 and gets 243; 1080 x 1920 has 0.5625 and gets 90, as does a
// height of zero. The result still has to be multiplied by DesignScale to become canvas units.
float PictureShowcase::ItemPadding(float screenWidth, float screenHeight) {
    const float aspect = screenHeight > 0 ? screenWidth / screenHeight : 0.0f;
    return aspect > 0.65f ? 243.0f : 90.0f;
}

void PictureShowcase::CoverCorners(engine::RectTransform* frame, engine::Vector3 bottomLeft,
                                   engine::Vector3 topLeft, engine::Vector3 bottomRight) {
    if (frame == nullptr) {
        return;
    }
    // The frame's own space is its parent's: that is where its position and size are read.
    engine::Transform* parent = frame->parent();
    auto local = [parent](engine::Vector3 world) {
        return parent != nullptr ? parent->InverseTransformPoint(world) : world;
    };
    const engine::Vector3 bl = local(bottomLeft);
    const engine::Vector3 tl = local(topLeft);
    const engine::Vector3 br = local(bottomRight);
    // Lengths are taken along the edges, not from x and y differences, so they hold for a turned
    // picture too. Corners (0,0), (400,0) and (0,300) give the size 400 x 300 and the centre
    // (200,150).
    const engine::Vector3 across = br - bl;
    const engine::Vector3 up = tl - bl;
    const float width = across.Magnitude();
    const float height = up.Magnitude();
    const engine::Vector3 centre =
        bl + across.Normalized() * (width / 2) + up.Normalized() * (height / 2);
    frame->SetLocalPosition(engine::Vector3(centre.x, centre.y, 0));
    frame->SetSizeDelta(engine::Vector2(width, height));
}

// Buttons have to be shown or hidden before this call, and the row arranged again after a change.
void PictureShowcase::ArrangeRow(const std::vector<engine::GameObject*>& buttons, float spacing) {
    std::vector<engine::RectTransform*> shown;
    for (engine::GameObject* go : buttons) {
        if (go != nullptr && go->activeSelf()) {
            if (auto* rt = go->GetComponent<engine::RectTransform>()) {
                shown.push_back(rt);
            }
        }
    }
    // The row starts half its length left of zero: three buttons 200 apart stand at -200, 0 and
    // 200, two at -100 and 100. With no buttons 0 is subtracted, because size() is unsigned and 0
    // - 1 would wrap to a huge number.
    const float first = -spacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        const engine::Vector2 at = shown[i]->anchoredPosition();
        shown[i]->SetAnchoredPosition(
            engine::Vector2(first + spacing * static_cast<float>(i), at.y));
    }
}

// The element must not be null: unlike SetAlpha and SetAnchoredY, the tween's getter uses it
// unchecked.
engine::TweenPtr PictureShowcase::SizeTo(engine::RectTransform* rt, engine::Vector2 size,
                                         float duration) {
    return engine::Tweens::To<engine::Vector2>(
        [rt] { return rt->sizeDelta(); }, [rt](const engine::Vector2& v) { rt->SetSizeDelta(v); },
        size, duration, rt);
}

engine::TweenPtr PictureShowcase::AnchoredYTo(engine::RectTransform* rt, float y, float duration) {
    return engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; },
                                     [rt](const float& v) { SetAnchoredY(rt, v); }, y, duration,
                                     rt);
}

engine::TweenPtr PictureShowcase::AlphaTo(engine::Graphic* graphic, float alpha, float duration) {
    return engine::Tweens::Alpha([graphic] { return graphic->color(); },
                                 [graphic](const engine::Color& c) { graphic->SetColor(c); }, alpha,
                                 duration, graphic);
}

void PictureShowcase::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        engine::Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
}

void PictureShowcase::SetAnchoredY(engine::RectTransform* rt, float y) {
    if (rt != nullptr) {
        rt->SetAnchoredPosition(engine::Vector2(rt->anchoredPosition().x, y));
    }
}

// ---- theme description ------------------------------------------------------------------------

bool PictureShowcase::ShowThemeDescription(const std::string& picName, const ThemeLayout& l) {
    const std::shared_ptr<PictureData> pic = DataHelper::GetPicData(picName);
    std::optional<std::string> text;
    // Without an element no text is asked for, so show stays false and the picture is not lifted
    // for a text that cannot appear.
    if (pic && !pic->c_anniversary.empty() && l.element != nullptr) {
        text = DataHelper::GetPicUiTheamDesFinish(pic->c_anniversary, pic->nameID);
    }
    const bool show = text && !text->empty();
    if (l.holder != nullptr) {
        l.holder->SetActive(show);
    }
    if (l.element != nullptr) {
        l.element->SetActive(show);
    }
    if (show && l.elementText != nullptr) {
        l.elementText->SetText(*text);
    }
    if (l.picRoot != nullptr) {
        l.picRoot->SetLocalScale(engine::Vector3::One() * (show ? 0.8f : 1.0f));
        // Counted from the template's origin, not from the present position, so repeated calls do
        // not add up and a picture without text gets its old place back. With designScale 1.5 the
        // root rises by 420 and the title by 240.
        SetAnchoredY(l.picRoot, l.picRootOrigin.y + (show ? 280.0f * l.designScale : 0.0f));
    }
    if (l.title != nullptr) {
        SetAnchoredY(l.title, l.titleOrigin.y + (show ? 160.0f * l.designScale : 0.0f));
    }
    return show;
}

// The finish text that made the element visible does not ensure an enter text; without one the tap
// does nothing.
void PictureShowcase::OnThemeDescriptionClick(const std::string& picName) {
    const std::shared_ptr<PictureData> pic = DataHelper::GetPicData(picName);
    if (!pic || pic->c_anniversary.empty()) {
        return;
    }
    const std::optional<std::string> text =
        DataHelper::GetPicUiTheamDesEnter(pic->c_anniversary, pic->nameID);
    if (text && !text->empty()) {
        ShowcaseServices::Current().showThemeTip(*text, pic->c_anniversary);
    }
}

}  // namespace Tintwork
