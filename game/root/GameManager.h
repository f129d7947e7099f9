#pragma once
// GameManager: the root component of the game. The start scene holds it; when it is created it
// brings up every core manager in a fixed order, subscribes the interface events the game flow
// answers, and runs the start-up data-load job. When the data are loaded it sets the game state
// to Idle and tells the interface (the data-ready event), the analytics ("enter") and the
// native side that the game is ready.
//
// It is also the one road into a painting (StartGame): the picture's data file comes through
// the data manager (from the package, the device or a content server), the paint controller
// prepares it, and the game state walks LoadingImageData (LoadingImageDataFromNet while
// downloading), ProcessingImageData, Painting; leaving the painting returns to Idle.
//
// Start-up order: MainLoop; GameSystem, GameAdEnableChecker, ExtraConfigManager, MainListener,
// MainListener_KW, DataCacheManager, DataManager (with every content proxy installed),
// DataSaver (with its save steps); the native bridge SDKManager; AdManager; the temporary
// folders emptied; then the subscriptions and the data-load job. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Job.h"
#include "engine/core/Object.h"
#include "game/GameStatus.h"
#include "runtime/SceneSingleton.h"

namespace Tintwork {

struct EnterTintworkArgs;
struct LoadingViewClickBackBtnArgs;

class GameManager : public Game::SceneSingleton<GameManager> {
public:
    // Real time since start at which the app last came to the foreground / went away.
    float m_BecomeForegroundTime = 0;
    float m_EnterBackgroundTime = 0;

    // The one entry into a painting. localOnly: use what is on the device, ask no server.
    void StartGame(const std::string& picNameID, bool canShowInterstitialAD, bool localOnly);
    void FinishDataLoad();
    void OnApplicationReceiveMemoryWarning();
    // The back request of the painting loading window: whether leaving is allowed now.
    static bool OnLoadingViewClickBackBtn(LoadingViewClickBackBtnArgs& args);

    static GameState state() { return GameStatus::state; }

protected:
    void OnInit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static void SetState(GameState state);
    static engine::Routine LoadData(engine::WeakRef<GameManager> self,
                                    std::function<void()> onFinish);
    void OnEnterTintwork(const EnterTintworkArgs& args);
    void SubscribeEvents();
};

}  // namespace Tintwork
