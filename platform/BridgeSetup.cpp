/*
 * Captures the bridge's version by value, so the file helper's source lambda never holds the
 * bridge pointer itself.
 */
#include "platform/BridgeSetup.h"

#include <string>

#include "game/common/FileHelper.h"
#include "platform/SDKManager.h"

namespace SDK {

void ConnectBridgeToGame() {
    SDKManager* bridge = SDKManager::Instance();
    if (bridge == nullptr) {
        return;
    }
    Game::FileHelper::SetAppVersionSource([version = bridge->GetAppVersion()] { return version; });
}

}  // namespace SDK
