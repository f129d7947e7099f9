/*
 * Draws random numbers from an installed generator or, without one, from the game's shared one.
 * ByWeight builds on Range, so both obey the same installed generator.
 */
#include "DataRandom.h"

#include "game/common/GameUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>

namespace Tintwork::FD {

namespace {

std::mutex g_mutex;
DataRandom::Generator g_generator;

DataRandom::Generator Installed() {
    std::lock_guard lock(g_mutex);
    return g_generator;
}

}  // namespace

void DataRandom::SetGenerator(Generator generator) {
    std::lock_guard lock(g_mutex);
    g_generator = std::move(generator);
}

int DataRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto generator = Installed();
    if (!generator) {
        return GameUtil::RandomRange(minInclusive, maxExclusive);
    }
    // A test generator that answers outside the range must not index past a list.
    return std::clamp(generator(minInclusive, maxExclusive), minInclusive, maxExclusive - 1);
}

int DataRandom::ByWeight(std::span<const int> weights) {
    int64_t sum = 0;
    for (int w : weights) {
        // Summed in 64 bits so that many large weights cannot overflow; negative weights count as
        // 0 here and in the walk below.
        sum += std::max(w, 0);
    }
    if (sum <= 0) {
        return -1;
    }
    const auto generator = Installed();
    if (!generator || sum > std::numeric_limits<int>::max()) {
        // The game's shared weighted draw: the same rule over the shared generator.
        return GameUtil::RandomByWeight(weights);
    }
    // With weights 2, 0, 3 the sum is 5: r of 0 or 1 gives index 0, and r of 2 to 4 gives index 2.
    // Index 1 never raises the running sum, so it cannot be the first to exceed r.
    const int64_t r = Range(0, static_cast<int>(sum));
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += std::max(weights[i], 0);
        if (running > r) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Tintwork::FD
