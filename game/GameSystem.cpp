/*
 * Applies the engine settings for the reported platform at initialisation, then turns pause
 * reports into a stopped or running game clock. The engine's callback and the host view's handler
 * meet in _OnApplicationPause, which informs its subscribers before it calls PauseGame or
 * ResumeGame. The m_IsPause flag is what lets those two ignore repeated reports.
 */
#include "game/GameSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tintwork {

void GameSystem::OnInit() {
    gameObject()->SetPersistent(true);
    gameObject()->SetHidden(true);
    InitSystem();
}

void GameSystem::InitSystem() {
    InitGameEngineParams();
    engine::Log::SetFilter(engine::LogType::Error);
}

void GameSystem::InitGameEngineParams() {
    const std::string platform = engine::Application::platform();
    if (platform == kEditor) {
        engine::EngineSettings::SetVSyncCount(1);
        engine::EngineSettings::SetRunInBackground(false);
    } else if (platform == kAndroid || platform == kIOS) {
        engine::EngineSettings::SetVSyncCount(0);
        engine::EngineSettings::SetRunInBackground(false);
    } else {
        engine::EngineSettings::SetVSyncCount(1);
        engine::EngineSettings::SetRunInBackground(true);
        engine::EngineSettings::SetResolution(648, 1152, false);
    }
    engine::EngineSettings::SetTargetFrameRate(60);
}

void GameSystem::SetFrameRate(int framesPerSecond) {
    engine::EngineSettings::SetTargetFrameRate(framesPerSecond);
}

void GameSystem::SetTimeScale(float scale) {
    // A negative scale is raised to 0, so -1 stops the clock rather than running it backwards.
    engine::Time::SetTimeScale(std::max(0.0f, scale));
}

void GameSystem::PauseGame() {
    if (m_IsPause) {
        return;
    }
    SetTimeScale(0);
    // Set before the event is raised, so a listener sees isPause() as true and a nested PauseGame
    // returns at once.
    m_IsPause = true;
    onPauseGame.Raise();
}

void GameSystem::ResumeGame() {
    if (!m_IsPause) {
        return;
    }
    // Resuming sets normal speed, whatever scale was in force before the pause.
    SetTimeScale(1);
    m_IsPause = false;
    onResumeGame.Raise();
}

void GameSystem::_OnApplicationPause(bool pause) {
    if (onApplicationPauseCallback.HasListeners()) {
        onApplicationPauseCallback.Raise(pause);
    }
    if (pause) {
        PauseGame();
    } else {
        ResumeGame();
    }
}

void GameSystem::OnApplicationPause(bool paused) {
    if (engine::Application::platform() == kIOS) {
        return;
    }
    _OnApplicationPause(paused);
}

}  // namespace Tintwork
