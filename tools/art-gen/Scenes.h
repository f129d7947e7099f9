#pragma once
// The sample pictures: each scene draws itself on a canvas.

#include <functional>
#include <string>
#include <vector>

#include "tools/art-gen/Canvas.h"

namespace ArtGen {

struct Scene {
    std::string id;
    std::function<void(Canvas&)> draw;
};

const std::vector<Scene>& AllScenes();
// The scenes beyond the first classes (MoreScenes.cpp); AllScenes includes them.
const std::vector<Scene>& MoreScenes();

}  // namespace ArtGen
