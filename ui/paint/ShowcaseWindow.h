#pragma once
// The base of the completion screen and the picture detail popup: the elements both templates
// hold under the same names, the frame's margin, the bar's slide in and out, the tap
// cool-downs, and the showing number that drops answers meant for an earlier showing.
// Both windows are dialogs on the Popup layer without a mask and without enter or exit
// animation: they move their own content.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseWindow.h"
#include "ui/paint/PictureShowcase.h"

namespace engine {
class RectTransform;
class UIImage;
class UIRawImage;
class UIText;
}  // namespace engine

namespace Game::UI {

class ShowcaseWindow : public BaseWindow {
public:
    const std::string& picName() const { return m_picName; }
    float itemPadding() const { return m_itemPadding; }
    engine::RectTransform* picGo() const { return m_picGo.Get(); }
    engine::RectTransform* handelGo() const { return m_handelGo.Get(); }
    engine::UIRawImage* pic_high() const { return m_picHigh.Get(); }
    // A template element by its path under the window's root; none when missing.
    engine::GameObject* Element(std::string_view path) const;

protected:
    explicit ShowcaseWindow(const char* windowName) : m_windowName(windowName) {}

    void OnInitProperty(UIWindowProperty& property) override;
    // Finds the shared elements, records the template's places and the margin; call first in
    // OnInit.
    void BindShared();
    // Gives the built-in theme description its tap.
    void OnInitEnd() override;
    // The component at the path, with an error line naming the window when missing.
    template <class T>
    T* Find(std::string_view path) const {
        return Tintwork::PictureShowcase::Find<T>(gameObject(), path, m_windowName);
    }
    // The button at the path runs the action on a tap while the window is not locked.
    void BindButton(std::string_view path, std::function<void()> action);

    float DesignScale() const;
    float CanvasWidth() const;
    // The enlarged frame's side: the canvas width less the margins.
    float EnlargedSide() const;
    // The theme layout of this window's elements; with the title when it moves too.
    Tintwork::PictureShowcase::ThemeLayout ThemeLayout(engine::RectTransform* title,
                                                       engine::Vector2 titleOrigin) const;

    // The bar: set one bar height below its place and moved back from 0 over the duration,
    // then a small upward bounce at bounceAt; or moved down out of sight over 0.2 s.
    void InsertBarIn(const engine::SequencePtr& seq, float duration, float bounceAt);
    void InsertBarOut(const engine::SequencePtr& seq);

    // The share-video button: refused within the share cool-down; the export's answer is only
    // logged.
    void ShareReplayVideo(PaintPlaybackType type);

    std::string m_picName;
    float m_itemPadding = 90;
    int m_showing = 0;             // each showing has its own number
    bool m_showingReplay = false;  // pic_high shows the replay: a late picture never covers it
    Tintwork::ShowcaseCoolDowns m_coolDowns;

    engine::WeakRef<engine::RectTransform> m_picRoot;
    engine::WeakRef<engine::RectTransform> m_handelGo;
    engine::WeakRef<engine::RectTransform> m_picGo;
    engine::WeakRef<engine::UIImage> m_bgImg;
    engine::WeakRef<engine::UIRawImage> m_picHigh;
    engine::WeakRef<engine::GameObject> m_uiTheamDes;
    engine::WeakRef<engine::GameObject> m_defaultUITheamDes;
    engine::WeakRef<engine::UIText> m_defaultUITheamDesText;
    engine::Vector2 m_picRootOrginPos;
    engine::Vector3 m_picOriginalPos;
    engine::Vector2 m_handelGoOriginalPos;

private:
    const char* m_windowName;
};

}  // namespace Game::UI
