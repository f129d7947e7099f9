/*
 * Runs the time service against a loopback HTTP server that sends fixed Date headers, mostly with
 * a fixed device clock too, so the expected times are exact. Requests are counted on the server
 * side, and answers are collected through a recording callback. Zero-length frames let network
 * work finish without moving game time, while one-second frames drive the watchdog and the refresh
 * wait. A test sets its URL list before it asks for the time, and teardown restores the default
 * list, which is set through a static call.
 */
#include "runtime/TimeCenter.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/LoopbackServer.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using YTime::DateTime;
using YTime::TimeCenter;
using YTime::TimeResult;

// Adds the time of day to midnight UTC of the date, so Utc(2024, 1, 2, 8, 30) is 2 January plus 8
// h 30 min. The cast brings the sum from whole seconds to the tick of the system clock.
DateTime Utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return time_point_cast<system_clock::duration>(sys_days{year{y} / month{m} / day{d}} +
                                                   hours{hh} + minutes{mm} + seconds{ss});
}

class TimeCenterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::HttpClient::ResetForTests();
        auto& s = m_server.server();
        s.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            res.set_header("Date", "Mon, 01 Jan 2024 12:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        s.Get("/later", [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            res.set_header("Date", "Tue, 02 Jan 2024 08:30:00 GMT");
            res.set_content("ok", "text/plain");
        });
        s.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            res.status = 404;
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The hit is counted before the handler blocks, so a test can wait for the count to
            // learn that the request has arrived. The date below is later than that of /later, so
            // a clock that had taken it would fail a check for 2 January 08:30.
            ++m_hits;
            m_server.Stall();
            res.set_header("Date", "Wed, 03 Jan 2024 00:00:00 GMT");
        });
        m_server.Start();
    }
    void TearDown() override {
        // The client is reset while the server still runs, since a test can end with a /stall
        // request outstanding.
        engine::HttpClient::ResetForTests();
        m_server.Stop();
        TimeCenter::SetURLs(TimeCenter::DefaultURLs());
        EngineTest::TearDown();
    }

    void UseUrls(const std::vector<std::string>& paths) {
        std::vector<std::string> urls;
        for (const auto& p : paths) {
            // Full addresses pass unchanged, which lets a test name a port other than the loopback
            // server's; a path such as "/time" gets the server's address in front.
            urls.push_back(p.starts_with("http") ? p : m_server.Url(p));
        }
        TimeCenter::SetURLs(urls);
    }

    // Frames that do not move the game clocks, until `done` or ~2 s of real time.
    template <class F>
    static void PumpUntil(F done) {
        auto start = steady_clock::now();
        // The condition is tested before the first frame, so one that already holds steps none.
        // Running out of time is not reported here: the loop just ends and the caller's next check
        // fails.
        while (!done() && steady_clock::now() - start < seconds(2)) {
            Frames(1, 0.0f);
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    // Runs for the whole stretch of real time. It serves checks that something does not happen, by
    // giving an unwanted request time to reach the server.
    static void PumpFor(int ms) {
        auto start = steady_clock::now();
        while (steady_clock::now() - start < milliseconds(ms)) {
            Frames(1, 0.0f);
            std::this_thread::sleep_for(milliseconds(1));
        }
    }

    // The callback captures the fixture, so it must not be called after the test has ended.
    TimeCenter::TimeAction Recorder() {
        return [this](const TimeResult& r) { m_answers.push_back(r); };
    }

    testing_support::LoopbackServer m_server;
    // Atomic because the server's handlers raise it on their own threads while the test reads it.
    std::atomic<int> m_hits{0};
    std::vector<TimeResult> m_answers;
};

TEST(TimeCenterDateTest, ParsesOnlyTheExactHeaderPattern) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Most rejected rows differ from a valid one in a single detail, such as the zone text, a
    // one-digit day, hour 24 or a trailing space. Letter case is the one thing that may vary. For
    // the upper limit, signed 64-bit nanoseconds since 1970 hold 9223372036 whole seconds, which
    // ends at 23:47:16, so 23:47:17 gives no value instead of a wrapped one.
    const Case cases[] = {
        {"Mon, 01 Jan 2024 12:00:00 GMT", Utc(2024, 1, 1, 12)},
        {"mon, 01 jan 2024 12:00:00 GMT", Utc(2024, 1, 1, 12)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", Utc(2024, 2, 29, 23, 59, 59)},
        {"Mon, 01 Jan 2024 12:00:00 +0000", std::nullopt},
        {"Tue, 01 Jan 2024 12:00:00 GMT", std::nullopt},  // day name disagrees
        {"Thu, 30 Feb 2024 12:00:00 GMT", std::nullopt},
        {"Mon, 1 Jan 2024 12:00:00 GMT", std::nullopt},
        {"Mon, 01 Jan 2024 24:00:00 GMT", std::nullopt},
        {"Mon, 01 Jan 2024 12:00:00 GMT ", std::nullopt},
        {"Mon, 01 Foo 2024 12:00:00 GMT", std::nullopt},
        {"", std::nullopt},
        // Only times the clock can hold: its last whole second is in April 2262.
        {"Fri, 31 Dec 2100 23:59:59 GMT", Utc(2100, 12, 31, 23, 59, 59)},
        {"Fri, 11 Apr 2262 23:47:16 GMT", Utc(2262, 4, 11, 23, 47, 16)},
        {"Fri, 11 Apr 2262 23:47:17 GMT", std::nullopt},
        {"Fri, 31 Dec 9999 23:59:59 GMT", std::nullopt},
        {"Wed, 01 Jan 1000 00:00:00 GMT", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeCenter::_GetDateFromString(c.text), c.expected);
    }
}

TEST_F(TimeCenterTest, FirstReadTakesTheDeviceClockAndALaterServerTimeReplacesIt) {
    engine::Time::SetWallClock([] { return Utc(2020, 5, 5); });
    UseUrls({"/time", "/later"});
    TimeCenter* tc = TimeCenter::Instance();
    // Reading before the request fixes the starting time in 2020, so the server's 2024 is a step
    // forward and is taken.
    EXPECT_EQ(tc->TimeValue(), Utc(2020, 5, 5));
    tc->GetCurTime(Recorder());
    PumpUntil([&] { return !m_answers.empty(); });
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_TRUE(m_answers[0].IsSuc);
    EXPECT_EQ(m_answers[0].CurDateTime, Utc(2024, 1, 1, 12));
    EXPECT_EQ(tc->TimeValue(), Utc(2024, 1, 1, 12));
    EXPECT_EQ(m_hits, 1) << "the second URL is not asked once the first answered";
}

TEST_F(TimeCenterTest, TimeNeverMovesBackwards) {
    engine::Time::SetWallClock([] { return Utc(2030, 1, 1); });
    UseUrls({"/time"});
    TimeCenter* tc = TimeCenter::Instance();
    EXPECT_EQ(tc->TimeValue(), Utc(2030, 1, 1));
    tc->GetCurTime(Recorder());
    PumpUntil([&] { return !m_answers.empty(); });
    ASSERT_EQ(m_answers.size(), 1u);
    // IsSuc says that a server answered, not that its time was used: 2024 lies before the 2030
    // already given out, so 2030 stays.
    EXPECT_TRUE(m_answers[0].IsSuc);
    EXPECT_EQ(m_answers[0].CurDateTime, Utc(2030, 1, 1)) << "the earlier server time is ignored";
}

TEST_F(TimeCenterTest, SlowFirstUrlGetsTheWatchdogAnswerAndTheSecondStillMovesTimeForward) {
    engine::Time::SetWallClock([] { return Utc(2020, 1, 1); });
    UseUrls({"/stall", "/later"});
    TimeCenter* tc = TimeCenter::Instance();
    tc->GetCurTime(Recorder(), 5000);
    // The request has to be held by the server before game time moves, or the watchdog could fire
    // before the first URL was even asked.
    PumpUntil([&] { return m_hits == 1; });
    // Four frames reach 4 s of the 5000 ms limit, so there is no answer yet; the fifth reaches it.
    Frames(4, 1.0f);
    EXPECT_TRUE(m_answers.empty());
    Frames(1, 1.0f);
    ASSERT_EQ(m_answers.size(), 1u) << "answered at 5 s";
    EXPECT_FALSE(m_answers[0].IsSuc);
    EXPECT_EQ(m_answers[0].CurDateTime, Utc(2020, 1, 1));
    // The watchdog answers the caller but does not end the round: the second URL is still asked,
    // and its time moves the clock without another callback.
    PumpUntil([&] { return tc->TimeValue() == Utc(2024, 1, 2, 8, 30); });
    EXPECT_EQ(tc->TimeValue(), Utc(2024, 1, 2, 8, 30));
    EXPECT_EQ(m_answers.size(), 1u) << "no second answer";
}

TEST_F(TimeCenterTest, EveryUrlFailingLogsOnceAndAnswersOnce) {
    engine::LogCapture cap;
    int refused = testing_support::RefusedPort();
    UseUrls({"/missing", "http://127.0.0.1:" + std::to_string(refused) + "/"});
    TimeCenter* tc = TimeCenter::Instance();
    tc->GetCurTime(Recorder());
    PumpUntil([&] { return !m_answers.empty(); });
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_FALSE(m_answers[0].IsSuc);
    Frames(6, 1.0f);  // past the watchdog
    EXPECT_EQ(m_answers.size(), 1u);
    // Two URLs failed in two ways, a 404 and a refused connection, yet the round logs one error.
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "Get Time Failed."));
}

TEST_F(TimeCenterTest, WithoutNetworkTheDeviceClockAnswersAtOnce) {
    engine::Time::SetWallClock([] { return Utc(2025, 3, 3); });
    engine::HttpClient::SetReachabilityProbe([] { return false; });
    UseUrls({"/time"});
    TimeCenter* tc = TimeCenter::Instance();
    tc->GetCurTime(Recorder());
    // No frame is stepped after the call, so the answer must have come from inside GetCurTime.
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_FALSE(m_answers[0].IsSuc);
    EXPECT_EQ(m_answers[0].CurDateTime, Utc(2025, 3, 3));
    tc->GetCurTime(nullptr);  // nobody to answer: nothing happens
    EXPECT_FALSE(tc->IsWaitingForAnswer());
    EXPECT_EQ(m_hits, 0);
}

TEST_F(TimeCenterTest, ANewCallerReplacesTheWaitingOne) {
    UseUrls({"/stall"});
    TimeCenter* tc = TimeCenter::Instance();
    int first = 0;
    tc->GetCurTime([&](const TimeResult&) { ++first; });
    tc->GetCurTime(Recorder());
    // Six seconds take the waiting request past its watchdog, and only the second callback is
    // answered.
    Frames(6, 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(m_answers.size(), 1u);
}

TEST_F(TimeCenterTest, RefreshStartsOnceAndFollowsScaledTime) {
    UseUrls({"/time"});
    TimeCenter* tc = TimeCenter::Instance();
    tc->StartRefreshTime(30);
    tc->StartRefreshTime(30);
    PumpUntil([&] { return m_hits >= 1; });
    // The hit count rises before the response is sent, so the time is read only after the client
    // has become idle.
    PumpUntil([] { return engine::HttpClient::ActiveCount() == 0; });
    EXPECT_EQ(m_hits, 1);
    EXPECT_EQ(tc->TimeValue(), Utc(2024, 1, 1, 12));
    engine::Time::SetTimeScale(0);
    // Forty seconds would cover the 30 s interval, but at scale 0 they add nothing to the wait.
    Frames(40, 1.0f);
    PumpFor(50);
    EXPECT_EQ(m_hits, 1) << "the refresh waits stand still while paused";
    engine::Time::SetTimeScale(1);
    // At scale 1 these frames add up to the full 30 s, and the second request goes out.
    Frames(30, 1.0f);
    PumpUntil([&] { return m_hits >= 2; });
    EXPECT_EQ(m_hits, 2);
}

}  // namespace
