/*
 * Drives the look of one palette swatch from a few stored values: number, progress, and the
 * selected and finished flags. Setters store a value and update the child images and label at
 * once, skipping children that are not set. Awake should run before the selection and finish
 * calls, because it hides the selection background, clears the finished flag and records the size
 * that the scale effect multiplies. PlayEffect then animates that scale through ApplyScale.
 */
#include "ui/paint/GameScrollViewItem.h"

#include <cmath>
#include <string>

#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/UIShaderEffects.h"
#include "ui/paint/PaletteRules.h"

namespace Game::UI {

namespace {

void Show(engine::UIImage* image, bool on) {
    if (image != nullptr) {
        image->gameObject()->SetActive(on);
    }
}

void SetAlpha(engine::UIImage* image, float alpha) {
    if (image != nullptr) {
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

// The colour with the image's own alpha kept.
void SetRgb(engine::UIImage* image, engine::Color c) {
    if (image != nullptr) {
        c.a = image->color().a;
        image->SetColor(c);
    }
}

}  // namespace

engine::RectTransform* GameScrollViewItem::rectTransform() {
    return gameObject()->GetComponent<engine::RectTransform>();
}

engine::CanvasGroup* GameScrollViewItem::canvasGroup() {
    return gameObject()->GetOrAddComponent<engine::CanvasGroup>();
}

void GameScrollViewItem::Awake() {
    // Runs once only: recording the size again after an effect would compound the scale, for
    // example 100 to 120 and then to 144.
    if (_awake) {
        return;
    }
    _awake = true;
    if (engine::RectTransform* rt = rectTransform()) {
        _originSize = rt->sizeDelta();
    }
    Show(bgImg.Get(), false);
    _isFinished = false;
    if (progressImg) {
        m_uiFillAmount_RoundCorner = engine::WeakRef<UIFillAmount_RoundCorner>(
            progressImg->gameObject()->GetComponent<UIFillAmount_RoundCorner>());
    }
    // Called for its side effect: it adds the canvas group now if the object has none.
    canvasGroup();
}

// Looks the component up again while none is cached, so progress can be set before Awake has run
// or after progressImg is assigned late.
UIFillAmount_RoundCorner* GameScrollViewItem::RingFill() {
    if (!m_uiFillAmount_RoundCorner && progressImg) {
        m_uiFillAmount_RoundCorner = engine::WeakRef<UIFillAmount_RoundCorner>(
            progressImg->gameObject()->GetComponent<UIFillAmount_RoundCorner>());
    }
    return m_uiFillAmount_RoundCorner.Get();
}

void GameScrollViewItem::SetProgressFillAmount(float amount) {
    _progress = amount;
    if (UIFillAmount_RoundCorner* fill = RingFill()) {
        fill->SetAmount(0, amount);
    }
    if (_isSelected) {
        RefreshLabel();
    }
}

std::string GameScrollViewItem::PercentText(float progress) {
    // Rounded down, so 0.999 still reads 99% and 100% appears only once progress reaches 1.
    return std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
}

// The label shares one text between two meanings: the percent while selected, the number
// otherwise. SetId refreshes it, whereas set_id only stores the number.
void GameScrollViewItem::RefreshLabel() {
    if (engine::UIText* label = lb_id.Get()) {
        label->SetText(_isSelected ? PercentText(_progress) : std::to_string(_id));
    }
}

void GameScrollViewItem::SetId(int n) {
    _id = n;
    RefreshLabel();
}

// Only the RGB part changes, so recolouring a finished swatch does not bring back the disc that
// SetFinished made transparent.
void GameScrollViewItem::SetBlockColor(engine::Color c) {
    SetRgb(img_block.Get(), c);
    SetRgb(tweenImg.Get(), c);
    if (engine::UIText* label = lb_id.Get()) {
        label->SetColor(PaletteRules::LabelColorFor(c));
    }
}

void GameScrollViewItem::RegisterBtnEvent() {
    engine::Button* button = btn.Get();
    // Without a button the flag stays false, so a later call can still register; with one,
    // repeated calls add no second handler.
    if (button == nullptr || _btnRegistered) {
        return;
    }
    _btnRegistered = true;
    button->onClick().AddWeak(this, [this] {
        // onClickHandler is read at tap time, so it may be set or replaced after registration.
        if (!_isSelected && onClickHandler) {
            onClickHandler(this);
        }
    });
}

void GameScrollViewItem::SetSelected() {
    _isSelected = true;
    RefreshLabel();
    if (engine::UIText* label = lb_id.Get()) {
        label->SetResizeTextMaxSize(kPercentMaxFontSize);
    }
    // The background stays hidden when progress is within 0.0001 of 1. This is checked only here,
    // so set the progress before selecting; later progress changes do not touch the background.
    Show(bgImg.Get(), !(_progress > 0.9999f && _progress < 1.0001f));
}

void GameScrollViewItem::SetUnSelected() {
    _isSelected = false;
    RefreshLabel();
    if (engine::UIText* label = lb_id.Get()) {
        label->SetResizeTextMaxSize(kNumberMaxFontSize);
    }
    Show(bgImg.Get(), false);
}

// Leaves the stored progress and the selection flag as they are. The disc is hidden through its
// alpha, while its object stays active.
void GameScrollViewItem::SetFinished(engine::Color c) {
    _isFinished = true;
    if (engine::UIText* label = lb_id.Get()) {
        label->gameObject()->SetActive(false);
    }
    Show(finishImg.Get(), true);
    Show(progressImg.Get(), false);
    Show(progressImgWhite.Get(), false);
    Show(progressImgSmall.Get(), true);
    SetRgb(progressImgSmall.Get(), c);
    SetAlpha(progressImgSmall.Get(), 1);
    SetRgb(finishImg.Get(), c);
    SetAlpha(finishImg.Get(), 1);
    Show(tweenImg.Get(), false);
    SetAlpha(img_block.Get(), 0);
}

void GameScrollViewItem::BeginFinish() {
    _isFinished = true;
    if (engine::UIText* label = lb_id.Get()) {
        label->gameObject()->SetActive(false);
    }
    Show(finishImg.Get(), true);
    Show(progressImg.Get(), false);
    // Also stores 1 as the progress, so ProgressFillAmount() reports a full ring although the ring
    // image is now hidden.
    SetProgressFillAmount(1);
    Show(bgImg.Get(), false);
}

// Scales both the swatch's own rect and the content node. The size is computed from the recorded
// original, not the current one, so repeated calls do not accumulate: a sizeDelta of 100 at scale
// 1.2 gives 120 each time.
void GameScrollViewItem::ApplyScale(float s) {
    _scale = s;
    if (engine::RectTransform* rt = rectTransform()) {
        rt->SetSizeDelta(_originSize * s);
    }
    if (engine::RectTransform* node = scaleNode.Get()) {
        node->SetLocalScale({s, s, 1});
    }
}

void GameScrollViewItem::PlayEffect(EffectType type) {
    // The running effect is killed first so that two sequences do not write the scale at once.
    if (_seq) {
        _seq->Kill();
    }
    _isEffect = true;
    // Starts from the scale currently shown, so an effect that interrupts another continues
    // without a jump.
    const float from = scaleNode ? scaleNode->localScale().x : _scale;
    auto apply = [this](float s) { ApplyScale(s); };
    _seq = engine::Tweens::NewSequence(this);
    if (type == EffectType::Amplify) {
        // With the default values the swatch grows to 1.25 in 0.3 seconds, then settles at 1.2 in
        // another 0.1. Shrinking goes straight back to 1 in 0.3 seconds.
        _seq->Insert(0, engine::Tweens::Float(from, _targetScale + 0.05f, _effectTime, apply));
        _seq->Insert(_effectTime,
                     engine::Tweens::Float(_targetScale + 0.05f, _targetScale, 0.1f, apply));
    } else {
        _seq->Insert(0, engine::Tweens::Float(from, 1.0f, _effectTime, apply));
    }
    // IsEffect() stays true until the sequence completes.
    _seq->OnComplete([this] { _isEffect = false; });
}

const engine::ComponentFields<GameScrollViewItem>& GameScrollViewItem::Fields() {
    using G = GameScrollViewItem;
    // Builds a setter for one image member. The member pointer is captured by value, so the setter
    // remains valid after this function returns.
    auto setImage = [](engine::WeakRef<engine::UIImage> G::*member) {
        return [member](G& g, engine::UIImage* image) {
            g.*member = engine::WeakRef<engine::UIImage>(image);
        };
    };
    static const auto fields =
        engine::ComponentFields<G>()
            .Reference("scaleNode", &G::scaleNode,
                       [](G& g, engine::RectTransform* rt) {
                           g.scaleNode = engine::WeakRef<engine::RectTransform>(rt);
                       })
            .Reference("btn", &G::btn,
                       [](G& g, engine::Button* b) { g.btn = engine::WeakRef<engine::Button>(b); })
            .Reference(
                "lb_id", &G::lb_id,
                [](G& g, engine::UIText* t) { g.lb_id = engine::WeakRef<engine::UIText>(t); })
            .Reference("img_block", &G::img_block, setImage(&G::img_block))
            .Reference("bgImg", &G::bgImg, setImage(&G::bgImg))
            .Reference("finishImg", &G::finishImg, setImage(&G::finishImg))
            .Reference("progressImg", &G::progressImg, setImage(&G::progressImg))
            .Reference("tweenImg", &G::tweenImg, setImage(&G::tweenImg))
            .Reference("progressImgWhite", &G::progressImgWhite, setImage(&G::progressImgWhite))
            .Reference("progressImgSmall", &G::progressImgSmall, setImage(&G::progressImgSmall))
            .AlsoCopy([](const G& from, G& to) {
                // Effect tuning is copied along with the references. Progress, flags and the
                // original size are not listed; a clone records its size in its own Awake.
                to._targetScale = from._targetScale;
                to._effectTime = from._effectTime;
            });
    return fields;
}

engine::Component* GameScrollViewItem::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Game::UI
