/*
 * Moves tweens along their time line and runs sequences of them. A frame advance adds to the
 * elapsed time and hands the total to Drive, which waits out the delay, takes the start values
 * once, works out loop and local time and has the subclass show them; reaching the end leads to
 * Finish and the completion callback. A sequence is itself a tween whose Apply drives its items
 * through the same Drive, so sequences can nest. Its items must be added before it begins.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Spherical interpolation: the weights come from the angle between a and b, so the turn has an
// even speed.
Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping b changes the path but not the end.
    if (dot < 0) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // For nearly equal rotations sin(angle) is close to 0 and the division would be unstable, so
    // the linear weights stay; the normalising below corrects their length.
    if (dot < 0.9995f) {
        const float angle = std::acos(std::clamp(dot, -1.0f, 1.0f));
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (len > 0) {
        r = {r.x / len, r.y / len, r.z / len, r.w / len};
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// Tween

Tween::Tween(float duration) : m_duration(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // 0 becomes 1 and -5 becomes -1, so elsewhere a negative count means endless and a positive
    // one is a real count.
    m_loops = loops < 0 ? -1 : std::max(1, loops);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    m_ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetKeepAlive(bool keepAlive) {
    m_keepAlive = keepAlive;
    return *this;
}

Tween& Tween::Link(const Object* object) {
    if (object) {
        // The shared life token tells later whether the object is gone; the raw pointer is only
        // compared, not followed.
        m_links.push_back({object, object->Life()});
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

// True for a tween without links, which therefore lives until it completes or is killed.
bool Tween::LinksAlive() const {
    return std::all_of(m_links.begin(), m_links.end(),
                       [](const LinkEntry& l) { return l.life && l.life->alive; });
}

bool Tween::IsLinkedTo(const Object* object) const {
    return object && std::any_of(m_links.begin(), m_links.end(),
                                 [object](const LinkEntry& l) { return l.object == object; });
}

double Tween::LoopsDuration() const {
    if (m_loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(Duration()) * m_loops;
}

double Tween::FullDuration() const {
    return m_delay + LoopsDuration();
}

float Tween::EasedProgress(float local) const {
    const float d = Duration();
    // A zero duration counts as finished, which also avoids dividing by 0.
    return EaseValue(m_ease, d > 0 ? local / d : 1.0f);
}

bool Tween::Call(const std::function<void()>& callback, const char* what) {
    if (m_killed) {
        return false;
    }
    if (!LinksAlive()) {
        KillQuietly();
        return false;
    }
    if (!callback) {
        return true;
    }
    // The callback may drop the last outside handle; keep the tween until it returns.
    auto self = weak_from_this().lock();
    // A throwing callback is logged and the tween carries on; only a kill makes the result false.
    try {
        callback();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween: ") + what + " callback failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string("Tween: ") + what + " callback failed: unknown exception");
    }
    return !m_killed;
}

// Works from an absolute time, not a step. With delay 1, duration 2 and 3 loops, time 4.5 gives
// pos 3.5, loop 1 and local 1.5; under Yoyo that odd loop runs backwards, so local becomes 0.5.
bool Tween::Drive(double time) {
    if (m_killed) {
        return false;
    }
    if (!LinksAlive()) {
        KillQuietly();
        return false;
    }
    if (!m_begun) {
        // Applies only before the first start. After Restart m_begun is still true, so during the
        // delay pos is held at 0 and the tween is applied there.
        if (time < m_delay) {
            return false;
        }
        m_begun = true;
        Begin();
    }
    const double total = LoopsDuration();
    const double pos = std::clamp(time - m_delay, 0.0, total);
    const float d = Duration();
    int loop = 0;
    float local = d;
    if (d > 0) {
        const double fullLoops = std::floor(pos / d);
        // The cap keeps an endless tween's loop count within int; local uses the uncapped count.
        loop = static_cast<int>(std::min(fullLoops, 1e9));
        local = static_cast<float>(pos - fullLoops * d);
        // At the exact end pos / d equals the loop count: 3 loops of 2 seconds give loop 3, local
        // 0. This shows the end of loop 2 instead of a fourth start.
        if (m_loops > 0 && loop >= m_loops) {
            loop = m_loops - 1;
            local = d;
        }
        if (m_loopType == LoopType::Yoyo && loop % 2 == 1) {
            local = d - local;
        }
    } else {
        loop = std::max(0, m_loops - 1);
    }
    Apply(local, loop);
    if (!Call(m_onUpdate, "update")) {
        return false;
    }
    const bool atEnd = m_loops > 0 && pos >= total;
    // Reports the end once; later calls at or past it return false until the flag is cleared.
    const bool reached = atEnd && !m_endReached;
    m_endReached = atEnd;
    return reached;
}

void Tween::Rewind() {
    // Before Begin there are no start values, and applying would write defaults to the target.
    if (m_begun && !m_killed && LinksAlive()) {
        Apply(0, 0);
    }
    m_endReached = false;
}

void Tween::Finish() {
    // Set before the callback so that a Restart inside it can clear it, which the check below then
    // sees.
    m_completed = true;
    if (!Call(m_onComplete, "completion")) {
        return;
    }
    // The completion may have restarted the tween.
    if (m_completed && !m_keepAlive) {
        m_killed = true;
    }
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (m_killed || m_inSequence) {
        return;
    }
    // Checked before the playing test, so a paused tween also ends once its object is gone.
    if (!LinksAlive()) {
        KillQuietly();
        return;
    }
    if (!m_playing || m_completed) {
        return;
    }
    m_elapsed += m_ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (Drive(m_elapsed)) {
        Finish();
    }
}

void Tween::Play() {
    if (!m_inSequence) {
        m_playing = true;
    }
}

void Tween::Pause() {
    if (!m_inSequence) {
        m_playing = false;
    }
}

void Tween::Restart() {
    if (m_killed || m_inSequence) {
        return;
    }
    if (!LinksAlive()) {
        KillQuietly();
        return;
    }
    Rewind();
    m_elapsed = 0;
    m_completed = false;
    m_playing = true;
}

void Tween::Complete() {
    if (m_killed || m_completed || m_inSequence) {
        return;
    }
    if (!LinksAlive()) {
        KillQuietly();
        return;
    }
    // With delay 1, duration 2 and 3 loops this is 7; an endless tween uses one loop, so 3. The
    // max below keeps time from moving back when an endless tween is already further on.
    const double end = m_delay + (m_loops > 0 ? LoopsDuration() : Duration());
    m_elapsed = std::max(m_elapsed, end);
    if (m_loops > 0) {
        Drive(m_elapsed);
    } else {
        // Endless: show the end of the current loop's forward pass.
        if (!m_begun) {
            m_begun = true;
            Begin();
        }
        Apply(Duration(), 0);
    }
    if (!m_killed) {
        Finish();
    }
}

void Tween::Kill(bool complete) {
    if (m_killed || m_inSequence) {
        return;
    }
    if (complete && !m_completed) {
        const bool keep = m_keepAlive;
        m_keepAlive = true;  // Finish must not kill before we are done here
        Complete();
        m_keepAlive = keep;
    }
    // Set even if the completion callback restarted the tween, so Kill always ends it.
    m_killed = true;
}

// ---------------------------------------------------------------------------------------
// Sequence

bool Sequence::CanAdd(const TweenPtr* tween, const char* what) const {
    if (IsActive() && !begun()) {
        if (!tween) {
            return true;
        }
        if (!*tween) {
            Log::Error(std::string("Sequence: ") + what + " of a missing tween refused");
            return false;
        }
        if ((*tween)->m_inSequence || (*tween)->m_begun || tween->get() == this) {
            Log::Error(std::string("Sequence: ") + what +
                       " refused: the tween already began or belongs to a sequence");
            return false;
        }
        return true;
    }
    Log::Error(std::string("Sequence: ") + what +
               " refused: the sequence already began or was killed");
    return false;
}

void Sequence::AddItem(Item item, float end) {
    item.order = m_items.size();
    m_lastStart = item.start;
    if (item.tween) {
        item.tween->m_inSequence = true;
        if (item.tween->m_loops < 0) {
            Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
            item.tween->m_loops = 1;
        }
    }
    // upper_bound places the item after those with the same start, so equal times keep their order
    // of adding.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](float s, const Item& i) { return s < i.start; });
    m_items.insert(at, std::move(item));
    m_end = std::max(m_end, end);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    return Insert(m_end, tween);
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
    if (!CanAdd(&tween, "adding")) {
        return *this;
    }
    time = std::max(0.0f, time);
    const auto span = static_cast<float>(tween->FullDuration());
    AddItem(Item{time, tween, nullptr, 0}, time + span);
    return *this;
}

// After Append of a 2-second and then a 1-second tween, the joined one starts at 2. Callbacks also
// move m_lastStart, but intervals do not.
Sequence& Sequence::Join(const TweenPtr& tween) {
    return Insert(m_lastStart, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd(nullptr, "an interval")) {
        m_end += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_end, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!CanAdd(nullptr, "a callback") || !callback) {
        return *this;
    }
    time = std::max(0.0f, time);
    AddItem(Item{time, nullptr, std::move(callback), 0}, time);
    return *this;
}

float Sequence::Duration() const {
    return m_end;
}

void Sequence::Forward(float t) {
    const float from = m_lastLocal;
    for (const Item& item : m_items) {
        if (!IsActive()) {
            return;
        }
        if (item.callback) {
            // The range excludes from and includes t, so a callback at 1.0 runs once on the step
            // from 0.9 to 1.1 and not on the next. m_lastLocal starts at -1 to let callbacks at 0
            // run.
            if (from < item.start && item.start <= t) {
                Call(item.callback, "sequence");
            }
        } else if (item.start <= t && item.tween->IsActive()) {
            const double itemTime = static_cast<double>(t) - item.start;
            // A finished item no longer writes its value, so later items and callbacks
            // that change the same value are not overwritten every frame.
            if (item.tween->m_endReached && itemTime >= item.tween->FullDuration()) {
                continue;
            }
            if (item.tween->Drive(itemTime)) {
                // Calls the callback directly instead of Finish, which would kill the item and
                // leave nothing to replay in the next loop.
                item.tween->Call(item.tween->m_onComplete, "completion");
            }
        }
    }
    m_lastLocal = t;
}

// Runs in reverse so that, where items share a value, the earlier one writes last. Sequence
// callbacks do not run on the way back, and items not yet begun are left alone.
void Sequence::Backward(float t) {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->tween && it->tween->m_begun && it->tween->IsActive()) {
            it->tween->Drive(std::max(0.0, static_cast<double>(t) - it->start));
        }
    }
    m_lastLocal = t;
}

void Sequence::Apply(float local, int loop) {
    // With duration 2, a step from 1.9 to 0.1 of the next loop first runs forward to 2, then
    // rewinds and plays up to 0.1.
    if (loopType() == LoopType::Restart && loop > m_lastLoop) {
        // Finish the loop that ended (its last callbacks), then start over.
        Forward(Duration());
        Rewind();
    }
    // Must follow Rewind, which resets it to 0; otherwise each later frame would look like a new
    // loop.
    m_lastLoop = loop;
    if (!IsActive()) {
        return;
    }
    if (local >= m_lastLocal) {
        Forward(local);
    } else {
        Backward(local);
    }
}

// Goes backwards through the items so a value shared by several ends at the earliest one's start.
// m_lastLocal returns to -1 so that callbacks at time 0 run again.
void Sequence::Rewind() {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->tween && it->tween->IsActive()) {
            it->tween->Rewind();
        }
    }
    m_lastLocal = -1;
    m_lastLoop = 0;
    m_endReached = false;  // no Apply here: that would run the callbacks at time 0
}

}  // namespace engine
