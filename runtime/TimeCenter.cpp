/*
 * Obtains the time from a list of web servers and hands it to one waiting callback, falling back
 * on the device clock when no time is known yet. GetCurTime stores the callback, starts QueryJob
 * and then a watchdog job; whichever reaches Answer first uses the callback up, and a later Answer
 * finds none. QueryJob walks the URLs, parses the Date header and passes the result through
 * SetTimeValue, which guards the shared value, before it answers. The refresh loop restarts the
 * same query without touching the callback.
 */
#include "runtime/TimeCenter.h"

#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace YTime {
namespace {

// Built on first use, so a caller that runs during static initialization gets a filled list too.
std::vector<std::string>& UrlSetting() {
    static std::vector<std::string> urls = TimeCenter::DefaultURLs();
    return urls;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: tolower is undefined for a negative char, which a byte above 127 can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Exactly `count` decimal digits at `pos`.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) {
        return false;
    }
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        // "24" gives 0 * 10 + 2 = 2, then 2 * 10 + 4 = 24.
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

const std::vector<std::string>& TimeCenter::URLs() {
    return UrlSetting();
}

// A query already running keeps its own copy of the old list; the next one to start uses the new
// list.
void TimeCenter::SetURLs(std::vector<std::string> urls) {
    UrlSetting() = std::move(urls);
}

std::vector<std::string> TimeCenter::DefaultURLs() {
    // The local run's loopback server answers both with a "Date" header.
    return {"http://127.0.0.1:18080/actualtime.cgi?lzbc=hbtime", "http://127.0.0.1:18080/"};
}

// The value does not tick: it stays as stored until SetTimeValue accepts a later one.
DateTime TimeCenter::TimeValue() {
    if (mTimeValue == kUnset) {
        mTimeValue = engine::Time::Now();
    }
    return mTimeValue;
}

void TimeCenter::SetTimeValue(DateTime value) {
    // kUnset is the largest time, so nothing compares greater and it needs its own test. With
    // 12:00 stored, 12:05 replaces it and 11:59 is dropped.
    if (mTimeValue == kUnset || value > mTimeValue) {
        mTimeValue = value;
    }
}

void TimeCenter::Answer(bool success) {
    if (!mAction) {
        return;
    }
    // Moved out before the call, so that a new action stored through GetCurTime by this one is not
    // wiped afterwards. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    TimeAction action = std::move(mAction);
    mAction = nullptr;
    // After a failure this is the last known time, or the device clock if there is none yet.
    TimeResult result(TimeValue());
    result.IsSuc = success;
    action(result);
}

void TimeCenter::GetCurTime(TimeAction action, int timeOut) {
    if (!engine::HttpClient::IsNetworkReachable()) {
        if (action) {
            // The device clock obeys the forward-only rule as well, so the answer may be a later
            // time that was already known.
            SetTimeValue(engine::Time::Now());
            TimeResult result(TimeValue());
            action(result);
        }
        return;
    }
    mCurTimeOut = timeOut;
    mAction = std::move(action);
    // One query at a time: a second job would share the request in flight with the first.
    StartQuery();
    // A watchdog left from an earlier call would answer the new action at the old deadline.
    if (mWatchdog.IsRunning()) {
        StopJob(mWatchdog);
    }
    mWatchdog = StartJob(_CheckOnEnterGame(engine::WeakRef<TimeCenter>(this), timeOut));
}

void TimeCenter::StartRefreshTime(float refreshRate) {
    if (mCoroutineRefresh) {
        return;
    }
    mCoroutineRefresh = StartJob(_RefreshTime(engine::WeakRef<TimeCenter>(this), refreshRate));
}

// Leaves mAction alone, so a caller still waiting when the refresh loop restarts the query can be
// answered by the new one.
void TimeCenter::StopQuery() {
    if (mCoroutine.IsRunning()) {
        StopJob(mCoroutine);
    }
    mCoroutine = engine::JobHandle();
    if (mRequest) {
        mRequest->Abort();
        mRequest.reset();
    }
}

void TimeCenter::StartQuery() {
    StopQuery();
    mCoroutine = StartJob(QueryJob(engine::WeakRef<TimeCenter>(this)));
}

void TimeCenter::OnDestroy() {
    if (mRequest) {
        mRequest->Abort();
        mRequest.reset();
    }
    // A pending action is dropped without an answer.
    mAction = nullptr;
    SceneSingleton<TimeCenter>::OnDestroy();
}

engine::Routine TimeCenter::QueryJob(engine::WeakRef<TimeCenter> self) {
    // A copy, because SetURLs may replace the shared list while this job is suspended.
    const std::vector<std::string> urls = URLs();
    for (const std::string& url : urls) {
        TimeCenter* tc = self.Get();
        if (!tc) {
            co_return;
        }
        auto request =
            engine::HttpRequest::Get(url, engine::HttpOptions::Timeouts(tc->mCurTimeOut / 1000));
        // Published so that StopQuery, the watchdog and OnDestroy can abort it; the local pointer
        // keeps the request alive if the member is reset.
        tc->mRequest = request;
        while (!request->isDone()) {
            co_yield nullptr;
        }
        // The object may have been destroyed during the wait, so the earlier pointer must not be
        // reused.
        tc = self.Get();
        if (!tc) {
            co_return;
        }
        if (tc->mRequest == request) {
            tc->mRequest.reset();
        }
        if (request->error().empty()) {
            std::optional<DateTime> date =
                _GetDateFromString(request->GetResponseHeader("Date").value_or(""));
            // A response without a usable date counts like a failed one: the loop goes on to the
            // next URL.
            if (date) {
                tc->SetTimeValue(*date);
                tc->Answer(true);
                co_return;
            }
        }
    }
    engine::Log::Error("Get Time Failed.");
    // Reached when no URL gave a date, which includes an empty list.
    if (TimeCenter* tc = self.Get()) {
        tc->Answer(false);
    }
}

// Sets one deadline for the whole list of URLs, not for each request. A query that finds a date
// later still updates the stored time, but its Answer has no action left to call.
engine::Routine TimeCenter::_CheckOnEnterGame(engine::WeakRef<TimeCenter> self, int timeOut) {
    co_yield engine::WaitForSecondsRealtime{static_cast<float>(timeOut / 1000)};
    TimeCenter* tc = self.Get();
    if (!tc) {
        co_return;
    }
    // Abort only the request that was under way for the whole wait: one started this very
    // frame (the next URL, after the first timed out) gets its own chance.
    if (tc->mRequest && !tc->mRequest->isDone() &&
        tc->mRequest->startTime() < engine::Time::realtimeSinceStartup()) {
        tc->mRequest->Abort();
    }
    // The caller is answered when its time is up, whatever the query does next.
    tc->Answer(false);
}

engine::Routine TimeCenter::_RefreshTime(engine::WeakRef<TimeCenter> self, float refreshRate) {
    while (true) {
        TimeCenter* tc = self.Get();
        if (!tc) {
            co_return;
        }
        tc->StartQuery();
        co_yield engine::WaitForSeconds{refreshRate};
    }
}

// Reads the fields at fixed offsets: the day at 5, the month name at 8, the year at 12 and the
// time at 17, 20 and 23. The length is tested first, which keeps each index and substr in range.
std::optional<DateTime> TimeCenter::_GetDateFromString(std::string_view str) {
    using namespace std::chrono;
    // The index must equal weekday::c_encoding, where Sunday is 0, so the order is fixed.
    static constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                              "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Mon, 01 Jan 2024 12:00:00 GMT": 29 characters exactly.
    if (str.size() != 29 || str.substr(3, 2) != ", " || str[7] != ' ' || str[11] != ' ' ||
        str[16] != ' ' || str[19] != ':' || str[22] != ':' || str.substr(25) != " GMT") {
        return std::nullopt;
    }
    int dayName = -1;
    for (size_t i = 0; i < kDays.size(); ++i) {
        if (EqualsNoCase(str.substr(0, 3), kDays[i])) {
            dayName = static_cast<int>(i);
        }
    }
    int monthIndex = -1;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        if (EqualsNoCase(str.substr(8, 3), kMonths[i])) {
            monthIndex = static_cast<int>(i);
        }
    }
    int d = 0, y = 0, hh = 0, mm = 0, ss = 0;
    if (dayName < 0 || monthIndex < 0 || !Digits(str, 5, 2, d) || !Digits(str, 12, 4, y) ||
        !Digits(str, 17, 2, hh) || !Digits(str, 20, 2, mm) || !Digits(str, 23, 2, ss)) {
        return std::nullopt;
    }
    if (y < 1 || hh > 23 || mm > 59 || ss > 59) {
        return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(monthIndex + 1)},
                       day{static_cast<unsigned>(d)}};
    // Refuses days that the month lacks, such as 00 or 30 Feb.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    sys_days days{ymd};
    // 1 Jan 2024 encodes as 1 and kDays[1] is "Mon", so the example passes; "Tue" with the same
    // date fails.
    if (weekday{days}.c_encoding() != static_cast<unsigned>(dayName)) {
        return std::nullopt;  // the day name must agree with the date
    }
    // The clock counts in units too fine to reach every year the header can spell (past
    // about 2262): such a time is not a time of this clock, and converting it would overflow.
    const sys_seconds exact = days + hours{hh} + minutes{mm} + seconds{ss};
    // Both limits are rounded inwards to whole seconds, so a time that passes can be cast without
    // overflow.
    if (exact > floor<seconds>(DateTime::max()) || exact < ceil<seconds>(DateTime::min())) {
        return std::nullopt;
    }
    return time_point_cast<system_clock::duration>(exact);
}

}  // namespace YTime
