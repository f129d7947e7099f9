/*
 * Builds tweens from getter and setter closures and keeps the live ones in one process-wide list
 * that advances after each application update. A factory makes a tween, links it to its owner and
 * registers it, and the first registration also hooks the list to the update event. Registering,
 * advancing, counting and killing by object first compare scene generations, so leftovers of an
 * earlier scene are gone before the list is used. Advancing and killing work on a snapshot,
 * because callbacks may register or kill tweens meanwhile. Paths, punches and shakes instead hand
 * over a function that builds their curve from the start value.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Runner {
    std::vector<TweenPtr> tweens;
    // Zero is read as not yet hooked, so Hook relies on Add returning a nonzero id. A zero id
    // would lead to a second subscription, and tweens would advance twice per update.
    HandlerId hook = 0;
    // The scene generation the list belongs to; a mismatch with Scene::Generation() empties the
    // list.
    int generation = -1;
    // While empty, Random01 draws from the generator below.
    std::function<float()> random;
    std::mt19937 engine{std::random_device{}()};
};

Runner& R() {
    // Built on first use, so a tween registered during static initialisation still finds the list
    // constructed.
    static Runner r;
    return r;
}

// Tweens of an earlier scene are dropped without their callbacks.
void CheckGeneration() {
    Runner& r = R();
    if (r.generation != Scene::Generation()) {
        // Killed as well as dropped: a caller may still hold the pointer, and clearing the list
        // only releases the runner's own reference.
        for (const TweenPtr& t : r.tweens) {
            t->Kill(false);
        }
        r.tweens.clear();
        r.generation = Scene::Generation();
    }
}

void Hook() {
    Runner& r = R();
    if (r.hook == 0) {
        // The deltas are read when the event fires, not when the hook is made.
        r.hook = Application::onAfterUpdate().Add(
            [] { Tweens::AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
}

// Folds the angle into (-180, 180] so a tween starts from the nearer reading: 350 becomes -10, and
// turning to 0 covers 10 degrees instead of 350. fmod keeps the sign of its input, so both sides
// need the correction: -200 becomes 160.
float NormalizedZ(const Transform* t) {
    float z = t->localEulerAngles().z;
    z = std::fmod(z, 360.0f);
    if (z > 180.0f) {
        z -= 360.0f;
    } else if (z <= -180.0f) {
        z += 360.0f;
    }
    return z;
}

// Reads the current angles on each call, so only z is replaced and x and y keep whatever they hold
// by then.
void SetZ(Transform* t, float z) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalRotation(Quaternion::Euler(e.x, e.y, z));
}

// A swing between -1 and 1 over the progress: `vibrato` half-waves fading to zero, the
// backward half-waves scaled by the elasticity.
float PunchShape(float p, int vibrato, float elasticity) {
    // Beyond 1 the fade would turn negative and flip the swing, so the value rests at zero from
    // there on.
    if (p >= 1.0f) {
        return 0.0f;
    }
    // With vibrato 5 and elasticity 0.5, p = 0.1 gives sin(90°) * 0.9 = 0.9, and p = 0.3 gives
    // sin(270°) * 0.7 * 0.5 = -0.35. A vibrato below 1 counts as 1, a single outward swing.
    const float wave =
        std::sin(p * static_cast<float>(std::max(1, vibrato)) * std::numbers::pi_v<float>);
    const float fade = 1.0f - p;
    return wave >= 0 ? wave * fade : wave * fade * std::clamp(elasticity, 0.0f, 1.0f);
}

}  // namespace

void Tweens::Register(const TweenPtr& tween) {
    if (!tween) {
        return;
    }
    // Must come before the push: otherwise the first check in a new scene would throw the new
    // tween out along with the old ones.
    CheckGeneration();
    Hook();
    R().tweens.push_back(tween);
}

void Tweens::AdvanceAll(float scaledDelta, float unscaledDelta) {
    CheckGeneration();
    Runner& r = R();
    // A snapshot: tweens made by callbacks start with the next advance.
    std::vector<TweenPtr> snapshot = r.tweens;
    for (const TweenPtr& t : snapshot) {
        // A tween killed by an earlier callback in this loop is still in the snapshot, so Advance
        // can be called on an inactive tween.
        t->Advance(scaledDelta, unscaledDelta);
    }
    // A tween placed in a sequence leaves the list here, so that the runner does not also advance
    // it. Until then it stays listed, which is why the other methods test InSequence() too.
    std::erase_if(r.tweens, [](const TweenPtr& t) { return !t->IsActive() || t->InSequence(); });
}

int Tweens::Kill(const Object* object, bool complete) {
    CheckGeneration();
    int killed = 0;
    // Completing a tween may run callbacks that change the list, so the loop walks a copy.
    std::vector<TweenPtr> snapshot = R().tweens;
    for (const TweenPtr& t : snapshot) {
        // Tested at the moment of the visit, so a tween that an earlier kill already ended is not
        // counted.
        if (t->IsActive() && !t->InSequence() && t->IsLinkedTo(object)) {
            t->Kill(complete);
            ++killed;
        }
    }
    std::erase_if(R().tweens, [](const TweenPtr& t) { return !t->IsActive(); });
    return killed;
}

int Tweens::KillAll() {
    Runner& r = R();
    int killed = 0;
    std::vector<TweenPtr> snapshot;
    // The list is emptied before the first kill, so anything registered during the loop lands in
    // the new list and survives.
    snapshot.swap(r.tweens);
    for (const TweenPtr& t : snapshot) {
        // Counted before the kill, which ends the active state. Tweens inside a sequence are
        // killed as well but not counted.
        if (t->IsActive() && !t->InSequence()) {
            ++killed;
        }
        t->Kill(false);
    }
    return killed;
}

// Tests each tween instead of taking the list size, since tweens killed directly stay listed until
// the next erase.
int Tweens::ActiveCount() {
    CheckGeneration();
    return static_cast<int>(
        std::count_if(R().tweens.begin(), R().tweens.end(),
                      [](const TweenPtr& t) { return t->IsActive() && !t->InSequence(); }));
}

void Tweens::SetRandomSource(std::function<float()> random01) {
    R().random = std::move(random01);
}

float Tweens::Random01() {
    Runner& r = R();
    if (r.random) {
        // Holds a custom source to the half-open range: a returned 1.0 becomes the largest float
        // below 1.
        return std::clamp(r.random(), 0.0f, std::nextafter(1.0f, 0.0f));
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(r.engine);
}

std::shared_ptr<ValueTween<float>> Tweens::Float(float from, float to, float duration,
                                                 std::function<void(float)> onValue,
                                                 const Object* owner) {
    // There is no outside value to read, so the getter just repeats `from`. An empty onValue is
    // allowed; the tween then only takes up time.
    auto tween = To<float>([from] { return from; },
                           [onValue](const float& v) {
                               if (onValue) {
                                   onValue(v);
                               }
                           },
                           to, duration, owner);
    tween->From(from);
    return tween;
}

std::shared_ptr<ValueTween<float>> Tweens::Alpha(std::function<Color()> getter,
                                                 std::function<void(const Color&)> setter,
                                                 float alpha, float duration,
                                                 const Object* target) {
    // The setter reads the colour anew at each step, so changes others make to r, g and b during
    // the tween survive. Without a getter the start alpha is 0 and nothing is written.
    return To<float>([getter] { return getter ? getter().a : 0.0f; },
                     [getter, setter](const float& a) {
                         if (getter && setter) {
                             Color c = getter();
                             c.a = a;
                             setter(c);
                         }
                     },
                     alpha, duration, target);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalScale(Transform* target, Vector3 scale,
                                                        float duration) {
    // The closures hold a raw pointer; passing `target` as the link is what bounds the tween to
    // its life. The other transform factories depend on the same link.
    return To<Vector3>([target] { return target->localScale(); },
                       [target](const Vector3& v) { target->SetLocalScale(v); }, scale, duration,
                       target);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalScale(Transform* target, float uniform,
                                                        float duration) {
    return LocalScale(target, Vector3{uniform, uniform, uniform}, duration);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(Transform* target, Vector3 position,
                                                       float duration) {
    return To<Vector3>([target] { return target->localPosition(); },
                       [target](const Vector3& v) { target->SetLocalPosition(v); }, position,
                       duration, target);
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveX(Transform* target, float x, float duration) {
    return To<float>([target] { return target->localPosition().x; },
                     [target](const float& v) {
                         Vector3 p = target->localPosition();
                         p.x = v;
                         target->SetLocalPosition(p);
                     },
                     x, duration, target);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform* target, Vector3 worldPosition,
                                                  float duration) {
    return To<Vector3>([target] { return target->position(); },
                       [target](const Vector3& v) { target->SetPosition(v); }, worldPosition,
                       duration, target);
}

std::shared_ptr<ValueTween<float>> Tweens::LocalRotateZ(Transform* target, float degrees,
                                                        float duration) {
    // Only the start angle is folded, not the goal: from 170 to -170 the value runs back through
    // 0, a turn of 340 degrees and not 20.
    return To<float>([target] { return NormalizedZ(target); },
                     [target](const float& z) { SetZ(target, z); }, degrees, duration, target);
}

std::shared_ptr<ValueTween<float>> Tweens::LocalRotateZBy(Transform* target, float degrees,
                                                          float duration) {
    auto tween = LocalRotateZ(target, degrees, duration);
    // Makes `degrees` an offset from the folded start: an angle of 350 is read as -10, and a turn
    // by 90 ends at 80.
    tween->SetRelative(true);
    return tween;
}

TweenPtr Tweens::LocalPath(Transform* target, std::vector<Vector3> waypoints, float duration) {
    // The start position arrives as an argument, so the path is measured only when CurveTween
    // supplies it.
    auto prepare = [waypoints = std::move(waypoints)](const Vector3& start) {
        constexpr int kSamples = 10;
        std::vector<Vector3> corners;
        corners.push_back(start);
        for (const Vector3& w : waypoints) {
            // Skips a waypoint equal to the one before it, or to the start, which would add a
            // segment of no length. A path may still return to an earlier point.
            if (!(w == corners.back())) {
                corners.push_back(w);
            }
        }
        // Sampled points along the path and the length run up to each.
        std::vector<Vector3> points{start};
        std::vector<float> lengths{0.0f};
        for (size_t s = 1; s < corners.size(); ++s) {
            for (int i = 1; i <= kSamples; ++i) {
                Vector3 p =
                    Vector3::Lerp(corners[s - 1], corners[s], static_cast<float>(i) / kSamples);
                // The distance is taken before p is pushed; the other way round, points.back()
                // would be p itself and each length zero.
                lengths.push_back(lengths.back() + Vector3::Distance(points.back(), p));
                points.push_back(p);
            }
        }
        return CurveTween<Vector3>::Curve([points, lengths](float progress) {
            const float total = lengths.back();
            // With no waypoints, or only ones equal to the start, there is a single point and no
            // length to divide by.
            if (points.size() < 2 || total <= 0) {
                return points.back();
            }
            const float want = std::clamp(progress, 0.0f, 1.0f) * total;
            // For one segment of length 10 the samples lie 1 apart. Progress 0.25 wants 2.5, the
            // search finds length 3 at index 3, and f = 0.5 lies halfway between points 2 and 3.
            // Progress 0 finds index 0, so the index is raised to 1 to have a point before it.
            auto it = std::lower_bound(lengths.begin(), lengths.end(), want);
            size_t i = std::max<size_t>(1, static_cast<size_t>(it - lengths.begin()));
            i = std::min(i, points.size() - 1);
            const float span = lengths[i] - lengths[i - 1];
            const float f = span > 0 ? (want - lengths[i - 1]) / span : 1.0f;
            return Vector3::Lerp(points[i - 1], points[i], f);
        });
    };
    auto tween = std::make_shared<CurveTween<Vector3>>(
        [target] { return target->localPosition(); },
        [target](const Vector3& v) { target->SetLocalPosition(v); }, std::move(prepare), duration);
    tween->Link(target);
    Register(tween);
    return tween;
}

TweenPtr Tweens::Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       Vector3 punch, float duration, int vibrato, float elasticity,
                       const Object* target) {
    auto prepare = [punch, vibrato, elasticity](const Vector3& start) {
        // The offset is added to the captured start, not to the current value, so steps do not
        // accumulate and the end lands on the start.
        return CurveTween<Vector3>::Curve(
            [=](float p) { return start + punch * PunchShape(p, vibrato, elasticity); });
    };
    auto tween = std::make_shared<CurveTween<Vector3>>(std::move(getter), std::move(setter),
                                                       std::move(prepare), duration);
    tween->Link(target);
    Register(tween);
    return tween;
}

TweenPtr Tweens::PunchPosition(Transform* target, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    return Punch([target] { return target->localPosition(); },
                 [target](const Vector3& v) { target->SetLocalPosition(v); }, punch, duration,
                 vibrato, elasticity, target);
}

TweenPtr Tweens::PunchRotation(Transform* target, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    // Whole Euler triples are written from the captured start, so x and y changes made by others
    // meanwhile are overwritten, unlike with SetZ.
    return Punch([target] { return target->localEulerAngles(); },
                 [target](const Vector3& v) { target->SetLocalEulerAngles(v); }, punch, duration,
                 vibrato, elasticity, target);
}

TweenPtr Tweens::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    return Punch([target] { return target->localScale(); },
                 [target](const Vector3& v) { target->SetLocalScale(v); }, punch, duration, vibrato,
                 elasticity, target);
}

TweenPtr Tweens::Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       float duration, Vector3 strength, int vibrato, float randomness,
                       const Object* target) {
    // Vibrato 10 over 0.5 seconds gives 5 steps. The minimum of 2 leaves at least one step point
    // between the two resting ends.
    const int steps = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    auto prepare = [strength, steps, randomness](const Vector3& start) {
        // Offsets at the step points: zero at both ends, fading in between.
        std::vector<Vector3> offsets{Vector3{}};
        float angle = Random01() * 360.0f;
        const float spread = std::clamp(randomness, 0.0f, 180.0f);
        for (int k = 1; k < steps; ++k) {
            if (k > 1) {
                // A half turn plus or minus the spread: with 90 the turn lies between 90 and 270
                // degrees, with 0 it exactly reverses direction.
                angle += 180.0f + (Random01() * 2.0f - 1.0f) * spread;
            }
            // With 5 steps the offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
            const float fade = 1.0f - static_cast<float>(k) / steps;
            const float rad = angle * std::numbers::pi_v<float> / 180.0f;
            offsets.push_back(Vector3{strength.x * std::cos(rad), strength.y * std::sin(rad),
                                      strength.z * std::cos(rad)} *
                              fade);
        }
        // Brings the list to steps + 1 entries, which the lookup of offsets[i + 1] needs.
        offsets.push_back(Vector3{});
        return CurveTween<Vector3>::Curve([start, offsets, steps](float p) {
            const float at = std::clamp(p, 0.0f, 1.0f) * steps;
            // At p = 1, `at` equals steps; capping i keeps i + 1 on the final zero offset, so the
            // shake ends on its start.
            const int i = std::min(steps - 1, static_cast<int>(at));
            return start + Vector3::Lerp(offsets[i], offsets[i + 1], at - static_cast<float>(i));
        });
    };
    auto tween = std::make_shared<CurveTween<Vector3>>(std::move(getter), std::move(setter),
                                                       std::move(prepare), duration);
    tween->SetEase(Ease::Linear);
    tween->Link(target);
    Register(tween);
    return tween;
}

TweenPtr Tweens::ShakeRotation(Transform* target, float duration, float strength, int vibrato,
                               float randomness) {
    return ShakeRotation(target, duration, Vector3{0, 0, strength}, vibrato, randomness);
}

TweenPtr Tweens::ShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato,
                               float randomness) {
    return Shake([target] { return target->localEulerAngles(); },
                 [target](const Vector3& v) { target->SetLocalEulerAngles(v); }, duration, strength,
                 vibrato, randomness, target);
}

TweenPtr Tweens::ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato,
                               float randomness) {
    return Shake([target] { return target->localPosition(); },
                 [target](const Vector3& v) { target->SetLocalPosition(v); }, duration, strength,
                 vibrato, randomness, target);
}

SequencePtr Tweens::NewSequence(const Object* owner) {
    auto seq = std::make_shared<Sequence>();
    seq->Link(owner);
    // Registered at once as a top-level tween, so the runner drives the sequence and callers need
    // not start it.
    Register(seq);
    return seq;
}

}  // namespace engine
