/*
 * Publishes one shared grid behind a mutex; a reader gets its own shared_ptr copy, so a later
 * SetCurrent can't free the grid it is using.
 */
#include "GridCoreData.h"

#include <mutex>

namespace Tintwork {

namespace {
std::mutex g_currentLock;
std::shared_ptr<GridCoreData> g_current;
}  // namespace

void GridCoreData::Dispose() {
    lineFactors = {};
    roomIDs = {};
}

std::shared_ptr<GridCoreData> GridCoreData::Current() {
    std::lock_guard lock(g_currentLock);
    return g_current;
}

void GridCoreData::SetCurrent(std::shared_ptr<GridCoreData> grid) {
    std::lock_guard lock(g_currentLock);
    g_current = std::move(grid);
}

}  // namespace Tintwork
