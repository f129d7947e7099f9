#pragma once
// Tweens: a value carried from a start to an end over time with an easing, and sequences of
// tweens laid out on one time line. Create them through engine::Tweens (Tweens.h).
//
// Life of a tween
// - It is created playing. It waits its start delay, then takes its start value (a tween
//   without an explicit start reads its target's value at that moment), plays its loops and
//   completes: OnComplete runs and the tween is killed. A tween kept alive (SetKeepAlive)
//   stays after completion, at its end value, until Restart plays it again from the start
//   values it took the first time, or Kill ends it.
// - Every tween advances at one point of the frame: Application::onAfterUpdate, by the
//   scaled frame time, or by the unscaled one with SetIgnoreTimeScale (so it plays while
//   the time scale is 0). A tween created before that point in a frame advances in it.
// - Loops: a count, or -1 for endless. Restart jumps back to the start for each loop; Yoyo
//   plays every second loop backwards. The easing applies within each loop.
// - Lifetime: Link(object) binds the tween to a host object (its target or its owner). Once
//   any linked object is destroyed the tween is killed at its next touch and none of its
//   callbacks run again; target tweens made by Tweens link their target themselves. Whether
//   the target is active plays no role: tweens keep running on inactive objects.
// - Handles are shared pointers. Controls on a killed tween do nothing; IsActive() tells.
// - Callbacks run inside a catch that logs; a callback may kill or restart its own tween.
//
// Sequences
// - Items are placed on the sequence's time line: Append at its current end, Insert at an
//   absolute time, Join at the start of the item added last, AppendInterval leaves a gap,
//   AppendCallback / InsertCallback call a function when the time line passes its time.
// - An item's span is its delay plus all its loops (an endless item counts one loop). The
//   sequence lasts until its last item ends; an empty sequence completes at its first
//   advance, i.e. in the same frame it was made.
// - A tween put into a sequence is driven by the sequence only: its own time-scale setting
//   is ignored and its own controls do nothing; items take their start values when the
//   time line first reaches them, so an item that follows another on the same value
//   starts where that one ended. Items must be added before the sequence first advances.
// - A sequence runs its time line at an even pace: its own easing is not used (each item has
//   its own). Delay, loops, time-scale setting, keep-alive and the controls work as for a
//   tween.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings; each returns the tween for chaining.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: a count (values below 1 count as 1) or -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetKeepAlive(bool keepAlive = true);
    // Binds the tween's life to the object's (see above). Several links may be added.
    Tween& Link(const Object* object);
    // Runs after every advance, once the new value is set.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Controls.
    void Play();
    void Pause();
    // Plays again from the start (delay included); also revives a completed kept-alive tween.
    void Restart();
    // Jumps to the end (an endless tween to the end of its first loop) and completes.
    void Complete();
    // Ends the tween; with complete = true it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && m_playing && !m_completed; }
    bool IsComplete() const { return m_completed; }
    bool InSequence() const { return m_inSequence; }

    Ease ease() const { return m_ease; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    LoopType loopType() const { return m_loopType; }
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    bool keepAlive() const { return m_keepAlive; }
    // One loop, without the delay.
    virtual float Duration() const { return m_duration; }
    // Delay plus every loop; infinity for endless loops.
    double FullDuration() const;
    // Time since the start, delay included.
    double Elapsed() const { return m_elapsed; }
    bool IsLinkedTo(const Object* object) const;

    // Host side: one advance of a top-level tween by the frame time.
    void Advance(float scaledDelta, float unscaledDelta);

protected:
    explicit Tween(float duration);

    // Takes the start values; runs once, when the tween first leaves its delay.
    virtual void Begin() {}
    // Shows the tween at `local` seconds into loop number `loop` (0 <= local <= Duration()).
    virtual void Apply(float local, int loop) = 0;
    // Shows the start values again and forgets the progress (Restart, sequence loops).
    virtual void Rewind();
    // Progress of `local` within one loop, eased.
    float EasedProgress(float local) const;
    bool begun() const { return m_begun; }
    void SetDurationInternal(float duration) { m_duration = duration; }

    // Runs a callback unless a linked object is gone; false once the tween is dead.
    bool Call(const std::function<void()>& callback, const char* what);
    bool LinksAlive() const;

private:
    friend class Sequence;

    double LoopsDuration() const;
    // Moves to `time` seconds since the start (delay included). True when this move
    // reached the end of the last loop for the first time.
    bool Drive(double time);
    void Finish();
    void KillQuietly() { m_killed = true; }

    float m_duration;
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = kDefaultEase;
    bool m_ignoreTimeScale = false;
    bool m_keepAlive = false;

    bool m_playing = true;
    bool m_completed = false;
    bool m_killed = false;
    bool m_begun = false;
    bool m_endReached = false;
    bool m_inSequence = false;
    double m_elapsed = 0;

    struct LinkEntry {
        const Object* object;
        std::shared_ptr<LifeToken> life;
    };
    std::vector<LinkEntry> m_links;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

// Interpolation of the value types a tween can carry. The progress may leave [0, 1]
// (back easings); rotations take the shorter way.
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    return a + (b + a * -1.0f) * t;
}
Quaternion TweenLerp(Quaternion a, Quaternion b, float t);

inline float TweenAdd(float a, float b) {
    return a + b;
}
inline Vector2 TweenAdd(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 TweenAdd(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return a + b;
}
inline Quaternion TweenAdd(Quaternion a, Quaternion b) {
    return b * a;
}

// A value of type T (float, Vector2, Vector3, Color, Quaternion) read and written through a
// getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    // Starts from this value instead of the one read when the tween begins.
    ValueTween& From(T start) {
        m_start = start;
        m_hasFrom = true;
        return *this;
    }
    // The end value is an offset added to the start value (for rotation: applied after it).
    ValueTween& SetRelative(bool relative = true) {
        m_relative = relative;
        return *this;
    }
    T startValue() const { return m_start; }
    T endValue() const { return m_relative && begun() ? m_absoluteEnd : m_end; }

protected:
    void Begin() override {
        if (!m_hasFrom && m_getter) {
            m_start = m_getter();
        }
        m_absoluteEnd = m_relative ? TweenAdd(m_start, m_end) : m_end;
    }
    void Apply(float local, int) override {
        if (m_setter) {
            m_setter(TweenLerp(m_start, m_absoluteEnd, EasedProgress(local)));
        }
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_end;
    T m_start{};
    T m_absoluteEnd{};
    bool m_hasFrom = false;
    bool m_relative = false;
};

// A value that follows a curve around its start value (punch, shake, path): when the tween
// begins, `prepare` receives the start value and returns the curve over the eased progress.
template <class T>
class CurveTween : public Tween {
public:
    using Curve = std::function<T(float progress)>;
    using Prepare = std::function<Curve(const T& start)>;

    CurveTween(std::function<T()> getter, std::function<void(const T&)> setter, Prepare prepare,
               float duration)
        : Tween(duration),
          m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_prepare(std::move(prepare)) {}

protected:
    void Begin() override {
        T start = m_getter ? m_getter() : T{};
        m_curve = m_prepare ? m_prepare(start) : Curve{};
    }
    void Apply(float local, int) override {
        if (m_curve && m_setter) {
            m_setter(m_curve(EasedProgress(local)));
        }
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    Prepare m_prepare;
    Curve m_curve;
};

class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    // Each returns the sequence; a missing tween, one already begun or already in a sequence,
    // or any add after the sequence began is refused with an error line.
    Sequence& Append(const TweenPtr& tween);
    Sequence& Insert(float time, const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The end of the last item.
    float Duration() const override;
    bool empty() const { return m_items.empty(); }

protected:
    void Apply(float local, int loop) override;
    void Rewind() override;

private:
    struct Item {
        float start = 0;
        TweenPtr tween;                  // none for a callback
        std::function<void()> callback;  // none for a tween
        size_t order = 0;
    };
    bool CanAdd(const TweenPtr* tween, const char* what) const;
    void AddItem(Item item, float end);
    void Forward(float t);
    void Backward(float t);

    std::vector<Item> m_items;  // sorted by start, then by order of adding
    float m_end = 0;
    float m_lastStart = 0;
    float m_lastLocal = -1;
    int m_lastLoop = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
