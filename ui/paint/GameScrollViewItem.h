#pragma once
// GameScrollViewItem: one swatch of the painting screen's palette. It shows one colour group:
// a disc in the group's colour with its number, a progress ring, the percent while selected,
// and a finished badge once the colour is complete. The strip's logic (selection, layout,
// animations of the whole strip) lives in PanelGame; the swatch knows only its own looks.
//
// Template type "GameScrollViewItem"; every child it drives is a reference:
//   scaleNode (RectTransform), btn (Button), lb_id (Text), img_block, bgImg, finishImg,
//   progressImg, tweenImg, progressImgWhite, progressImgSmall (Image)

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class UIImage;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {

class UIFillAmount_RoundCorner;

class GameScrollViewItem : public engine::Component {
public:
    enum class EffectType { Amplify = 0, Shrink = 1 };

    // Largest automatic font sizes of the label: the number, and the percent while selected.
    static constexpr int kNumberMaxFontSize = 70;
    static constexpr int kPercentMaxFontSize = 48;

    std::function<void(GameScrollViewItem*)> onClickHandler;

    engine::WeakRef<engine::RectTransform> scaleNode;
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::UIText> lb_id;
    engine::WeakRef<engine::UIImage> img_block;
    engine::WeakRef<engine::UIImage> bgImg;
    engine::WeakRef<engine::UIImage> finishImg;
    engine::WeakRef<engine::UIImage> progressImg;
    engine::WeakRef<engine::UIImage> tweenImg;
    engine::WeakRef<engine::UIImage> progressImgWhite;
    engine::WeakRef<engine::UIImage> progressImgSmall;

    int id() const { return _id; }
    void set_id(int v) { _id = v; }
    int itemId() const { return _itemId; }
    void set_itemId(int v) { _itemId = v; }
    bool isFinish() const { return _isFinished; }
    bool isSelected() const { return _isSelected; }
    bool IsEffect() const { return _isEffect; }
    void SetIsEffect(bool v) { _isEffect = v; }
    engine::RectTransform* rectTransform();
    engine::CanvasGroup* canvasGroup();
    engine::Vector2 originSize() const { return _originSize; }

    float ProgressFillAmount() const { return _progress; }
    // Fills the ring; the label follows while the swatch is selected.
    void SetProgressFillAmount(float amount);

    void SetId(int n);
    // The disc and the burst copy take the colour; the number turns black on a light colour
    // and white on a dark one.
    void SetBlockColor(engine::Color c);
    // A tap on the swatch calls onClickHandler, unless the swatch is the selected one.
    void RegisterBtnEvent();
    void SetSelected();
    void SetUnSelected();
    // The finished look at once (no animation).
    void SetFinished(engine::Color c);
    // The first step when the colour completes while painting: the number, the ring and the
    // selection background give way to the badge; the finish animation does the rest.
    void BeginFinish();
    void PlayEffect(EffectType type);
    // The scale the grow and shrink effect last applied (1 at rest).
    float effectScale() const { return _scale; }

    // The label's text for a progress: its whole percent followed by "%".
    static std::string PercentText(float progress);

    static const engine::ComponentFields<GameScrollViewItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;

private:
    void ApplyScale(float s);
    void RefreshLabel();
    UIFillAmount_RoundCorner* RingFill();

    float _targetScale = 1.2f;
    bool _isEffect = false;
    float _effectTime = 0.3f;
    engine::SequencePtr _seq;
    engine::Vector2 _originSize;
    bool _isSelected = false;
    bool _isFinished = false;
    bool _awake = false;
    bool _btnRegistered = false;
    int _id = 0;
    int _itemId = 0;
    float _progress = 0;
    float _scale = 1;
    engine::WeakRef<UIFillAmount_RoundCorner> m_uiFillAmount_RoundCorner;
};

}  // namespace Game::UI
