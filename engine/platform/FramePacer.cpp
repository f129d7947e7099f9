/*
 * Compares the clock with a stored due time that early frames advance by exactly one budget, so
 * small oversleeps do not add up.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int targetFrameRate) : m_budget(1.0 / std::max(1, targetFrameRate)) {}

double FramePacer::FrameEnded(double now) {
    if (!m_started) {
        m_started = true;
        m_nextDue = now;
    }
    if (now >= m_nextDue) {
        m_nextDue = now + m_budget;
        return 0;
    }
    const double wait = m_nextDue - now;
    m_nextDue += m_budget;
    return wait;
}

}  // namespace engine
