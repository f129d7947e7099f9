#pragma once
// Shared by the libFuzzer programs: quiet logging, an invariant check that stops the run with a
// report, and a reader that splits one input into a selector byte and the rest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzzing {

// Error lines are the expected answer to most inputs; writing them to stderr would cost more
// than the parsing. HUEBERRY_FUZZ_LOG=1 turns them back on when reading a crash.
inline void QuietLogs() {
    const char* wanted = std::getenv("HUEBERRY_FUZZ_LOG");
    engine::Log::SetStderrEnabled(wanted != nullptr && wanted[0] == '1');
    engine::Log::SetPendingEnabled(false);
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz invariant broken at %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    __builtin_trap();
}

inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) {
    return {data, size};
}
inline std::string_view Text(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fuzzing

// Every target starts with quiet logs; a target with more to set up defines
// HUEBERRY_FUZZ_OWN_INIT before including this file and calls QuietLogs itself.
#ifndef HUEBERRY_FUZZ_OWN_INIT
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}
#endif

#define FUZZ_CHECK(condition)                                  \
    do {                                                       \
        if (!(condition)) {                                    \
            ::fuzzing::Broken(#condition, __FILE__, __LINE__); \
        }                                                      \
    } while (false)
