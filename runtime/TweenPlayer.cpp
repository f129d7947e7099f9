/*
 * Runs a callback after a delay, as a component job that owns the callback while it waits.
 */
#include "runtime/TweenPlayer.h"

namespace Game {
namespace {
engine::Routine DelayJob(float time, TweenPlayer::Callback action) {
    co_yield engine::WaitForSeconds{time};
    if (action) {
        action();
    }
}
}  // namespace

void TweenPlayer::DelayDoAction(float time, Callback action) {
    StartJob(DelayJob(time, std::move(action)));
}

}  // namespace Game
