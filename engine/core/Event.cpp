/*
 * Logs handler exceptions and issues ids shared by all Event types, starting at 1 because Push
 * returns 0 for an empty handler.
 */
#include "engine/core/Event.h"

#include <atomic>

namespace engine::detail {

void ReportHandlerException(const char* what) {
    Log::Error(std::string("Event: a handler threw: ") + what);
}

HandlerId NextHandlerId() {
    static std::atomic<HandlerId> next{1};
    return next.fetch_add(1);
}

}  // namespace engine::detail
