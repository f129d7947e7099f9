/*
 * Brings up the managers, turns interface events into paintings and analytics, and moves the game
 * state from start-up to painting and back. OnInit ends by starting the data-load job, whose
 * callback leads to FinishDataLoad. The entry handlers lead to StartGame, which runs in three
 * steps: picture data, save data, then the paint controller. Those steps continue in callbacks, so
 * GameStatus::state is the thread between them, and the back request is answered from it. A branch
 * that gives up on a picture therefore has to return the state to Idle.
 */
#include "game/root/GameManager.h"

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/cache/DataCacheManager.h"
#include "data/dynamic/DynamicDataManager.h"
#include "data/player/DataSaver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/GameHelper.h"
#include "game/GameSystem.h"
#include "game/common/DataHelper.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse.h"
#include "game/common/UIResponse_KW.h"
#include "game/root/GameDataSetup.h"
#include "game/root/MainListener.h"
#include "game/root/MainListener_KW.h"
#include "paint/analysis/PaintSetting.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "paint/painting/PaintController.h"
#include "platform/AdManager.h"
#include "platform/BridgeSetup.h"
#include "platform/GameAdEnableChecker.h"
#include "platform/PaintPicSaver.h"
#include "platform/SDKManager.h"
#include "platform/SDK_IOS.h"
#include "platform/ShareManager.h"
#include "platform/StatisticsHelper.h"
#include "runtime/MainLoop.h"

namespace Tintwork {

namespace {

float RealNow() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

using PicDetailBtn = StatisticsHelper::PicDetailPanelBtnType;

}  // namespace

// Static, so the load and paint callbacks can call it without holding the root object. Setting the
// current state again does nothing, so the log shows real changes only.
void GameManager::SetState(GameState state) {
    if (GameStatus::state == state) {
        return;
    }
    GameStatus::state = state;
    engine::Log::Info(std::string("game state: ") + GameStatus::Name(state));
}

// ---- start-up -------------------------------------------------------------------------------

void GameManager::OnInit() {
    gameObject()->SetPersistent(true);
    // Gives the first OnApplicationPause a starting point; later values are set on each return to
    // the foreground.
    m_BecomeForegroundTime = RealNow();
    Game::Loop::MainLoop::Init();

    GameSystem* system = GameSystem::Instance();
    GameAdEnableChecker::Instance();
    ExtraConfigManager::Instance();
    MainListener::Instance();
    MainListener_KW::Instance();
    DataCacheManager::Instance();
    if (FD::DataManager* data = FD::DataManager::Instance()) {
        // Has to come before LoadData reads through the proxies; the job that calls it starts at
        // the end of OnInit.
        GameDataSetup::InstallProxies(*data);
        // The thumbnails of the catalogue's packaged pictures are made from their picture data.
        data->SetPicDataLookup([](const std::string& id) -> const IPicData* {
            return DataHelper::GetPicData(id).get();
        });
    }
    if (FD::DataSaver* saver = FD::DataSaver::Instance()) {
        GameDataSetup::InstallSaveSteps(*saver);
    }

    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    SDK::ConnectBridgeToGame();
    // The iOS host view's appear and disappear drive pause and resume there.
    if (auto* ios = dynamic_cast<SDK::SDK_IOS*>(bridge); ios != nullptr && system != nullptr) {
        // The cast gives null for a bridge of another type, and then nothing is hooked up. Both
        // callbacks are bound to system, not to the root.
        ios->OnHostViewDidAppearCallback.AddWeak(system,
                                                 [system] { system->OnHostViewAppear(true); });
        ios->OnHostViewDidDisappearCallback.AddWeak(system,
                                                    [system] { system->OnHostViewAppear(false); });
    }
    AdManager::Instance();
    GameHelper::ClearTempCacheFile();
    // Hears the bridge's video answers and writes the ending frames.
    ShareManager::Instance();

    // Subscribed before the job starts, so the handlers are in place for events raised while the
    // data are still loading.
    SubscribeEvents();
    if (bridge != nullptr) {
        bridge->onApplicationReceiveMemoryWarning.AddWeak(
            this, [this] { OnApplicationReceiveMemoryWarning(); });
    }

    // The job gets a weak reference, because it runs over several resumes and the root may be
    // destroyed between them.
    StartJob(LoadData(engine::WeakRef<GameManager>(this), [] {
        FD::DynamicDataManager* dynamic = FD::DynamicDataManager::Instance();
        if (dynamic != nullptr) {
            GameDataSetup::ConnectDynamicContent(*dynamic);
        }
        // Looked up without creating, so a root that is gone is not built again just to be
        // finished. The dynamic content is connected first, so listeners of the data-ready event
        // already find it tied to the catalogue.
        if (GameManager* root = GameManager::InstanceNotAutoCreate()) {
            root->FinishDataLoad();
        }
    }));
}

// The handlers that open a painting capture this, because they call instance methods; the others
// work through static calls and capture nothing.
void GameManager::SubscribeEvents() {
    UIResponse::onEnterTintwork.AddWeak(this,
                                        [this](EnterTintworkArgs& args) { OnEnterTintwork(args); });
    UIResponse::onClickRePaint.AddWeak(this, [this](ClickRePaintArgs& args) {
        // Deleted before StartGame, so that its save-data step finds no old progress to continue.
        DataHelper::DeletePicSaveData(args.nameId);
        StartGame(args.nameId, true, false);
    });
    UIResponse::onClickDeleteMyPaint.AddWeak(this, [](ClickDeleteMyPaintArgs& args) {
        // The save goes first and the reload event second, so the gallery list is rebuilt from
        // what is left.
        DataHelper::DeletePicSaveData(args.picName);
        Hub::Raise(UIResponse::ReLoadDataGalleryList, ReLoadDataGalleryListArgs{});
    });
    UIResponse::onClickPicture.AddWeak(this, [](ClickPictureArgs& args) {
        if (args.isTopBanner) {
            StatisticsHelper::Send_TopBanner(StatisticsHelper::TopBannerOpType::click, args.picName,
                                             args.topBannerTitle);
        }
    });
    UIResponse::onDetailViewShow.AddWeak(this, [](DetailViewShowArgs& args) {
        StatisticsHelper::Send_PicDetailPanel_BtnClick(args.picName, PicDetailBtn::Open);
    });
    UIResponse::onClickDetailBtn.AddWeak(this, [](ClickDetailBtnArgs& args) {
        // Close is the starting value, so a button name outside the cases would be reported as
        // Close.
        PicDetailBtn type = PicDetailBtn::Close;
        switch (args.clickDetailBtnName) {
            case ClickDetailBtnName::clickSave:
                PaintPicSaver::Instance().SavePictureToPhotoAlbum(args.picName);
                // Returns instead of breaking: saving starts the album export and skips the button
                // event at the end.
                return;
            case ClickDetailBtnName::clickClose:
                type = PicDetailBtn::Close;
                break;
            case ClickDetailBtnName::clickReplay:
                type = PicDetailBtn::Restart;
                break;
            case ClickDetailBtnName::clickPlay:
                type = PicDetailBtn::Continue;
                break;
            case ClickDetailBtnName::clickShare:
                type = PicDetailBtn::Share;
                break;
            case ClickDetailBtnName::clickDelete:
                type = PicDetailBtn::Delete;
                break;
        }
        StatisticsHelper::Send_PicDetailPanel_BtnClick(args.picName, type);
    });
    UIResponse::onLoadingViewClickBackBtn.AddWeak(
        this, [](LoadingViewClickBackBtnArgs& args) { OnLoadingViewClickBackBtn(args); });
    UIResponse::onClickFinshBtn.AddWeak(this, [](ClickFinshBtnArgs& args) {
        if (args.clickFinshBtnName == ClickFinshBtnName::clickShare) {
            StatisticsHelper::Send_PicDetailPanel_BtnClick(args.picNameID, PicDetailBtn::Share);
        }
    });
    UIResponse::OnClickFbActivityItem.AddWeak(this, [](ClickFbActivityItemArgs& args) {
        StatisticsHelper::Send_EventMenu(args.eventId);
    });
    UIResponse::onPackItemClick.AddWeak(this, [](PackItemClickArgs& args) {
        // Pack cells count as themes, with the pack's place among the themes.
        StatisticsHelper::Send_Library(StatisticsHelper::LibraryOp::click, args.packName,
                                       StatisticsHelper::PicClassType::theme,
                                       DataHelper::GetThemeIndex(args.packName));
    });
    UIResponse_KW::onActivityPictureEnter.AddWeak(this, [this](ActivityPictureEnterArgs& args) {
        // Other activity types start nothing here. A Christmas picture enters as a repaint does,
        // with the advert allowed and the servers open to it.
        if (args.picType == ActivityPictureType::Christmas) {
            StartGame(args.nameId, true, false);
        }
    });
    UIResponse_KW::onThemeItemClick.AddWeak(this, [](ThemeItemClickArgs& args) {
        StatisticsHelper::Send_Library(StatisticsHelper::LibraryOp::click, args.themeName,
                                       StatisticsHelper::PicClassType::theme,
                                       DataHelper::GetThemeIndex(args.themeName));
    });
    UIResponse_KW::onPicClassItemClick.AddWeak(this, [](PicClassItemClickArgs& args) {
        // -1 fills the place where theme clicks pass a theme index.
        StatisticsHelper::Send_Library(StatisticsHelper::LibraryOp::click, args.picClassName,
                                       StatisticsHelper::PicClassType::common, -1);
    });
    UIResponse_KW::onBottomMenuClick.AddWeak(this, [](BottomMenuClickArgs& args) {
        using Menu = StatisticsHelper::BottomMenuType;
        // Index 0 is Gallery, 1 is Daily and 2 is My; with another index, such as 3, no event is
        // sent. Reordering the menu means changing this mapping too.
        switch (args.menuIndex) {
            case 0:
                StatisticsHelper::Send_BottomMenu(Menu::Gallery);
                break;
            case 1:
                StatisticsHelper::Send_BottomMenu(Menu::Daily);
                break;
            case 2:
                StatisticsHelper::Send_BottomMenu(Menu::My);
                break;
            default:
                break;
        }
    });
    GameResponse::Paint::onExitPaint.AddWeak(this,
                                             [](ExitPaintArgs&) { SetState(GameState::Idle); });
}

// Announces the start, starts the data manager's load, then polls isDone once per resume. self is
// tested after every yield, because the root may be destroyed while the job is suspended; the job
// then ends without calling onFinish.
engine::Routine GameManager::LoadData(engine::WeakRef<GameManager> self,
                                      std::function<void()> onFinish) {
    SetState(GameState::InitData);
    Hub::Raise(GameResponse::Common::onDataInitStart, DataInitStartArgs{});
    co_yield nullptr;
    if (!self) {
        co_return;
    }
    if (FD::DataManager* data = FD::DataManager::Instance()) {
        data->LoadData([](float progress) {
            GameResponse::Load::onInitDataLoadProgress.Raise(InitDataLoadProgressArgs{progress});
        });
    }
    co_yield nullptr;
    while (true) {
        if (!self) {
            co_return;
        }
        // Polling must not create a manager, unlike the Instance call above. With no manager there
        // is nothing to wait for, so the loop ends and onFinish still runs.
        FD::DataManager* data = FD::DataManager::InstanceNotAutoCreate();
        if (data == nullptr || data->isDone()) {
            break;
        }
        co_yield nullptr;
    }
    if (onFinish) {
        onFinish();
    }
}

void GameManager::FinishDataLoad() {
    // Idle is set before the event goes out, so a listener that reads the state in its handler
    // already sees the game as free.
    SetState(GameState::Idle);
    Hub::Raise(GameResponse::Common::onDataInitFinish, DataInitFinishArgs{});
    engine::Log::Info("finish data load");
    SDK::SDKManager* bridge = SDK::SDKManager::Instance();
    using Enter = StatisticsHelper::EnterType;
    // Enter type 0 from the bridge is reported as push; another value, or no bridge at all, counts
    // as app.
    StatisticsHelper::Send_Enter(bridge != nullptr && bridge->GetEnterType() == 0 ? Enter::push
                                                                                  : Enter::app);
    if (bridge == nullptr) {
        return;
    }
    // Marked before the open-URL parameter is asked for. A non-empty parameter is handed back to
    // the bridge only here, when the data are loaded and the state is Idle.
    bridge->MarkGameInitFinish();
    const std::string message = bridge->TryGetAppOpenURLParam();
    if (!message.empty()) {
        bridge->TurnFromFbCallBack(message);
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        m_EnterBackgroundTime = RealNow();
        // The length of the foreground stay, cut to a whole number: foreground at 12.0 and pause
        // at 95.5 give 83.5, and 83 is sent. Each return restarts the count, so time in the
        // background is not included.
        StatisticsHelper::Send_ApplicationPause(
            static_cast<long long>(m_EnterBackgroundTime - m_BecomeForegroundTime));
    } else {
        m_BecomeForegroundTime = RealNow();
        StatisticsHelper::Send_Enter(StatisticsHelper::EnterType::back);
    }
}

void GameManager::OnApplicationReceiveMemoryWarning() {
    engine::Log::Warning("GameManager: OnApplicationReceiveMemoryWarning");
}

void GameManager::OnDestroy() {
    SceneSingleton<GameManager>::OnDestroy();
    // InstanceIfCreated keeps shutdown from building a finder merely to tell it to quit.
    if (TextureRoomFinder* finder = TextureRoomFinder::InstanceIfCreated()) {
        finder->OnGameQuit();
    }
}

// ---- entering and leaving a picture ---------------------------------------------------------

void GameManager::OnEnterTintwork(const EnterTintworkArgs& args) {
    // The start view and the picture's index are recorded first, so they are in place for whatever
    // StartGame sets off.
    StatisticsHelper::SetPaintStartFromView(args.paintStartFrom);
    if (!args.picClassName.empty()) {
        StatisticsHelper::RecordPaintPicIndex(
            DataHelper::GetPicIndexWithEvent(args.picClassName, args.nameId));
    }
    StartGame(args.nameId, args.canShowInterstitialAD,
              args.enterGameType == EnterTintworkArgs::EnterGameType::Recover);
}

// Returns before the picture is ready when the load answers later; the rest runs in onFinish and
// in the save-data callback inside it.
void GameManager::StartGame(const std::string& picNameID, bool canShowInterstitialAD,
                            bool localOnly) {
    Hub::Raise(GameResponse::Paint::onPaintInitProcess,
               PaintInitProcessArgs{PaintInitProcessArgs::ProcessPhase::LoadImageData});
    if (canShowInterstitialAD) {
        if (GameAdEnableChecker* gate = GameAdEnableChecker::InstanceNotAutoCreate()) {
            gate->TryShowInterstitialAD_OnEnter();
        }
    } else {
        engine::Log::Info("不显示插屏广告: " + picNameID);
    }
    SetState(GameState::LoadingImageData);

    FD::DataManager* data = FD::DataManager::Instance();
    if (data == nullptr) {
        // Without this the state would stay LoadingImageData, and the category page's busy probe
        // would go on refusing.
        SetState(GameState::Idle);
        return;
    }
    auto onProgress = [](const FD::LoadProgressInfo& info) {
        // Only the start of a net load changes the state, and that state is what lets the back
        // request abort the download. A local load stays in LoadingImageData. The event reports 0
        // at a start, whatever info.progress holds.
        if (info.isOnStart && info.isNet) {
            SetState(GameState::LoadingImageDataFromNet);
        }
        GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{
            info.isNet, info.isOnStart, info.isOnStart ? 0.0f : info.progress});
    };
    // Copies the name, because the callback may outlive the caller's string. A null entry means no
    // data: an aborted download is only logged, while another result also raises
    // LoadImageDataFailed for the interface. Both end in Idle.
    auto onFinish = [picNameID](std::shared_ptr<IImageDataCache> entry, FD::LoadResultType result) {
        if (entry == nullptr) {
            if (result == FD::LoadResultType::Failed_NetLoadingAbort) {
                engine::Log::Info("图片下载已取消: " + picNameID);
            } else {
                engine::Log::Warning("找不到图片数据: " + picNameID);
                Hub::Raise(
                    GameResponse::Paint::onPaintInitProcess,
                    PaintInitProcessArgs{PaintInitProcessArgs::ProcessPhase::LoadImageDataFailed});
            }
            SetState(GameState::Idle);
            return;
        }
        std::shared_ptr<ImageData> imageData = entry->GetImageData();
        // The paint controller holds the data itself; the cache may let its entry go.
        entry->Release();
        PaintController* controller = PaintController::InstanceNotAutoCreate();
        // A controller in any state but None already has a picture, and a second must not be
        // started over it.
        if (imageData == nullptr || controller == nullptr ||
            controller->CurrentState() != PaintController::State::None) {
            SetState(GameState::Idle);
            return;
        }
        DataHelper::LoadPicSaveDataIfNotExist(picNameID, [picNameID, imageData](bool) {
            // Looked up and checked again, because the save data may arrive later and the
            // controller may have gone or taken another picture meanwhile. The callback's bool is
            // ignored, so painting begins with either answer.
            PaintController* paint = PaintController::InstanceNotAutoCreate();
            if (paint == nullptr || paint->CurrentState() != PaintController::State::None) {
                SetState(GameState::Idle);
                return;
            }
            SetState(GameState::ProcessingImageData);
            // These settings are static, so they are written on every entry, before SetConfig and
            // StartPaint can depend on them.
            PaintSetting::roomGroupSortType = RoomGroupSortType::LargestAreaFirst;
            PaintSetting::roomGroupHighlightBlinkType = RoomGroupHighlightBlinkType::EveryTime;
            paint->Show();
            paint->SetConfig(imageData, picNameID);
            // Comes after SetConfig, which supplies the image and name. Painting is set only when
            // StartPaint calls back; until then the state is ProcessingImageData and the back
            // request is refused.
            paint->StartPaint([] { SetState(GameState::Painting); });
        });
    };
    data->LoadImageData(picNameID, FD::LoadPriority::Independent, localOnly, onProgress, onFinish);
}

bool GameManager::OnLoadingViewClickBackBtn(LoadingViewClickBackBtnArgs& args) {
    bool allowed = true;
    // Only a running download can be called off. Local loading and processing refuse, and in a
    // state such as Idle leaving is allowed with nothing to abort.
    switch (GameStatus::state) {
        case GameState::LoadingImageData:
            engine::Log::Error("没有正在从网络加载ImageData, 此时不应该允许在Loading页面点击返回!");
            allowed = false;
            break;
        case GameState::ProcessingImageData:
            engine::Log::Error("正在处理图片数据, 此时不应该允许在Loading页面点击返回!");
            allowed = false;
            break;
        case GameState::LoadingImageDataFromNet:
            if (FD::DataManager* data = FD::DataManager::InstanceNotAutoCreate()) {
                data->AbortImageDataNetLoading(args.picNameID);
            }
            break;
        default:
            break;
    }
    // The event subscription drops the return value, so the window learns the answer through
    // onResultReply, if it set one.
    if (args.onResultReply) {
        args.onResultReply(allowed);
    }
    return allowed;
}

}  // namespace Tintwork
