#pragma once
// Making tweens, and the one place they advance (see Tween.h for their behaviour).
//
//   auto t = engine::Tweens::LocalScale(content->transform(), 1.0f, 0.25f);
//   t->SetEase(engine::Ease::OutBack).OnComplete([] { ... });
//   auto seq = engine::Tweens::NewSequence(window);     // dies with `window`
//   seq->Insert(0, t).AppendCallback([] { ... });
//   seq->SetIgnoreTimeScale();
//
// Every factory registers the tween with the runner, which advances all top-level tweens in
// Application::onAfterUpdate, in the order they were made. Tweens made for a target link it
// (the tween dies with it); `To` takes the object whose life bounds the getter and setter,
// which is how values of other components (rectangle sizes, anchored positions, colours,
// alphas) are tweened:
//
//   engine::Tweens::To<engine::Vector2>([rt] { return rt->anchoredPosition(); },
//                                       [rt](const engine::Vector2& v) {
//                                       rt->SetAnchoredPosition(v); }, end, 0.3f, rt);
//
// A fresh scene (Scene::Reset, as tests do) kills every tween of the old one quietly.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // A value read and written through a getter and a setter. `target`, when given, bounds
    // the tween's life (the getter and setter may then use it freely).
    template <class T, class G, class S>
    static std::shared_ptr<ValueTween<T>> To(G getter, S setter, T end, float duration,
                                             const Object* target = nullptr) {
        auto tween =
            std::make_shared<ValueTween<T>>(typename ValueTween<T>::Getter(getter),
                                            typename ValueTween<T>::Setter(setter), end, duration);
        tween->Link(target);
        Register(tween);
        return tween;
    }

    // A plain number from `from` to `to`; onValue receives every new value.
    static std::shared_ptr<ValueTween<float>> Float(float from, float to, float duration,
                                                    std::function<void(float)> onValue,
                                                    const Object* owner = nullptr);
    // Only the alpha of a colour read and written through a getter and a setter.
    static std::shared_ptr<ValueTween<float>> Alpha(std::function<Color()> getter,
                                                    std::function<void(const Color&)> setter,
                                                    float alpha, float duration,
                                                    const Object* target = nullptr);

    // Transform targets (local values unless named otherwise).
    static std::shared_ptr<ValueTween<Vector3>> LocalScale(Transform* target, Vector3 scale,
                                                           float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalScale(Transform* target, float uniform,
                                                           float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* target, Vector3 position,
                                                          float duration);
    // Local x only; y and z are left as they are at every step.
    static std::shared_ptr<ValueTween<float>> LocalMoveX(Transform* target, float x,
                                                         float duration);
    static std::shared_ptr<ValueTween<Vector3>> Move(Transform* target, Vector3 worldPosition,
                                                     float duration);
    // Rotation about z to an absolute angle in degrees, from the current angle read in
    // (-180, 180]; x and y rotation are kept.
    static std::shared_ptr<ValueTween<float>> LocalRotateZ(Transform* target, float degrees,
                                                           float duration);
    // Rotation about z by `degrees` added to the current angle; may go beyond 360.
    static std::shared_ptr<ValueTween<float>> LocalRotateZBy(Transform* target, float degrees,
                                                             float duration);
    // From the current local position through `waypoints` along straight segments, at even
    // speed over the path's length measured with 10 samples per segment.
    static TweenPtr LocalPath(Transform* target, std::vector<Vector3> waypoints, float duration);

    // Punch: the value swings out along `punch` and back around its start, `vibrato` swings
    // in all, fading to rest at the start; `elasticity` (0..1) is how far each swing goes
    // past the start on the way back, as a share of the outward swing.
    static TweenPtr Punch(std::function<Vector3()> getter,
                          std::function<void(const Vector3&)> setter, Vector3 punch, float duration,
                          int vibrato = 5, float elasticity = 0.5f, const Object* target = nullptr);
    static TweenPtr PunchPosition(Transform* target, Vector3 punch, float duration, int vibrato = 5,
                                  float elasticity = 0.5f);
    // `punch` in Euler degrees.
    static TweenPtr PunchRotation(Transform* target, Vector3 punch, float duration, int vibrato = 5,
                                  float elasticity = 0.5f);
    static TweenPtr PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 5,
                               float elasticity = 0.5f);

    // Shake: the value jumps between random offsets around its start, about `vibrato` per
    // second of duration (at least two), each step turning roughly back on the previous one
    // (up to `randomness` degrees off), with offsets fading linearly to zero at the end.
    // Per axis, the offset is strength.x * cos(a), strength.y * sin(a), strength.z * cos(a)
    // for the step's random angle a. Draws come from the random source (SetRandomSource).
    // Shakes start with Linear easing (even steps); SetEase changes it.
    static TweenPtr Shake(std::function<Vector3()> getter,
                          std::function<void(const Vector3&)> setter, float duration,
                          Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                          const Object* target = nullptr);
    // Local Euler angles; a plain number shakes about z only (interface elements).
    static TweenPtr ShakeRotation(Transform* target, float duration, float strength = 45.0f,
                                  int vibrato = 10, float randomness = 90.0f);
    static TweenPtr ShakeRotation(Transform* target, float duration, Vector3 strength,
                                  int vibrato = 10, float randomness = 90.0f);
    static TweenPtr ShakePosition(Transform* target, float duration, Vector3 strength,
                                  int vibrato = 10, float randomness = 90.0f);

    // A sequence; `owner`, when given, bounds its life.
    static SequencePtr NewSequence(const Object* owner = nullptr);

    // Kills every top-level tween linked to `object`; with complete, each first completes.
    // Returns how many were killed.
    static int Kill(const Object* object, bool complete = false);
    // Kills every tween without completing it.
    static int KillAll();
    // Top-level tweens not yet killed (kept-alive completed ones included).
    static int ActiveCount();

    // Random numbers in [0, 1) for shakes; none restores the default generator.
    static void SetRandomSource(std::function<float()> random01);
    static float Random01();

    // Host side: adds a tween to the runner (done by every factory).
    static void Register(const TweenPtr& tween);
    // Host side: one advance of every tween (hooked to Application::onAfterUpdate).
    static void AdvanceAll(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
