/*
 * Plays clips of sprite frames, property curves and timed events on a game object and its
 * children. Each update moves the clip time, writes the sampled values to the targets, then fires
 * the events in the span just passed, so handlers see the object as it stands at the new time.
 * Events reach components through a global table from function name to invokers. A handler may
 * stop or switch the animation, so playback state is checked again after events and the running
 * clip is held by a shared pointer.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/KeyCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"

namespace engine {

// ---- Registry

std::map<std::string, std::vector<AnimationEventRegistry::Invoker>>&
AnimationEventRegistry::Table() {
    // Allocated once and never freed, so it can be used from static initialisers and stays valid
    // while other statics are destroyed.
    static auto* table = new std::map<std::string, std::vector<Invoker>>();
    return *table;
}

void AnimationEventRegistry::Add(const std::string& name, Invoker invoker) {
    // The order of adding matters: Invoke tries the invokers of a name in this order and stops at
    // the first that takes the component.
    Table()[name].push_back(std::move(invoker));
}

bool AnimationEventRegistry::Has(const std::string& name) {
    return Table().count(name) > 0;
}

int AnimationEventRegistry::Invoke(GameObject* target, const AnimationEvent& e) {
    int called = 0;
    auto it = Table().find(e.functionName);
    if (target && it != Table().end()) {
        std::vector<Component*> comps;
        // The pointers are copied first because a handler may add components and so change the
        // container being walked.
        for (const auto& c : target->components()) {
            comps.push_back(c.get());
        }
        for (Component* c : comps) {
            // Checked just before the call, so a component that an earlier handler disabled is
            // passed over.
            if (!c->enabled() || c->IsPendingDestroy()) {
                continue;
            }
            // One call per component, by the first registration that fits its class.
            for (const Invoker& inv : it->second) {
                bool took = false;
                try {
                    took = inv(c, e);
                } catch (const std::exception& ex) {
                    // A handler that threw still counts as a receiver: no further invoker is tried
                    // for this component, and the warning below is not logged on its account.
                    took = true;
                    Log::Error("Animation event '" + e.functionName + "' threw: " + ex.what());
                }
                if (took) {
                    ++called;
                    break;
                }
            }
        }
    }
    if (called == 0) {
        Log::Warning("Animation event '" + e.functionName + "' has no receiver on " +
                     (target ? target->GetName() : std::string("nothing")));
    }
    return called;
}

// ---- Clip

float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0;
    }
    return SampleKeys(
        keys, t, [](const Keyframe& k) { return k.value; },
        [](float a, float b, float f) { return Lerp(a, b, f); });
}

void AnimationClip::AddCurve(std::string path, Property property, std::vector<Keyframe> keys) {
    // length() takes the last key as the latest, so the keys must be in time order. Keys with
    // equal times may end up in either order.
    std::sort(keys.begin(), keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back({std::move(path), property, std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    e.time = std::max(0.0f, e.time);
    // upper_bound places an event after those of the same time, so they fire in the order they
    // were added. FireEvents needs this time order to find the due ones as one stretch.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    m_events.insert(at, std::move(e));
}

void AnimationClip::AddEventAtFrame(int frame, std::string functionName,
                                    std::string stringParameter) {
    AnimationEvent e;
    // Frame 12 at 24 frames per second falls at 0.5 seconds. The lower limit on the rate prevents
    // division by zero. A negative frame is placed at time 0, though intParameter keeps the number
    // as given.
    e.time = static_cast<float>(std::max(0, frame)) / std::max(1e-3f, frameRate);
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    e.intParameter = frame;
    AddEvent(std::move(e));
}

// The longest of the three parts decides: 12 sprites at 24 frames per second last 0.5 seconds, but
// a curve key at 0.8 stretches the clip to 0.8.
float AnimationClip::length() const {
    float len = static_cast<float>(spriteFrames.size()) / std::max(1e-3f, frameRate);
    for (const Curve& c : curves) {
        if (!c.keys.empty()) {
            len = std::max(len, c.keys.back().time);
        }
    }
    if (!m_events.empty()) {
        len = std::max(len, m_events.back().time);
    }
    return len;
}

int AnimationClip::frameCount() const {
    // Rounded, not truncated, since the product can fall just under a whole number.
    return static_cast<int>(std::lround(length() * frameRate));
}

// ---- Component

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        return;
    }
    // Duplicates are recognised by pointer, not by name. Of several clips with one name, the first
    // in the list is the one Play and GetClip find.
    if (std::find(m_clips.begin(), m_clips.end(), clip) == m_clips.end()) {
        m_clips.push_back(clip);
    }
    if (!m_default) {
        m_default = clip;
    }
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    // AddClip receives a copy of the pointer, which leaves `clip` intact for the move below. A
    // null clip clears the default and leaves the list alone.
    AddClip(clip);
    m_default = std::move(clip);
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : m_clips) {
        if (c->name == name) {
            return c.get();
        }
    }
    return nullptr;
}

bool Animation::Play() {
    if (!m_default) {
        return false;
    }
    return Play(m_default->name);
}

bool Animation::Play(const std::string& name) {
    std::shared_ptr<AnimationClip> found;
    for (const auto& c : m_clips) {
        if (c->name == name) {
            found = c;
            break;
        }
    }
    if (!found) {
        Log::Warning("Animation clip '" + name + "' not found on " + gameObject()->GetName());
        return false;
    }
    // Playing the clip that already runs restarts it from time 0.
    m_current = found;
    m_playing = true;
    m_paused = false;
    // Makes the next Update include events at exactly time 0, which the span rule in FireEvents
    // would otherwise leave out.
    m_fresh = true;
    m_started = true;
    m_time = 0;
    // Shows the first frame right away instead of waiting for the next Update.
    Sample();
    return true;
}

// Keeps the clip and its time, so the object stays in its last pose and currentFrame still
// answers.
void Animation::Stop() {
    m_playing = false;
    m_paused = false;
}

void Animation::Pause() {
    if (m_playing) {
        m_paused = true;
    }
}

void Animation::Resume() {
    m_paused = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    // isPlaying() is tested first because m_current may be null before the first Play.
    return isPlaying() && m_current->name == name;
}

// Fires no events: those between the old and the new time are skipped, and the next Update counts
// from the new time.
void Animation::SetTime(float t) {
    m_time = std::max(0.0f, t);
    Sample();
}

int Animation::currentFrame() const {
    if (!m_current) {
        return 0;
    }
    // At least 1, so that the clamp has a valid range. At the very end of a clip the computed
    // frame equals n and is brought back to n - 1.
    const int n = std::max(1, m_current->frameCount());
    // A hair of slack so a time that is a whole frame in decimal lands on that frame.
    const int f = static_cast<int>(std::floor(m_time * m_current->frameRate + 1e-4f));
    return std::clamp(f, 0, n - 1);
}

void Animation::Start() {
    // m_started stays set after Stop, so a clip played and stopped before Start is not started
    // again.
    if (playAutomatically && !m_started && m_default) {
        Play();
    }
}

void Animation::Update() {
    if (!m_current || !m_playing || m_paused) {
        return;
    }
    const float dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * m_speed;
    // Taken and cleared before any event fires: a handler that calls Play sets the flag again, and
    // clearing it later would lose that.
    const bool fresh = m_fresh;
    m_fresh = false;
    const float len = m_current->length();
    const float from = m_time;
    // A negative step counts as zero, so a negative speed holds the clip in place and does not run
    // it backwards.
    float to = m_time + std::max(0.0f, dt);
    // Keep the clip alive through the events (a handler may stop or replace it).
    std::shared_ptr<AnimationClip> clip = m_current;
    switch (clip->wrapMode) {
        case AnimationClip::WrapMode::Loop: {
            if (len <= 0) {
                break;
            }
            // With length 1, going from 0.9 to 2.3 leaves the time at 0.3 and fires the events
            // after 0.9 up to 1, then one whole pass from 0 to 1, then those from 0 to 0.3.
            m_time = std::fmod(to, len);
            Sample();
            if (to < len) {
                FireEvents(from, to, fresh);
            } else {
                // The rest of this pass, then every whole pass, then the start of the new one.
                FireEvents(from, len, fresh);
                for (float done = len; done + len <= to && m_current == clip && m_playing;
                     done += len) {
                    FireEvents(0, len, true);
                }
                if (m_current == clip && m_playing) {
                    FireEvents(0, m_time, true);
                }
            }
            return;
        }
        case AnimationClip::WrapMode::Once:
        case AnimationClip::WrapMode::ClampForever: {
            const bool ends = to >= len;
            m_time = std::min(to, len);
            Sample();
            FireEvents(from, m_time, fresh);
            // The clip is marked as ended only after its events, because FireEvents gives up once
            // m_playing is false. If a handler switched to another clip, that one must keep
            // playing. ClampForever stays playing at the end, where the empty span fires nothing
            // more.
            if (ends && clip->wrapMode == AnimationClip::WrapMode::Once && m_current == clip) {
                m_playing = false;
            }
            return;
        }
    }
}

void Animation::FireEvents(float from, float to, bool includeFrom) {
    std::shared_ptr<AnimationClip> clip = m_current;
    if (!clip) {
        return;
    }
    // The events are kept in time order, so the ones due form one stretch. That stretch is
    // copied (a handler may change the clip's events); most frames it is empty.
    const std::vector<AnimationEvent>& all = clip->events();
    constexpr float eps = 1e-5f;
    // The span leaves out its start and includes its end, so an event on the border of two updates
    // fires once: one at 0.5 fires going from 0.4 to 0.5, not from 0.5 to 0.6. includeFrom adds
    // the start for a new pass.
    const auto first = std::find_if(all.begin(), all.end(), [&](const AnimationEvent& e) {
        return includeFrom ? e.time >= from - eps : e.time > from + eps;
    });
    const auto last =
        std::find_if(first, all.end(), [&](const AnimationEvent& e) { return e.time > to + eps; });
    if (first == last) {
        return;
    }
    const std::vector<AnimationEvent> due(first, last);
    // Pausing from a handler does not end this loop; the remaining due events still fire.
    for (const AnimationEvent& e : due) {
        AnimationEventRegistry::Invoke(gameObject(), e);
        if (m_current != clip || !m_playing) {
            return;  // the handler stopped or switched the animation
        }
    }
}

GameObject* Animation::Target(const std::string& path) const {
    if (path.empty()) {
        return gameObject();
    }
    Transform* t = transform()->Find(path);
    // Null when the path finds nothing; Sample then skips that curve or the sprite without a
    // message.
    return t ? t->gameObject() : nullptr;
}

void Animation::Sample() {
    AnimationClip* clip = m_current.get();
    if (!clip) {
        return;
    }
    if (!clip->spriteFrames.empty()) {
        if (GameObject* go = Target(clip->spritePath)) {
            if (auto* img = go->GetComponent<UIImage>()) {
                const int n = static_cast<int>(clip->spriteFrames.size());
                // Limited by the number of sprites, not by the clip's frame count, so the last
                // sprite stays up while longer curves play on.
                const int f = std::clamp(
                    static_cast<int>(std::floor(m_time * clip->frameRate + 1e-4f)), 0, n - 1);
                // Sets the sprite only when the frame has changed, not on each update.
                if (img->sprite() != clip->spriteFrames[static_cast<size_t>(f)]) {
                    img->SetSprite(clip->spriteFrames[static_cast<size_t>(f)]);
                }
            }
        }
    }
    using P = AnimationClip::Property;
    for (const AnimationClip::Curve& c : clip->curves) {
        GameObject* go = Target(c.path);
        if (!go) {
            continue;
        }
        const float v = c.Evaluate(m_time);
        Transform* t = go->transform();
        // Decides what a position curve drives: the anchored position on a RectTransform, the
        // local position on any other transform.
        auto* rt = dynamic_cast<RectTransform*>(t);
        switch (c.property) {
            case P::AnchoredPositionX:
            case P::AnchoredPositionY:
                if (rt) {
                    Vector2 p = rt->anchoredPosition();
                    (c.property == P::AnchoredPositionX ? p.x : p.y) = v;
                    rt->SetAnchoredPosition(p);
                } else {
                    Vector3 p = t->localPosition();
                    (c.property == P::AnchoredPositionX ? p.x : p.y) = v;
                    t->SetLocalPosition(p);
                }
                break;
            case P::ScaleX:
            case P::ScaleY: {
                // Reads the vector and replaces one component, so separate X and Y curves can work
                // on the same object.
                Vector3 s = t->localScale();
                (c.property == P::ScaleX ? s.x : s.y) = v;
                t->SetLocalScale(s);
                break;
            }
            case P::RotationZ:
                // Writes all three angles: x and y become 0, whereas the position, scale and
                // colour cases keep their other components.
                t->SetLocalEulerAngles({0, 0, v});
                break;
            case P::ColorR:
            case P::ColorG:
            case P::ColorB:
            case P::ColorA:
                if (auto* g = go->GetComponent<Graphic>()) {
                    Color col = g->color();
                    float* ch = c.property == P::ColorR   ? &col.r
                                : c.property == P::ColorG ? &col.g
                                : c.property == P::ColorB ? &col.b
                                                          : &col.a;
                    *ch = v;
                    g->SetColor(col);
                }
                break;
            case P::GroupAlpha:
                if (auto* cg = go->GetComponent<CanvasGroup>()) {
                    cg->SetAlpha(v);
                }
                break;
        }
    }
}

// The clips are shared, not copied, so an event or curve added to one shows up in both animations.
// Playback state is left out: the clone is stopped at time 0 until its own Start or a call to
// Play.
Component* Animation::CloneInto(GameObject* target) const {
    auto* a = target->AddComponent<Animation>();
    a->m_clips = m_clips;
    a->m_default = m_default;
    a->playAutomatically = playAutomatically;
    a->useUnscaledTime = useUnscaledTime;
    a->m_speed = m_speed;
    return a;
}

}  // namespace engine
