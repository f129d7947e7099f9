#pragma once
// FPS: a bare frame-rate label drawn with the immediate-mode debug GUI, top right of the
// screen ("FPS: " and the rate to one decimal, red, size 40, no background, in a 100 x 50 box
// whose left edge is 180 left of the screen's right edge; the text is not clipped to the box). The
// rate is frames over real time, measured every timeInterval seconds. No code creates it; a scene
// may.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Game {

class FPS : public engine::Component {
public:
    float timeInterval = 0.5f;
    float fps() const { return m_Fps; }
    // The label text now.
    std::string Text() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGui();

    float m_FpsTimer = 0;
    int m_FramesCount = 0;
    float m_Fps = 0;
    float m_RealDeltaTime = 0;
    float m_LastRealTimeSinceStartup = 0;
    engine::HandlerId m_guiHandler = 0;
};

}  // namespace Game
