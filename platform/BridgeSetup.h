#pragma once
// Start-up wiring between the native bridge and the game's services that read from it.

namespace SDK {

// Points the progress files' app version at the bridge. Call once on the main thread when the
// game starts: the version is read there, once (it does not change during a run), so saves on
// worker threads never touch the scene. Without a bridge (after shutdown) nothing changes.
void ConnectBridgeToGame();

}  // namespace SDK
