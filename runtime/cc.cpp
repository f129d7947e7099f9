/*
 * Enlarges the camera's orthographic size at start when the screen's shape would show too little
 * width; wider views stay unchanged.
 */
#include "runtime/cc.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace Game {

void cc::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    // A zero height would divide by zero below, and a zero width would give an infinite size.
    if (camera == nullptr || h <= 0 || w <= 0) {
        return;  // no view to widen
    }
    engine::Log::Info("screenHeight=====" + std::to_string(engine::Application::screenHeight()));
    const float visibleWidth = 2.0f * camera->orthographicSize() * w / h;
    engine::Log::Info("cameWidth=========" + std::to_string(visibleWidth));
    if (visibleWidth < kMinVisibleWidth) {
        // Solves the width formula for the size: at 500 x 1000 with size 4.8 the width is 4.8, so
        // the size becomes 6.4 / 1.0 = 6.4.
        const float size = kMinVisibleWidth / (2.0f * w / h);
        camera->SetOrthographicSize(size);
        engine::Log::Info("new orthographicSize=====" + std::to_string(size));
    }
}

engine::Component* cc::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<cc>();
    copy->devHeight = devHeight;
    copy->devWidth = devWidth;
    return copy;
}

}  // namespace Game
