#pragma once
// The scene component that drives the paint task runner: it starts the runner with its
// object, delivers finished analyses on the main thread once a frame, and stops the worker
// when its object goes. Instance() finds the live one or makes "[PaintTaskManager]".

#include <memory>

#include "engine/core/GameObject.h"
#include "BaseTaskManager.h"

namespace Tintwork {

class PaintTaskRunner : public engine::Component {
public:
    static PaintTaskRunner* Instance();
    PaintTaskManager& manager() { return *m_manager; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<PaintTaskManager> m_manager;
};

}  // namespace Tintwork
