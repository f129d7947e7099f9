#pragma once
// The hint button of the painting screen (HelpTool_New): the number of hints held on a badge,
// a button offering a rewarded video for hints, both hidden while the hint-tool tutorial step
// is shown. Taps go to the painting screen through OnUseHandle (with the count) and
// OnAdHandle. A window listener in the painting screen's template; its subscriptions live as
// long as the widget.
//
// Template settings ({"ref": id}): useBtn, useIcon, countBg, countNum, AdBtn. The template
// name is "HelpTool_New" once RegisterTemplate has run.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/HubEnums.h"
#include "ui/framework/WindowListener.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Tintwork::UI {

class HelpTool_New : public Game::UI::WindowListener {
public:
    engine::WeakRef<engine::Button> useBtn;
    engine::WeakRef<engine::Transform> useIcon;  // the tutorial's finger points at it
    engine::WeakRef<engine::Transform> countBg;
    engine::WeakRef<engine::UIText> countNum;
    engine::WeakRef<engine::Button> AdBtn;

    int hintCount = 0;
    bool canShowAD = false;
    bool inGuide = false;
    std::function<void(int)> OnUseHandle;
    std::function<void()> OnAdHandle;

    void OnWindowInit() override;
    void OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr&) override {}

    // Subscribes, reads the count, the video state and the tutorial step, then refreshes.
    void Init();
    void Refresh();
    void SetCount(int count);

    void OnHintCountChanged(int hintCount_new);
    void OnVideoStateChanged(bool available);
    void OnCurGuideChange(Guide::GuideStepEnum curType);
    void OnAdBtnClick();
    void ONUseBtnClick();

    static const engine::ComponentFields<HelpTool_New>& Fields();
    static void RegisterTemplate();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnDestroy() override;

private:
    bool m_subscribed = false;
    engine::HandlerId m_hintHook = 0;
    engine::HandlerId m_guideHook = 0;
    engine::HandlerId m_videoHook = 0;
};

// The earlier hint button, kept for templates that still hold it: a tip label and image, a
// video mark and an animated text group. Nothing in the game calls it.
//
// Template settings ({"ref": id}): icon, btn, ad, tipText, tipImage, aniTextGo, signText,
// numText. The template name is "HelpTool" once RegisterTemplate has run.
class HelpTool : public Game::UI::WindowListener {
public:
    engine::WeakRef<engine::RectTransform> icon;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::Transform> ad;
    engine::WeakRef<engine::UIText> tipText;
    engine::WeakRef<engine::UIImage> tipImage;
    engine::WeakRef<engine::RectTransform> aniTextGo;
    engine::WeakRef<engine::UIText> signText;
    engine::WeakRef<engine::UIText> numText;

    // Takes the animated group's canvas group.
    void OnWindowInit() override;
    // Hides the animated group.
    void OnWindowBeforeShow(const Game::UI::UIWindowContextDataPtr&) override;

    void SetTipText(const std::string& text);
    void SetTipTextActive(bool active);
    void SetTipImageActive(bool active);
    void ForceSetAdActive(bool active);
    // onFinish runs when the two values differ; the add and reduce effects finish at once.
    void PlayEffect(int oldValue, int newValue, const std::function<void()>& onFinish);
    void PlayAddEffect(const std::function<void()>& onFinish);
    void PlayReduceEffect(const std::function<void()>& onFinish);

    engine::CanvasGroup* aniTextCanvasGroup() const { return m_aniTextCanvasGroup.Get(); }
    // Its own rectangle, looked up once.
    engine::RectTransform* rectTransform();

    static const engine::ComponentFields<HelpTool>& Fields();
    static void RegisterTemplate();
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    void __PlayEffect(const std::function<void()>& onFinish);

    engine::WeakRef<engine::CanvasGroup> m_aniTextCanvasGroup;
    engine::WeakRef<engine::RectTransform> m_rectTransform;
    bool m_rectTransformLooked = false;
};

}  // namespace Tintwork::UI
