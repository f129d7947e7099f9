/*
 * Builds short timed animations for interface objects: popups, screen slides, scale and rotation
 * accents, curved hops and bursts of temporary token images. A sequence builder gets its sequence
 * from NewSequence, which binds it to an owner and registers the completion, then inserts tweens
 * at absolute times and returns it to the caller. Popup, slide and token builders first pass
 * through FinishedWithout, so their completion still runs when there is nothing to animate; the
 * emphasis and hop builders return null without running it. Nothing is remembered between calls: a
 * builder that returns to a rest scale reads it from the object on entry.
 */
#include "ui/framework/UITweenHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "runtime/MethodExtensions.h"
#include "ui/framework/UIManager.h"

namespace Game::UI {
namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// The alpha of a graphic's own colour (the mask's veil, a token's fade).
engine::TweenPtr GraphicAlpha(engine::Graphic* g, float alpha, float duration) {
    return Tweens::Alpha([g] { return g->color(); },
                         [g](const engine::Color& c) { g->SetColor(c); }, alpha, duration, g);
}

engine::TweenPtr GroupAlpha(engine::CanvasGroup* group, float alpha, float duration) {
    return Tweens::To<float>([group] { return group->alpha(); },
                             [group](const float& a) { group->SetAlpha(a); }, alpha, duration,
                             group);
}

void SetGraphicAlpha(engine::Graphic* g, float alpha) {
    MethodExtensions::SetAlpha(g, alpha);
}

// Adds a fixed 0.1, not a percentage: a rest scale of 1 peaks at 1.1, a rest scale of 2 at 2.1. z
// is left alone.
Vector3 Overshoot(Vector3 s) {
    return {s.x + 0.1f, s.y + 0.1f, s.z};
}

// A sequence that moves `owner`, dies with it and calls `done` at its end.
engine::SequencePtr NewSequence(const engine::Object* owner, UITweenHelper::Callback done) {
    engine::SequencePtr seq = Tweens::NewSequence(owner);
    // Calling an empty std::function throws, so only a filled one is registered.
    if (done) {
        seq->OnComplete(std::move(done));
    }
    return seq;
}

// Without anything to move the animation is over before it starts: its completion runs now.
bool FinishedWithout(const void* target, const UITweenHelper::Callback& done) {
    // done is taken by reference and stays intact on the false path, because callers move it into
    // their sequence afterwards.
    if (target != nullptr) {
        return false;
    }
    if (done) {
        done();
    }
    return true;
}

}  // namespace

// ---- popups ---------------------------------------------------------------------------

engine::SequencePtr UITweenHelper::PopupOpen(engine::GameObject* content, engine::Graphic* mask,
                                             float maskAlpha, Callback completion) {
    // A null result means the completion has already run, so callers must test the result before
    // chaining on it.
    if (FinishedWithout(content, completion)) {
        return nullptr;
    }
    engine::Transform* t = content->transform();
    t->SetLocalScale({0.7f, 0.7f, 0.7f});
    engine::SequencePtr seq = NewSequence(content, std::move(completion));
    auto scale = Tweens::LocalScale(t, 1.0f, 0.25f);
    scale->SetEase(Ease::OutBack);
    seq->Insert(0, scale);
    if (auto* group = content->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0);
        auto fade = GroupAlpha(group, 1.0f, 0.21f);
        fade->SetEase(Ease::OutCubic);
        seq->Insert(0, fade);
    }
    if (mask != nullptr) {
        SetGraphicAlpha(mask, 0);
        auto veil = GraphicAlpha(mask, maskAlpha, 0.21f);
        veil->SetEase(Ease::OutCubic);
        seq->Insert(0, veil);
    }
    seq->SetIgnoreTimeScale(true);
    return seq;
}

engine::SequencePtr UITweenHelper::PopupOpen(engine::GameObject* content, Callback completion) {
    // With a null mask the alpha is never read; the constant only fills the parameter.
    return PopupOpen(content, nullptr, kPopupMaskAlpha, std::move(completion));
}

engine::SequencePtr UITweenHelper::PopupClose(engine::GameObject* content, engine::Graphic* mask,
                                              Callback completion) {
    if (FinishedWithout(content, completion)) {
        return nullptr;
    }
    engine::Transform* t = content->transform();
    // PopupOpen ends at scale 1, so the reset uses 1 and not the scale found on entry. It runs
    // before the completion, which therefore sees the content at full size. The content stays
    // active and a group on it stays at alpha 0 until PopupOpen raises it again.
    engine::SequencePtr seq = NewSequence(content, [t, completion = std::move(completion)] {
        t->SetLocalScale({1, 1, 1});
        if (completion) {
            completion();
        }
    });
    auto scale = Tweens::LocalScale(t, 0.85f, 0.25f);
    scale->SetEase(Ease::InBack);
    seq->Insert(0, scale);
    if (auto* group = content->GetComponent<engine::CanvasGroup>()) {
        auto fade = GroupAlpha(group, 0.0f, 0.17f);
        fade->SetEase(Ease::InCubic);
        // 0.08 + 0.17 = 0.25, so the fades end together with the shrink.
        seq->Insert(0.08f, fade);
    }
    if (mask != nullptr) {
        auto veil = GraphicAlpha(mask, 0.0f, 0.17f);
        veil->SetEase(Ease::InCubic);
        seq->Insert(0.08f, veil);
    }
    seq->SetIgnoreTimeScale(true);
    return seq;
}

engine::SequencePtr UITweenHelper::PopupClose(engine::GameObject* content, Callback completion) {
    return PopupClose(content, nullptr, std::move(completion));
}

engine::SequencePtr UITweenHelper::PopupOpen2(engine::GameObject* content, engine::Graphic* mask,
                                              Callback completion) {
    if (FinishedWithout(content, completion)) {
        return nullptr;
    }
    content->SetActive(true);
    engine::Transform* t = content->transform();
    // Read before the scale is overwritten below. The content must be at its rest scale on entry,
    // since whatever is found here is what it settles on: (1, 1, 1) grows to (1.1, 1.1, 1) and
    // comes back.
    const Vector3 rest = t->localScale();
    const Vector3 over = Overshoot(rest);
    t->SetLocalScale({0, 0, 1});
    engine::SequencePtr seq = NewSequence(content, std::move(completion));
    auto grow = Tweens::LocalScale(t, over, 0.25f);
    grow->From({0, 0, 1});
    seq->Insert(0, grow);
    auto settle = Tweens::LocalScale(t, rest, 0.05f);
    // The start is stated because the object's scale is still (0, 0, 1) while this tween is being
    // built.
    settle->From(over);
    seq->Insert(0.25f, settle);
    if (mask != nullptr) {
        SetGraphicAlpha(mask, 0);
        // The veil's depth is fixed here; the window's own mask alpha is not used.
        seq->Insert(0, GraphicAlpha(mask, kPopupMaskAlpha, 0.3f));
    }
    seq->SetIgnoreTimeScale(true);
    return seq;
}

engine::SequencePtr UITweenHelper::PopupOpen2(engine::GameObject* content, Callback completion) {
    return PopupOpen2(content, nullptr, std::move(completion));
}

engine::SequencePtr UITweenHelper::PopupClose2(engine::GameObject* content, engine::Graphic* mask,
                                               Callback completion) {
    if (FinishedWithout(content, completion)) {
        return nullptr;
    }
    engine::Transform* t = content->transform();
    const Vector3 rest = t->localScale();
    const Vector3 over = Overshoot(rest);
    // Back at the rest scale once hidden, so the next PopupOpen2 starts from the same size.
    engine::SequencePtr seq =
        NewSequence(content, [content, t, rest, completion = std::move(completion)] {
            // Deactivated first, so the content is already hidden when it regains full scale; the
            // completion sees both changes done.
            content->SetActive(false);
            t->SetLocalScale(rest);
            if (completion) {
                completion();
            }
        });
    auto swell = Tweens::LocalScale(t, over, 0.05f);
    swell->From(rest);
    seq->Insert(0, swell);
    seq->Insert(0.05f, Tweens::LocalScale(t, Vector3{0, 0, 1}, 0.25f));
    if (mask != nullptr) {
        seq->Insert(0.08f, GraphicAlpha(mask, 0.0f, 0.22f));
    }
    seq->SetIgnoreTimeScale(true);
    return seq;
}

engine::SequencePtr UITweenHelper::PopupClose2(engine::GameObject* content, Callback completion) {
    return PopupClose2(content, nullptr, std::move(completion));
}

// ---- screen slides --------------------------------------------------------------------

float UITweenHelper::SlideWidth(engine::Transform* target) {
    if (UIManager* manager = UIManager::InstanceNotAutoCreate()) {
        return manager->GetCanvasActiveSize().x;
    }
    engine::Canvas* canvas =
        target != nullptr ? target->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (canvas != nullptr && canvas->rootCanvas() != nullptr) {
        engine::Canvas* root = canvas->rootCanvas();
        // pixelRect is in screen pixels but local positions are in canvas units: 1080 pixels at a
        // scale factor of 2 give 540. The fallback below has no canvas to scale by and returns
        // plain pixels.
        return root->pixelRect().width / root->scaleFactor();
    }
    return static_cast<float>(engine::Application::screenWidth());
}

engine::TweenPtr UITweenHelper::ScreenRightToCenter(engine::Transform* target, Callback onFinish) {
    if (FinishedWithout(target, onFinish)) {
        return nullptr;
    }
    // Whatever x the target had is discarded: it jumps one width to the right and slides to local
    // x 0, which is taken to be its centred position.
    MethodExtensions::SetLocalPositionX(target, SlideWidth(target));
    auto tween = Tweens::LocalMoveX(target, 0.0f, 0.3f);
    if (onFinish) {
        tween->OnComplete(std::move(onFinish));
    }
    return tween;
}

engine::TweenPtr UITweenHelper::ScreenCenterToRight(engine::Transform* target, Callback onFinish) {
    if (FinishedWithout(target, onFinish)) {
        return nullptr;
    }
    MethodExtensions::SetLocalPositionX(target, 0.0f);
    auto tween = Tweens::LocalMoveX(target, SlideWidth(target), 0.3f);
    if (onFinish) {
        tween->OnComplete(std::move(onFinish));
    }
    return tween;
}

// ---- emphasis -------------------------------------------------------------------------

engine::SequencePtr UITweenHelper::DoScaleEffect(engine::Transform* target, float scale,
                                                 Callback onFinish) {
    if (target == nullptr) {
        return nullptr;
    }
    // The scale on entry is both the base and the value returned to, so the target should be at
    // rest. From 1 with a factor of 1.2 it goes to 1.2 and back to 1 in 0.4 s.
    const Vector3 s = target->localScale();
    engine::SequencePtr seq = NewSequence(target, std::move(onFinish));
    seq->Insert(0, Tweens::LocalScale(target, s * scale, 0.2f));
    seq->Insert(0.2f, Tweens::LocalScale(target, s, 0.2f));
    return seq;
}

engine::SequencePtr UITweenHelper::DoPunchScale(engine::RectTransform* target, Callback onFinish) {
    if (target == nullptr) {
        return nullptr;
    }
    struct Step {
        float at, scale, duration;
    };
    // The scale holds between 0.55 and 0.65.
    static constexpr Step kSteps[] = {{0, 1.2f, 0.25f},     {0.25f, 1.1f, 0.15f},
                                      {0.4f, 1.15f, 0.15f}, {0.65f, 1.05f, 0.15f},
                                      {0.8f, 1.1f, 0.15f},  {0.95f, 1.0f, 0.15f}};
    engine::SequencePtr seq = NewSequence(target, std::move(onFinish));
    // These scales are absolute, so the target finishes at 1 whatever scale it had before. The
    // last step starts at 0.95 and takes 0.15, which puts the completion at 1.10 s.
    for (const Step& s : kSteps) {
        seq->Insert(s.at, Tweens::LocalScale(target, s.scale, s.duration));
    }
    return seq;
}

engine::SequencePtr UITweenHelper::DoShake(engine::RectTransform* target, Callback onFinish) {
    if (target == nullptr) {
        return nullptr;
    }
    struct Step {
        float at, degrees, duration;
    };
    // From angle 0, the outer steps turn 20 degrees in 0.1 s and the inner ones 40 degrees in 0.2
    // s, which keeps the average speed even. The last step goes to angle 0, not to the angle found
    // on entry.
    static constexpr Step kSteps[] = {
        {0, 20, 0.1f}, {0.1f, -20, 0.2f}, {0.3f, 20, 0.2f}, {0.5f, -20, 0.2f}, {0.7f, 0, 0.1f}};
    engine::SequencePtr seq = NewSequence(target, std::move(onFinish));
    for (const Step& s : kSteps) {
        seq->Insert(s.at, Tweens::LocalRotateZ(target, s.degrees, s.duration));
    }
    return seq;
}

engine::SequencePtr UITweenHelper::DoRotate(engine::RectTransform* target, Callback onFinish) {
    if (target == nullptr) {
        return nullptr;
    }
    engine::SequencePtr seq = NewSequence(target, std::move(onFinish));
    seq->Insert(0, Tweens::LocalRotateZBy(target, 180, 0.5f));
    seq->Insert(0.5f, Tweens::LocalRotateZBy(target, 360, 0.5f));
    return seq;
}

// ---- path hops ------------------------------------------------------------------------

engine::SequencePtr UITweenHelper::PathPreset(engine::Transform* target, Vector3 targetPos,
                                              Ease ease, int form, Callback onFinish) {
    if (target == nullptr) {
        return nullptr;
    }
    // The curve's constant is 3.14, not pi: the swing ends a hair short of a quarter turn.
    constexpr float kPi = 3.14f;
    const Vector3 p = target->localPosition();
    std::vector<Vector3> path;
    for (int i = 1; i <= 3; ++i) {
        // f takes 0.2, 0.4 and 0.6. There is no point at 0.8, so the last leg covers the whole
        // remaining distance.
        const float f = static_cast<float>(i) / 5.0f;
        // y advances at half the rate of x: from (0, 0) to (100, 100) the points are (20, 10),
        // (40, 20) and (60, 30), and the last leg makes up the missing height.
        if (form == 0) {
            path.push_back(
                {p.x + (targetPos.x - p.x) * f, p.y + (targetPos.y - p.y) * f * 0.5f, p.z});
            continue;
        }
        // The circle is centred on the target's x and the start's y, with the horizontal distance
        // as radius. Form 1 turns up from 180 degrees, the left side, and so suits a target to the
        // right; form 2 turns down from 360 and suits one to the left.
        const float r = std::fabs(targetPos.x - p.x);
        const float degrees = form == 1 ? f * 90.0f + 180.0f : f * -90.0f + 360.0f;
        const float a = degrees / 360.0f * 2.0f * kPi;
        // Successive points are lowered by 10, 20 and 30 units. With a start at (0, 0), target x
        // 100 and form 1, i = 1 gives 198 degrees and a point near (5, -41); i = 3 gives 234
        // degrees and one near (41, -111).
        path.push_back({r * std::cos(a) + targetPos.x, r * std::sin(a) + p.y - 10.0f * i, p.z});
    }
    path.push_back(targetPos);

    const Vector3 s = target->localScale();
    // s was read before this halving, so the tweens below aim at the original scale.
    target->SetLocalScale(s * 0.5f);
    engine::SequencePtr seq = NewSequence(target, std::move(onFinish));
    seq->Insert(0, Tweens::LocalScale(target, s, 0.2f));
    auto move = Tweens::LocalPath(target, std::move(path), 0.8f);
    move->SetEase(ease);
    seq->Insert(0.2f, move);
    // Shrink and fade run from 0.5 to 0.8, inside the move's 0.2 to 1.0. The target arrives at 80
    // percent of its scale, and an image at alpha 0.6, and both stay that way, so a caller that
    // reuses the target has to reset them.
    seq->Insert(0.5f, Tweens::LocalScale(target, s * 0.8f, 0.3f));
    if (auto* image = target->gameObject()->GetComponent<engine::UIImage>()) {
        seq->Insert(0.5f, GraphicAlpha(image, 0.6f, 0.3f));
    }
    return seq;
}

engine::SequencePtr UITweenHelper::DoLocalPathToTargetPos(engine::Transform* target,
                                                          Vector3 targetPos, Ease ease,
                                                          Callback onFinish) {
    return PathPreset(target, targetPos, ease, 0, std::move(onFinish));
}

engine::SequencePtr UITweenHelper::DoLocalPathToTargetPos1(engine::Transform* target,
                                                           Vector3 targetPos, Ease ease,
                                                           Callback onFinish) {
    return PathPreset(target, targetPos, ease, 1, std::move(onFinish));
}

engine::SequencePtr UITweenHelper::DoLocalPathToTargetPos2(engine::Transform* target,
                                                           Vector3 targetPos, Ease ease,
                                                           Callback onFinish) {
    return PathPreset(target, targetPos, ease, 2, std::move(onFinish));
}

// ---- token burst ----------------------------------------------------------------------

engine::SequencePtr UITweenHelper::PlayTokenAniWithVector2(engine::Transform* parent, Vector2 begin,
                                                           Vector2 end,
                                                           const std::string& spriteName, int count,
                                                           Callback onFinish) {
    // A negative count is turned into a null target so both cases leave through one check. A count
    // of 0 passes and is raised to 1 below.
    if (FinishedWithout(count < 0 ? nullptr : parent, onFinish)) {
        return nullptr;
    }
    engine::GameObject* first = engine::GameObject::Create("Token");
    // In the parent's layer, so the camera that draws the parent draws the tokens too.
    first->SetLayer(parent->gameObject()->layer());
    first->AddComponent<engine::RectTransform>();
    auto* image = first->AddComponent<engine::UIImage>();
    MethodExtensions::SetSprite(image, spriteName);
    image->SetNativeSize();

    const int n = std::clamp(count, 1, kMaxTokens);
    std::vector<engine::WeakRef<engine::GameObject>> tokens{
        engine::WeakRef<engine::GameObject>(first)};
    // Clones are taken from the finished first token, so its layer, sprite and size must be set
    // before this loop.
    for (int i = 1; i < n; ++i) {
        tokens.emplace_back(engine::Instantiate(first));
    }
    // Weak references let the cleanup skip a token that was destroyed during the flight. The
    // sequence is bound to the parent, not to any one token.
    engine::SequencePtr seq = NewSequence(parent, [tokens, onFinish = std::move(onFinish)] {
        for (const auto& ref : tokens) {
            if (engine::GameObject* go = ref.Get()) {
                // Detached before Destroy, so the parent no longer holds the token when onFinish
                // runs.
                go->transform()->SetParent(nullptr, false);
                engine::Destroy(go);
            }
        }
        if (onFinish) {
            onFinish();
        }
    });
    for (const auto& ref : tokens) {
        engine::GameObject* go = ref.Get();
        auto* rt = go->GetComponent<engine::RectTransform>();
        // Each axis draws separately, mapping 0..1 to -80..80: a draw of 0.75 gives 0.5 and so 40.
        // The tokens scatter over a square around begin.
        const Vector2 offset{(Tweens::Random01() * 2.0f - 1.0f) * kTokenSpread,
                             (Tweens::Random01() * 2.0f - 1.0f) * kTokenSpread};
        rt->SetParent(parent, false);
        rt->SetLocalScale({1, 1, 1});
        rt->SetAnchoredPosition(begin);
        auto move = [rt](Vector2 to, float duration) {
            return Tweens::To<Vector2>([rt] { return rt->anchoredPosition(); },
                                       [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, to,
                                       duration, rt);
        };
        // The burst ends at 0.2, the tokens hang still until 0.5, then all converge on the same
        // point at 1.0.
        seq->Insert(0, move(begin + offset, 0.2f));
        seq->Insert(0.5f, move(end, 0.5f));
    }
    return seq;
}

engine::SequencePtr UITweenHelper::PlayTokenAniWithVector3(engine::Transform* parent, Vector3 begin,
                                                           Vector3 end,
                                                           const std::string& spriteName, int count,
                                                           Callback onFinish) {
    // The conversion needs the parent, so null is caught here; a negative count is left to the
    // call below. Either way onFinish runs once.
    if (FinishedWithout(parent, onFinish)) {
        return nullptr;
    }
    const Vector3 b = parent->InverseTransformPoint(begin);
    const Vector3 e = parent->InverseTransformPoint(end);
    return PlayTokenAniWithVector2(parent, {b.x, b.y}, {e.x, e.y}, spriteName, count,
                                   std::move(onFinish));
}

}  // namespace Game::UI
