#pragma once
// GameSystem: the engine parameters and the pause state of the game.
//
// At start-up it sets the frame rate (60 everywhere), v-sync and running in the background by
// platform (on a desktop also the 648 by 1152 window), and lets only error lines into the log.
// Every pause change the engine reports is first handed, with its flag, to the subscribers of
// onApplicationPauseCallback (the ad manager), also when it repeats; then a pause stops the
// game clock (time scale 0) and raises onPauseGame once, a resume starts it again and raises
// onResumeGame once. On iOS the engine's own pause report is ignored: the host view's appear
// and disappear notifications, which the root component connects to OnHostViewAppear, drive
// pause and resume instead. Main thread only.
#include <functional>

#include "engine/core/Event.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

class GameSystem : public Game::SceneSingleton<GameSystem> {
public:
    engine::Event<bool> onApplicationPauseCallback;  // true: pausing
    engine::Event<> onPauseGame;
    engine::Event<> onResumeGame;

    bool isPause() const { return m_IsPause; }

    void InitSystem();
    static void InitGameEngineParams();
    static void SetFrameRate(int framesPerSecond);
    static void SetTimeScale(float scale);
    void PauseGame();
    void ResumeGame();
    void _OnApplicationPause(bool pause);
    // The iOS host view appeared (true) or disappeared (false).
    void OnHostViewAppear(bool appeared) { _OnApplicationPause(!appeared); }

    // Names of the platforms the engine reports.
    static constexpr const char* kAndroid = "Android";
    static constexpr const char* kIOS = "IPhonePlayer";
    static constexpr const char* kEditor = "Editor";

protected:
    void OnInit() override;
    void OnApplicationPause(bool paused) override;

private:
    bool m_IsPause = false;
};

}  // namespace Tintwork
