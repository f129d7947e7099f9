/*
 * Takes a tapped home picture to its next screen. RecordTap fills the hub's static fields,
 * OpenDetail shows the detail window and raises the recorded tap, EnterPainting raises a request
 * to paint, and LeaveHome stores a closure that reopens the home windows before it hides them. The
 * recorded tap and the back handler are shared static state, so RecordTap has to run before
 * OpenDetail for the raised event to carry the current tap.
 */
#include "ui/home/HomeRoad.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/common/UIResponse.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/Panel_MainView.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

using Game::UI::BaseWindow;
using Game::UI::UIManager;
using Game::UI::UIWindowRegistry;

namespace {

// A function-local static is built on first use, so the slot exists whatever order static objects
// in other source files are initialised in.
std::function<void()>& StoredBackHandler() {
    static std::function<void()> handler;
    return handler;
}

// Null when there is no manager yet or the class name is not registered, so callers test the
// result before asking it anything.
BaseWindow* ExistingWindow(const char* className) {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    const Game::UI::UIWindowClass* cls = UIWindowRegistry::FindByName(className);
    return ui != nullptr && cls != nullptr ? ui->Base_GetWindow(*cls) : nullptr;
}

}  // namespace

void HomeRoad::SetBackToWindowHandler(std::function<void()> handler) {
    StoredBackHandler() = std::move(handler);
}

const std::function<void()>& HomeRoad::BackToWindowHandler() {
    return StoredBackHandler();
}

bool HomeRoad::RunBackToWindowHandler() {
    // The handler is moved out and the slot emptied before the call, so a new handler stored while
    // this one runs is not wiped afterwards. A moved-from std::function has an unspecified state,
    // hence the explicit nullptr.
    std::function<void()> handler = std::move(StoredBackHandler());
    StoredBackHandler() = nullptr;
    if (!handler) {
        return false;
    }
    handler();
    return true;
}

void HomeRoad::RecordTap(const PictureItem* item, const std::string& viewName) {
    UIResponse::_gamePic = item->picName;
    UIResponse::clickPaintedArgs = std::make_shared<ClickPaintedArgs>(item, viewName);
}

void HomeRoad::OpenDetail(PictureItem* item, const std::string& come,
                          const std::string& picClassName) {
    UIManager* ui = UIManager::Instance();
    const Game::UI::UIWindowClass* cls = UIWindowRegistry::FindByName(kDetailWindow);
    if (ui == nullptr || cls == nullptr) {
        engine::Log::Error(std::string("HomeRoad: no window class ") + kDetailWindow +
                           " to show picture " + item->picName);
    } else {
        auto data = std::make_shared<Game::UI::UIWindowContextData>(kDetailWindow);
        data->Set("index", item->picName);
        data->Set("come", come);
        data->Set("picClassName", picClassName);
        ui->Base_ShowWindow(*cls, true, nullptr, data);
    }
    // Raises whatever RecordTap stored last; with no listener or no recorded tap, nothing is
    // raised.
    if (UIResponse::onClickPainted.HasListeners() && UIResponse::clickPaintedArgs) {
        UIResponse::onClickPainted.Raise(*UIResponse::clickPaintedArgs);
    }
    item->gameObject()->SetActive(false);
}

void HomeRoad::EnterPainting(const std::string& picId, PaintStartFrom from,
                             const std::string& picClassName, bool canShowInterstitialAD) {
    EnterTintworkArgs args;
    args.nameId = picId;
    args.isTopBanner = false;
    args.canShowInterstitialAD = canShowInterstitialAD;
    args.paintStartFrom = from;
    args.picClassName = picClassName;
    if (UIResponse::onEnterTintwork.HasListeners()) {
        UIResponse::onEnterTintwork.Raise(args);
    }
}

void HomeRoad::LeaveHome() {
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) {
        return;
    }
    // Read before the hiding below and captured by value, so going back reopens the category page
    // only if it was up when the home was left.
    BaseWindow* category = ExistingWindow(kCategoryWindow);
    const bool categoryShown = category != nullptr && category->IsShown();
    SetBackToWindowHandler([categoryShown] {
        UIManager* manager = UIManager::Instance();
        if (manager == nullptr) {
            return;
        }
        manager->ShowWindow<Panel_MainView>(false);
        if (categoryShown) {
            if (const auto* cls = UIWindowRegistry::FindByName(kCategoryWindow)) {
                manager->Base_ShowWindow(*cls, false, nullptr, nullptr);
            }
        }
    });
    if (categoryShown) {
        ui->HideWindow(category, false);
    }
    ui->HideWindow<Panel_MainView>(false);
}

bool HomeRoad::IsCategoryPageShown() {
    BaseWindow* category = ExistingWindow(kCategoryWindow);
    return category != nullptr && category->IsShown();
}

}  // namespace Tintwork
