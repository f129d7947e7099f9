#pragma once
// UIClickInterval: refuses a second tap of the same button within a time after the last
// accepted one, on the scaled game clock (so a paused game refuses every repeat). Buttons that
// start work (save, replay, share, open a page) hold one each; buttons that share a time share
// one. Refused taps give no feedback. The first tap is always accepted, however soon after
// start-up it comes.
#include <optional>

#include "engine/core/Time.h"

namespace Game::UI {

class UIClickInterval {
public:
    static constexpr float kWorkButtonSeconds = 2.0f;

    explicit UIClickInterval(float intervalSeconds = kWorkButtonSeconds)
        : m_intervalSeconds(intervalSeconds) {}

    // True, and the tap counts as the last accepted one, when the interval has passed since
    // the last accepted tap (or there was none); false otherwise, and nothing changes.
    bool TryAccept() {
        const double now = engine::Time::time();
        if (m_lastAccepted && now - *m_lastAccepted < m_intervalSeconds) {
            return false;
        }
        m_lastAccepted = now;
        return true;
    }
    void Reset() { m_lastAccepted.reset(); }
    float intervalSeconds() const { return m_intervalSeconds; }

private:
    float m_intervalSeconds;
    std::optional<double> m_lastAccepted;  // game time of the last accepted tap
};

}  // namespace Game::UI
