#pragma once
// TimeCenter: a current date and time that the player cannot move backwards by changing
// the device clock. It asks web servers for their time (the "Date" response header) and
// keeps a value that only ever moves forward.
//
// Times are absolute instants (system_clock); "local" is only a way of showing them, so
// the forward-only rule compares instants. The two URLs are settings: the defaults point
// at the loopback address for the local run; the production values are set at start-up.
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Job.h"
#include "engine/net/HttpRequest.h"
#include "runtime/SceneSingleton.h"

namespace YTime {

using DateTime = std::chrono::system_clock::time_point;

struct TimeResult {
    explicit TimeResult(DateTime curDateTime) : CurDateTime(curDateTime) {}
    DateTime CurDateTime;
    // True only when the answer was just read from a time response.
    bool IsSuc = false;
};

class TimeCenter : public Game::SceneSingleton<TimeCenter> {
public:
    using TimeAction = std::function<void(const TimeResult&)>;

    // The largest representable time stands for "not known yet".
    static constexpr DateTime kUnset = DateTime::max();

    // Tried in this order: the network time endpoint, then the reachability probe host.
    static const std::vector<std::string>& URLs();
    static void SetURLs(std::vector<std::string> urls);
    static std::vector<std::string> DefaultURLs();

    // The known time; the first read of an unknown time takes the device's clock.
    DateTime TimeValue();
    // Asks for the time; `action` gets exactly one answer. Without a network the answer
    // (the device clock, IsSuc false) comes before the call returns. A caller still
    // waiting is replaced and never answered. `timeOut` in milliseconds.
    void GetCurTime(TimeAction action, int timeOut = 5000);
    // Re-runs the query every `refreshRate` seconds of scaled time; once per object.
    void StartRefreshTime(float refreshRate);

    // A "Date" header value, exactly "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with English names,
    // taken as UTC; none for empty or non-matching text (a wrong day name included).
    static std::optional<DateTime> _GetDateFromString(std::string_view str);

    int curTimeOut() const { return mCurTimeOut; }
    bool IsWaitingForAnswer() const { return static_cast<bool>(mAction); }

protected:
    void OnInit() override {}
    void OnDestroy() override;

private:
    void SetTimeValue(DateTime value);
    void Answer(bool success);
    void StopQuery();
    void StartQuery();

    static engine::Routine QueryJob(engine::WeakRef<TimeCenter> self);
    static engine::Routine _CheckOnEnterGame(engine::WeakRef<TimeCenter> self, int timeOut);
    static engine::Routine _RefreshTime(engine::WeakRef<TimeCenter> self, float refreshRate);

    int mCurTimeOut = 5000;
    DateTime mTimeValue = kUnset;
    engine::JobHandle mCoroutine;
    engine::JobHandle mCoroutineRefresh;
    engine::JobHandle mWatchdog;
    std::shared_ptr<engine::HttpRequest> mRequest;
    TimeAction mAction;
};

}  // namespace YTime
