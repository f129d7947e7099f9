#pragma once
// The one random source of the content proxies (cover draws, weighted table draws). By default
// it is the game's shared generator (GameUtil, repeatable with GameUtil::SetRandomSeed); tests
// install their own to choose every number drawn.
#include <functional>
#include <span>

namespace Tintwork::FD {

class DataRandom {
public:
    // Answers an integer in [minInclusive, maxExclusive).
    using Generator = std::function<int(int minInclusive, int maxExclusive)>;

    // None restores the shared generator.
    static void SetGenerator(Generator generator);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // Draws one index with a chance proportional to its weight: r in [0, sum of the positive
    // weights) and the first index whose running sum exceeds r. Weights of 0 or less are never
    // drawn; -1, without drawing, when no weight is positive.
    static int ByWeight(std::span<const int> weights);
};

}  // namespace Tintwork::FD
