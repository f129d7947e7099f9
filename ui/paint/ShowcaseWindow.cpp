/*
 * Holds the common ground of a picture showcase window: finding its elements, remembering where
 * they rest, scaling to the canvas, sliding the bottom bar and sharing the replay. BindShared has
 * to run before the rest, because the layout and bar methods work from the references and resting
 * positions it stores. The bar methods only add tweens to a sequence that the caller owns.
 */
#include "ui/paint/ShowcaseWindow.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/UIManager.h"

namespace Game::UI {

using Tintwork::PictureShowcase;

void ShowcaseWindow::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

engine::GameObject* ShowcaseWindow::Element(std::string_view path) const {
    return engine::PrefabLoader::FindChild(gameObject(), path);
}

// A path without a button is passed over silently. The lock is tested at the tap, not at binding,
// so a window locked later refuses taps too.
void ShowcaseWindow::BindButton(std::string_view path, std::function<void()> action) {
    if (auto* button = Find<engine::Button>(path)) {
        button->onClick().AddWeak(this, [this, action = std::move(action)] {
            if (!IsLock()) {
                action();
            }
        });
    }
}

float ShowcaseWindow::CanvasWidth() const {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui != nullptr ? ui->GetCanvasActiveSize().x : PictureShowcase::kDesignWidth;
}

float ShowcaseWindow::DesignScale() const {
    return PictureShowcase::DesignScale(CanvasWidth());
}

float ShowcaseWindow::EnlargedSide() const {
    return CanvasWidth() - 2 * m_itemPadding * DesignScale();
}

void ShowcaseWindow::BindShared() {
    m_picRoot = Find<engine::RectTransform>("picRoot");
    m_handelGo = Find<engine::RectTransform>("handelGo");
    m_picGo = Find<engine::RectTransform>("picRoot/picGo");
    m_bgImg = Find<engine::UIImage>("bgImg");
    m_picHigh = Find<engine::UIRawImage>("picRoot/picGo/pic_high");
    if (auto* holder = Find<engine::RectTransform>("picRoot/uiTheamDes")) {
        m_uiTheamDes = holder->gameObject();
    }
    if (auto* des = Find<engine::RectTransform>("picRoot/uiTheamDes/defaultUITheamDes")) {
        m_defaultUITheamDes = des->gameObject();
    }
    m_defaultUITheamDesText = Find<engine::UIText>("picRoot/uiTheamDes/defaultUITheamDes/lb_des");
    // Positions read here become the resting places that later animations return to, so binding
    // has to happen before anything moves.
    if (m_picRoot)
        m_picRootOrginPos = m_picRoot->anchoredPosition();
    // A local position, unlike the anchored ones beside it; the two kinds are not interchangeable.
    if (m_picGo)
        m_picOriginalPos = m_picGo->localPosition();
    if (m_handelGo)
        m_handelGoOriginalPos = m_handelGo->anchoredPosition();
    m_itemPadding =
        PictureShowcase::ItemPadding(static_cast<float>(engine::Application::screenWidth()),
                                     static_cast<float>(engine::Application::screenHeight()));
}

void ShowcaseWindow::OnInitEnd() {
    // The built-in element opens the theme tip when tapped. A downloaded theme's own element
    // is not offered yet.
    if (engine::GameObject* des = m_defaultUITheamDes.Get()) {
        if (auto* button = des->GetComponent<engine::Button>()) {
            button->onClick().AddWeak(this, [this] {
                if (!IsLock()) {
                    // The name is read at the tap, so the tip follows the picture shown at that
                    // moment.
                    PictureShowcase::OnThemeDescriptionClick(m_picName);
                }
            });
        }
    }
}

PictureShowcase::ThemeLayout ShowcaseWindow::ThemeLayout(engine::RectTransform* title,
                                                         engine::Vector2 titleOrigin) const {
    // Carries plain pointers taken from weak references, some possibly null, so it is meant for
    // use at once and not for keeping.
    PictureShowcase::ThemeLayout layout;
    layout.holder = m_uiTheamDes.Get();
    layout.element = m_defaultUITheamDes.Get();
    layout.elementText = m_defaultUITheamDesText.Get();
    layout.picRoot = m_picRoot.Get();
    layout.picRootOrigin = m_picRootOrginPos;
    layout.title = title;
    layout.titleOrigin = titleOrigin;
    layout.designScale = DesignScale();
    return layout;
}

void ShowcaseWindow::InsertBarIn(const engine::SequencePtr& seq, float duration, float bounceAt) {
    engine::RectTransform* bar = m_handelGo.Get();
    if (bar == nullptr) {
        return;
    }
    const float barY = m_handelGoOriginalPos.y;
    // Moves the bar at once, not when the sequence plays: resting at 0 with a height of 200, it
    // waits at -200 and then rises to 0.
    PictureShowcase::SetAnchoredY(bar, barY - bar->rect().height);
    seq->Insert(0, PictureShowcase::AnchoredYTo(bar, barY, duration));
    // The bounce moves the same bar as the rise, so a bounceAt no earlier than duration keeps the
    // two apart.
    seq->Insert(bounceAt, engine::Tweens::PunchPosition(
                              bar, engine::Vector3(0, 40 * DesignScale(), 0), 0.2f, 5, 0.5f));
}

void ShowcaseWindow::InsertBarOut(const engine::SequencePtr& seq) {
    engine::RectTransform* bar = m_handelGo.Get();
    if (bar == nullptr) {
        return;
    }
    // Starts from wherever the bar is and ends one bar height below its rest, the place where
    // InsertBarIn begins.
    auto down =
        PictureShowcase::AnchoredYTo(bar, m_handelGoOriginalPos.y - bar->rect().height, 0.2f);
    down->SetEase(engine::Ease::InCubic);
    seq->Insert(0, down);
}

void ShowcaseWindow::ShareReplayVideo(PaintPlaybackType type) {
    if (!m_coolDowns.share.TryAccept()) {
        return;
    }
    // The callback holds copies of both names and not the window, so it can still log the result
    // after the window has gone.
    const std::string picName = m_picName;
    const std::string window = m_windowName;
    Tintwork::ShowcaseServices::Current().shareReplayVideo(
        picName, m_picHigh.Get(), type, [picName, window](bool success) {
            engine::Log::Info(window + ": share of the replay of " + picName +
                              (success ? " done" : " failed"));
        });
}

}  // namespace Game::UI
