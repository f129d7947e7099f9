#pragma once
// Clip animation for interface objects.
//
// AnimationClip: what one clip plays, over `length()` seconds at `frameRate` frames a second:
//   - sprite frames: a sequence of sprites shown one frame each on the UIImage of the target;
//   - key-frame curves: a property of the target (anchored position, scale, rotation, the
//     graphic's colour channels, a CanvasGroup's alpha) through keys, blended linearly;
//   - events: at a time (or a frame), a named method of the components on the animated
//     object is called (see AnimationEventRegistry).
// Targets are named by a path below the animated object ("" = the object itself).
//
// Animation (component): holds clips by name and plays one at a time. Play starts a clip from
// its beginning (the default clip without a name); Pause and Resume hold and continue it;
// Stop ends it where it is. Each frame the time advances by the frame's delta times `speed`
// (real time with useUnscaledTime), the clip is sampled, and then the events whose time was
// passed since the last frame are called, in time order; an event at time 0 fires on the
// first frame. Wrap modes: Once stops on the last frame (keeping that pose); Loop starts over
// (the events of every pass fire); ClampForever stays on the last frame and keeps "playing".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// Named member functions per component class: C++ has no reflection, so a class that takes
// animation events registers its methods by name, once (e.g. in a static initialiser or the
// first Awake). A registered method also serves subclasses.
class AnimationEventRegistry {
public:
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add(name, [method](Component* c, const AnimationEvent&) {
            T* t = dynamic_cast<T*>(c);
            if (t) {
                (t->*method)();
            }
            return t != nullptr;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const AnimationEvent&)) {
        Add(name, [method](Component* c, const AnimationEvent& e) {
            T* t = dynamic_cast<T*>(c);
            if (t) {
                (t->*method)(e);
            }
            return t != nullptr;
        });
    }
    // Calls the event's method on every enabled component of `target` that has it; returns
    // how many were called (none: a warning line).
    static int Invoke(GameObject* target, const AnimationEvent& e);
    static bool Has(const std::string& name);

private:
    using Invoker = std::function<bool(Component*, const AnimationEvent&)>;
    static void Add(const std::string& name, Invoker invoker);
    static std::map<std::string, std::vector<Invoker>>& Table();
};

class AnimationClip {
public:
    enum class WrapMode { Once, Loop, ClampForever };
    enum class Property {
        AnchoredPositionX,
        AnchoredPositionY,
        ScaleX,
        ScaleY,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        GroupAlpha
    };
    struct Keyframe {
        float time;
        float value;
    };
    struct Curve {
        std::string path;
        Property property;
        std::vector<Keyframe> keys;
        float Evaluate(float t) const;
    };

    std::string name;
    float frameRate = 30.0f;
    WrapMode wrapMode = WrapMode::Once;
    // Sprite frames and the object (path) whose UIImage shows them.
    std::vector<std::shared_ptr<Sprite>> spriteFrames;
    std::string spritePath;
    std::vector<Curve> curves;

    void AddCurve(std::string path, Property property, std::vector<Keyframe> keys);
    void AddEvent(AnimationEvent e);
    // An event at the start of a frame (frame / frameRate seconds).
    void AddEventAtFrame(int frame, std::string functionName, std::string stringParameter = "");
    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Seconds: the sprite frames, the last key and the last event, whichever ends last.
    float length() const;
    int frameCount() const;

private:
    std::vector<AnimationEvent> m_events;  // by time
};

class Animation : public Component {
public:
    void AddClip(std::shared_ptr<AnimationClip> clip);
    AnimationClip* GetClip(const std::string& name) const;
    AnimationClip* clip() const { return m_default.get(); }
    // The clip Play() plays (added too when new).
    void SetClip(std::shared_ptr<AnimationClip> clip);
    int clipCount() const { return static_cast<int>(m_clips.size()); }

    bool playAutomatically = true;
    bool useUnscaledTime = false;

    // False when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Pause();
    void Resume();
    bool isPlaying() const { return m_current && m_playing; }
    bool IsPlaying(const std::string& name) const;
    bool isPaused() const { return m_paused; }
    AnimationClip* currentClip() const { return m_current.get(); }

    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    // Seconds into the current clip; setting it samples at once (no events fire).
    float time() const { return m_time; }
    void SetTime(float t);
    // The sprite frame shown (time * frameRate, within the clip).
    int currentFrame() const;

    Component* CloneInto(GameObject* target) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Sample();
    void FireEvents(float from, float to, bool includeFrom);
    GameObject* Target(const std::string& path) const;

    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    std::shared_ptr<AnimationClip> m_default;
    std::shared_ptr<AnimationClip> m_current;
    bool m_playing = false;
    bool m_paused = false;
    bool m_fresh = false;  // the first frame after Play also fires events at time 0
    float m_speed = 1.0f;
    float m_time = 0;
    bool m_started = false;
};

}  // namespace engine
