#pragma once
// Linear blending between keys sorted by time (animation curves, colour gradients).

#include <cstddef>
#include <vector>

namespace engine {

// The value at time t of non-empty `keys` (each with a `time`): the first key's value before
// it, the last key's after it, else value(a) and value(b) of the two keys around t mixed by
// mix(a, b, fraction). Keys at the same time jump to the later one.
template <class Key, class Value, class Mix>
auto SampleKeys(const std::vector<Key>& keys, float t, Value value, Mix mix)
    -> decltype(value(keys.front())) {
    if (t <= keys.front().time) {
        return value(keys.front());
    }
    if (t >= keys.back().time) {
        return value(keys.back());
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? mix(value(a), value(b), (t - a.time) / span) : value(b);
        }
    }
    return value(keys.back());
}

}  // namespace engine
