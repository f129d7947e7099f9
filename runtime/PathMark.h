#pragma once
// PathMark: a list of points set up in a scene.

#include <vector>

#include "engine/core/GameObject.h"

namespace Game {

class PathMark : public engine::Component {
public:
    engine::Color pathColor{0, 1, 1, 1};
    bool isLocal = true;
    std::vector<engine::Vector3> nodesList;

    std::vector<engine::Vector3> GetPath() const { return nodesList; }

    engine::Component* CloneInto(engine::GameObject* target) const override {
        auto* c = target->AddComponent<PathMark>();
        c->pathColor = pathColor;
        c->isLocal = isLocal;
        c->nodesList = nodesList;
        return c;
    }
};

}  // namespace Game
