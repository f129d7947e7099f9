#!/usr/bin/env bash
# Builds the test programs whose tests start threads with ThreadSanitizer (into build/tsan) and
# runs those tests: the analysis workers and the area finder, the file writer, the download
# client and the HTTP clients against real loopback servers, the main-thread queue and the
# other tests that hand work between threads. A data race reported in our code fails them;
# tests/tsan.supp suppresses only races inside libraries that are not ours (the software GL
# driver). Run by scripts/test.sh after the AddressSanitizer suites.
# scripts/tsan.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${HUEBERRY_TSAN_BUILD_DIR:-build/tsan}
JOBS=${HUEBERRY_JOBS:-$(nproc)}

# Test suites (gtest names) that start threads or run work on them.
SUITES=(
    # engine/: HTTP against a loopback server, the log console fed from a worker
    HttpRequestTest DebugGuiTest
    # runtime/: the main-thread queue, singletons reached from several threads, the HTTP
    # helper and the network clock against loopback servers
    MainLoopTest SingletonTest SimpleHttpTest TimeCenterTest
    # paint/: the analysis workers, the area finder, the controller that starts them
    BaseTaskManagerTest AnalysisTest TextureRoomFinderTest PaintControllerTest
    # data/: the file writer, the download client and the data manager against the content
    # server
    FileWriterTest NetLoaderLoopbackTest DataManagerLoopbackTest DataManagerPicturesTest
    ContentServerTest
    # platform/: the desktop bridge's muxer on its worker, answering through the queue, and the
    # video export around it
    DesktopVideoTest VideoExportTest
)
FILTER="(^|/)($(
    IFS='|'
    echo "${SUITES[*]}"
))\\."

# Warnings are held to errors by the AddressSanitizer build. This one is optimised (-O1), and the
# optimiser's flow warnings give false alarms there (a weak handle's stored pointer read after
# its object is gone, which the handle never hands out); they are reported, not fatal.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUEBERRY_TSAN=ON \
    -DHUEBERRY_WERROR=OFF -DHUEBERRY_TESTS=ON -DHUEBERRY_BENCH=OFF \
    "-DHUEBERRY_TEST_LAYERS=engine;runtime;paint;data;platform"
cmake --build "$BUILD_DIR" -j "$JOBS" --target engine_tests runtime_tests paint_tests data_tests \
    platform_tests
# A report makes the test's process fail (exit code 66) once it ends; the suppressions name
# only libraries whose own races are not ours.
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
cd "$BUILD_DIR"
# Left out: the writer's crash test forks and kills a child at random points; it checks files,
# not threads, and its count of acknowledged writes is too timing-bound at this speed.
ctest --output-on-failure -j "$JOBS" --timeout 600 -R "$FILTER" \
    -E '^FileWriterTest\.KilledAtRandomPointsEveryFileIsOldOrNew$' "$@"
