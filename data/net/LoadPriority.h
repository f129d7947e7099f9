#pragma once
// How urgently a load is wanted, shared by the download client and the local file loader.
//   Top          goes to the head of the main queue (the newest Top first)
//   High         goes before the first Normal entry, behind every Top and High already queued
//   Normal       goes to the end of the main queue
//   Independent  goes to a queue of its own, with a worker of its own
#include <cstdint>

namespace Tintwork::FD {

enum class LoadPriority : int32_t { Normal = 0, High = 1, Top = 2, Independent = 10 };

}  // namespace Tintwork::FD
