// The download client's logic over a scripted transport and a stepped game clock: queue order,
// shared downloads and their callers' count, time-outs, retries across the two servers, aborts.
#include "data/net/NetLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/NetLoaderFake.h"
#include "data/net/NetUrlDefine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using data_test::FakeReply;
using data_test::FakeTransport;
using Tintwork::FD::LoadPriority;
using namespace Tintwork::FD::Net;

// Nothing connects to these addresses, since the transport is a fake. They only have to differ so
// that neither is a prefix of the other, because the tests tell the servers apart by how a URL
// starts.
constexpr const char* kPrimary = "http://127.0.0.1:1";
constexpr const char* kBackup = "http://127.0.0.1:2";
const std::string kNotFound = "HTTP/1.1 404 Not Found";

// A copy of what one delivery contained, so it can be checked after the request has moved on or
// been dropped by the loader.
struct Call {
    int index = -1;
    std::string error;
    bool isAbort = false;
    bool isTimeout = false;
    std::vector<uint8_t> bytes;
    int retryCount = 0;
    long code = 0;
};

// Records what one caller's finish callback received.
struct Caller {
    // A list and not a single value, so that a test can prove its caller was told exactly once.
    std::vector<Call> calls;
    std::vector<float> progress;
    // The lambda keeps a bare pointer to this caller, so the caller must outlive every frame in
    // which the loader may still finish the request. Each call makes a new callback that counts as
    // a separate listener, even for the same caller.
    NetLoadFinishCallback Finish() {
        return [this](const NetLoadRequest& r, int index) {
            calls.push_back({index, r.error(), r.isAbort(), r.isTimeout(), r.bytes(),
                             r.retryCount(), r.responseCode()});
        };
    }
    NetLoadProgressCallback Progress() {
        return [this](float p) { progress.push_back(p); };
    }
    // A method with the finish signature, needed for Bind: two callbacks bound to the same object
    // and method can be recognised as the same listener.
    void OnFinish(const NetLoadRequest& r, int index) {
        calls.push_back({index, r.error(), r.isAbort(), r.isTimeout(), r.bytes(), r.retryCount(),
                         r.responseCode()});
    }
};

NetUrl Url(const std::string& name) {
    return NetUrl("/t/" + name);
}
std::vector<uint8_t> Body(const std::string& text) {
    return {text.begin(), text.end()};
}

class NetLoaderTest : public testing_support::EngineTest {
protected:
    // Sets the two server prefixes, gives the loader a new fake transport and subscribes to
    // download reports. From then on nothing happens until a test runs frames, so requests can be
    // queued and inspected first.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(NetUrlDefine::SetCDNUrlPrefixs(kPrimary, kBackup));
        m_transport = std::make_shared<FakeTransport>();
        m_loader = NetLoader::Instance();
        ASSERT_NE(m_loader, nullptr);
        m_loader->SetTransport(m_transport);
        // The id is kept because the handler captures the fixture and must be removed before the
        // fixture is destroyed.
        m_reportId = OnDownloadReport().Add(
            [this](const DownloadRecord& record) { m_reports.push_back(record); });
    }
    void TearDown() override {
        OnDownloadReport().Remove(m_reportId);
        NetUrlDefine::ResetCDNUrlPrefixs();
        EngineTest::TearDown();
    }
    // Lists the waiting requests from the head on, so the first name is the one the next free main
    // worker takes.
    std::vector<std::string> MainQueueNames() const {
        std::vector<std::string> names;
        for (const auto& r : m_loader->mainQueue()) {
            names.push_back(r->url().GetFileName());
        }
        return names;
    }
    // The servers the GETs for that path went to, in order: "P" or "B".
    std::vector<std::string> Servers(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& t : m_transport->transfers) {
            // The leading /t/ makes the match cover the whole name: a look-up of "ok" does not
            // count a transfer of "book".
            if (t->url.ends_with("/t/" + name)) {
                out.push_back(t->url.starts_with(kPrimary) ? "P" : "B");
            }
        }
        return out;
    }

    NetLoader* m_loader = nullptr;
    std::shared_ptr<FakeTransport> m_transport;
    std::vector<DownloadRecord> m_reports;
    engine::HandlerId m_reportId{};
};

TEST_F(NetLoaderTest, PrioritiesPlaceRequestsInTheQueues) {
    Caller c;
    // No frame runs in this test, so no worker takes anything and the queue shows the placement
    // alone.
    m_loader->Load(Url("A"), LoadPriority::Top, c.Finish());
    m_loader->Load(Url("B"), LoadPriority::High, c.Finish());
    m_loader->Load(Url("C"), LoadPriority::Normal, c.Finish());
    EXPECT_EQ(MainQueueNames(), (std::vector<std::string>{"A", "B", "C"}));
    m_loader->Load(Url("D"), LoadPriority::High, c.Finish());
    m_loader->Load(Url("E"), LoadPriority::Top, c.Finish());
    m_loader->Load(Url("F"), LoadPriority::Normal, c.Finish());
    m_loader->Load(Url("G"), LoadPriority::Independent, c.Finish());
    // E goes ahead of the older A, so among Top requests the newest comes first. D goes behind the
    // older B but before C, and F goes to the end, so High and Normal keep their order of arrival.
    // G is missing because it has a queue of its own.
    EXPECT_EQ(MainQueueNames(), (std::vector<std::string>{"E", "A", "B", "D", "C", "F"}));
    ASSERT_EQ(m_loader->independentQueue().Count(), 1u);
    EXPECT_EQ(m_loader->independentQueue()[0]->url().GetFileName(), "G");

    // A later, more urgent caller of a queued path does not move it.
    m_loader->Load(Url("F"), LoadPriority::Top, c.Finish());
    EXPECT_EQ(MainQueueNames().back(), "F");
    EXPECT_EQ(m_loader->FindRequest(Url("F"))->referenceCount(), 2);
}

// The six are three main workers, two for retries and one for independent requests. The retry
// workers have nothing to do here, so four attempts start and the rest wait.
TEST_F(NetLoaderTest, SixWorkersTakeTheHeadsOfTheirQueuesOneAttemptPerFrame) {
    Caller c;
    for (const char* name : {"n1", "n2", "n3", "n4", "n5"}) {
        m_loader->Load(Url(name), LoadPriority::Normal, c.Finish());
    }
    // Added after the five normal requests and still among the first three to start, because Top
    // goes to the head.
    m_loader->Load(Url("top"), LoadPriority::Top, c.Finish());
    m_loader->Load(Url("i1"), LoadPriority::Independent, c.Finish());
    m_loader->Load(Url("i2"), LoadPriority::Independent, c.Finish());
    Frames(1);
    // Three main workers took the three heads; the one independent worker took the first.
    std::vector<std::string> started;
    for (const auto& t : m_transport->transfers) {
        started.push_back(t->url.substr(t->url.rfind('/') + 1));
    }
    // The order in which the workers take their steps within a frame is not part of the rule, so
    // the names are sorted before they are compared.
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (std::vector<std::string>{"i1", "n1", "n2", "top"}));
    EXPECT_EQ(m_loader->requestsInFlight().size(), 4u);
    Frames(5);
    EXPECT_EQ(m_transport->transfers.size(), 4u) << "workers are busy until their attempt ends";

    // All requests share one caller, so it does not matter whose transfer is first in the list.
    // The frame after it ends delivers the result, and the worker picks up its next request one
    // frame later: four transfers become five.
    m_transport->transfers[0]->Succeed(Body("x"));
    Frames(1);
    EXPECT_EQ(c.calls.size(), 1u);
    Frames(1);
    EXPECT_EQ(m_transport->transfers.size(), 5u) << "the freed worker takes the next head";
}

TEST_F(NetLoaderTest, SuccessDeliversBytesProgressAndOneReport) {
    Caller c;
    m_loader->Load(Url("ok"), LoadPriority::Normal, c.Finish(), c.Progress());
    Frames(1);
    ASSERT_EQ(m_transport->transfers.size(), 1u);
    auto t = m_transport->transfers[0];
    // The full address is the server prefix, then /Hueberry, then the path the caller gave.
    EXPECT_EQ(t->url, std::string(kPrimary) + "/Hueberry/t/ok");
    EXPECT_FALSE(t->loadTexture);
    t->progress = 0.25f;
    Frames(1);
    // The value is set again without a change, and the expected list holds 0.25 only once:
    // progress is passed on when it differs from the last report. The final 1.0 is never set by
    // the test; the loader adds it on success.
    t->progress = 0.25f;
    Frames(1);
    t->progress = 0.5f;
    Frames(1);
    t->Succeed(Body("hello"), 200);
    Frames(1);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0].index, 0);
    EXPECT_EQ(c.calls[0].error, "");
    EXPECT_EQ(c.calls[0].bytes, Body("hello"));
    EXPECT_EQ(c.calls[0].code, 200);
    EXPECT_EQ(c.progress, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    // The loader has to release a finished transfer and drop the request from the ones in flight,
    // or later loads of the same path would join a download that is over.
    EXPECT_TRUE(t->released);
    EXPECT_TRUE(m_loader->requestsInFlight().empty());
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].type, DownloadType::Success);
    EXPECT_EQ(m_reports[0].cdn, kPrimary);
    EXPECT_EQ(m_reports[0].fileName, "ok");
    // The attempt starts in the first frame and ends four frames later, at 60 frames a second.
    EXPECT_NEAR(m_reports[0].loadTime, 4.0 / 60.0, 1e-4);
}

TEST_F(NetLoaderTest, ThreeCallersWhileQueuedShareOneDownloadAndAbortsCountDown) {
    // One abort of three: the other two still get the download, and so does the one who left.
    Caller a, b, c;
    m_loader->Load(Url("shared"), LoadPriority::Normal, a.Finish());
    m_loader->Load(Url("shared"), LoadPriority::High, b.Finish());
    m_loader->Load(Url("shared"), LoadPriority::Normal, c.Finish());
    auto request = m_loader->FindRequest(Url("shared"));
    EXPECT_EQ(m_loader->mainQueue().Count(), 1u);
    EXPECT_EQ(request->referenceCount(), 3);
    // An abort names only the path, so it lowers the count without knowing which caller left. All
    // three callbacks stay listed, and that is why each of them is served below.
    m_loader->AbortNetLoadRequest(Url("shared"));
    EXPECT_EQ(request->referenceCount(), 2);
    EXPECT_FALSE(request->isAbort());
    // Scripted before any frame runs: the fake's answer has to be in place when a worker starts
    // the attempt.
    m_transport->Script("/t/shared", {FakeReply{"", Body("data")}});
    Frames(2);
    EXPECT_EQ(m_transport->CountFor("/t/shared"), 1);
    for (Caller* caller : {&a, &b, &c}) {
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].bytes, Body("data"));
    }
    // The index is the place of the caller in the order of joining, not its priority: b asked with
    // High and is still second.
    EXPECT_EQ(a.calls[0].index, 0);
    EXPECT_EQ(b.calls[0].index, 1);
    EXPECT_EQ(c.calls[0].index, 2);
}

TEST_F(NetLoaderTest, AllCallersAbortingWhileQueuedFinishesWithAbortInQueue) {
    Caller a, b, c;
    for (Caller* caller : {&a, &b, &c}) {
        m_loader->Load(Url("gone"), LoadPriority::Normal, caller->Finish());
    }
    // Three callers need three aborts. Only the one that brings the count to zero marks the
    // request as aborted, and it stays in the queue until a worker reaches it and tells the
    // callers.
    for (int i = 0; i < 3; ++i) {
        m_loader->AbortNetLoadRequest(Url("gone"));
    }
    EXPECT_TRUE(m_loader->FindRequest(Url("gone"))->isAbort());
    Frames(2);
    EXPECT_EQ(m_transport->CountFor("/t/gone"), 0) << "nothing is fetched for nobody";
    for (Caller* caller : {&a, &b, &c}) {
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].error, "abortInQueue");
        EXPECT_TRUE(caller->calls[0].bytes.empty());
    }
    // One report for the download, not one for each of its three callers.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].type, DownloadType::Abort);

    // A caller who comes back before a worker takes it revives it.
    Caller d;
    m_loader->Load(Url("back"), LoadPriority::Normal, d.Finish());
    m_loader->AbortNetLoadRequest(Url("back"));
    m_loader->Load(Url("back"), LoadPriority::Normal, d.Finish());
    EXPECT_FALSE(m_loader->FindRequest(Url("back"))->isAbort());
    // The count went from 1 to 0 and back to 1, and the return also took the abort mark away. A
    // mark left standing would make the worker end the request with "abortInQueue".
    EXPECT_EQ(m_loader->FindRequest(Url("back"))->referenceCount(), 1);
}

TEST_F(NetLoaderTest, OneOfTwoCallersAbortingInFlightLeavesTheDownloadToTheOther) {
    Caller a, b;
    m_loader->Load(Url("pic"), LoadPriority::Normal, a.Finish());
    Frames(1);
    // The request has left the queue but is still found among those in flight, so b joins the
    // running transfer and no second one starts.
    m_loader->Load(Url("pic"), LoadPriority::Normal, b.Finish());
    auto request = m_loader->FindRequest(Url("pic"));
    EXPECT_EQ(request->referenceCount(), 2);
    // The count drops from 2 to 1. As it is not zero, the transfer has to go on.
    m_loader->AbortNetLoadRequest(Url("pic"));
    auto t = m_transport->transfers.at(0);
    EXPECT_FALSE(t->aborted);
    t->Succeed(Body("pixels"));
    Frames(1);
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].error, "");
    EXPECT_EQ(b.calls[0].bytes, Body("pixels"));
    EXPECT_EQ(b.calls[0].index, 1);
    EXPECT_EQ(m_transport->transfers.size(), 1u);
}

TEST_F(NetLoaderTest, TheLastCallerAbortingInFlightStopsTheAttemptForGood) {
    Caller a, b;
    m_loader->Load(Url("pic"), LoadPriority::Normal, a.Finish());
    Frames(1);
    m_loader->Load(Url("pic"), LoadPriority::Normal, b.Finish());
    m_loader->AbortNetLoadRequest(Url("pic"));
    m_loader->AbortNetLoadRequest(Url("pic"));
    // The transfer is stopped inside the abort call that brings the count to zero, without waiting
    // for the worker's next frame.
    EXPECT_TRUE(m_transport->transfers.at(0)->aborted);
    // More frames than the delivery needs, so that a wrongly started retry would show up as a
    // second transfer.
    Frames(3);
    for (Caller* caller : {&a, &b}) {
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].error, "Request aborted");
        EXPECT_TRUE(caller->calls[0].isAbort);
        EXPECT_TRUE(caller->calls[0].bytes.empty());
    }
    EXPECT_EQ(m_transport->transfers.size(), 1u) << "an abort is final, never retried";
}

TEST_F(NetLoaderTest, ACallerComingBackAfterTheAttemptWasStoppedGetsANewAttempt) {
    Caller a, b;
    m_loader->Load(Url("pic"), LoadPriority::Normal, a.Finish());
    Frames(1);
    m_loader->AbortNetLoadRequest(Url("pic"));
    ASSERT_TRUE(m_transport->transfers.at(0)->aborted);
    // The stopped transfer cannot be continued, but the request has a caller again when the worker
    // looks at it, so the worker starts over where it would otherwise report an abort.
    m_loader->Load(Url("pic"), LoadPriority::Normal, b.Finish());  // before the worker's step
    // The first transfer already exists, so this answer can only go to the second one.
    m_transport->Script("/t/pic", {FakeReply{"", Body("late")}});
    Frames(4);
    EXPECT_EQ(m_transport->transfers.size(), 2u);
    // The caller who left gets the late bytes as well: its callback was never taken off the list.
    for (Caller* caller : {&a, &b}) {
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].error, "");
        EXPECT_EQ(caller->calls[0].bytes, Body("late"));
    }
}

TEST_F(NetLoaderTest, FailuresAreRetriedAlternatingServersUpToSixAttempts) {
    Caller c;
    // A single scripted answer serves all six attempts. The error page has a body on purpose, so
    // that the empty result proves it was thrown away.
    m_transport->Script("/t/missing", {FakeReply{kNotFound, Body("error page"), 404}});
    m_loader->Load(Url("missing"), LoadPriority::Normal, c.Finish());
    Frames(30);
    EXPECT_EQ(Servers("missing"), (std::vector<std::string>{"P", "B", "P", "B", "P", "B"}));
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0].error, kNotFound);
    EXPECT_EQ(c.calls[0].code, 404);
    EXPECT_TRUE(c.calls[0].bytes.empty()) << "an error page is never content";
    EXPECT_FALSE(c.calls[0].isAbort);
    EXPECT_EQ(c.calls[0].retryCount, 5);
    // Retries are not reported one by one. The only report names the last server asked, and with
    // the primary first the sixth attempt falls on the backup.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].type, DownloadType::Failed);
    EXPECT_EQ(m_reports[0].retryCount, 5);
    EXPECT_EQ(m_reports[0].cdn, kBackup);
    EXPECT_EQ(m_reports[0].error, kNotFound);
}

// There are two ways to be final: the caller asked for no retry, or the error text itself says
// that another attempt is pointless. The 404 of the first case would be retried under Load.
TEST_F(NetLoaderTest, FinalFailuresTakeOneAttempt) {
    struct Case {
        const char* name;
        bool canRetry;
        std::string error;
    };
    for (const Case& k :
         {Case{"noretry", false, kNotFound}, Case{"offline", true, "No Internet Connection"},
          Case{"useraborted", true, "User Aborted"}}) {
        SCOPED_TRACE(k.name);
        Caller c;
        m_transport->Script(std::string("/t/") + k.name, {FakeReply{k.error, {}, 0}});
        if (k.canRetry) {
            m_loader->Load(Url(k.name), LoadPriority::Normal, c.Finish());
        } else {
            m_loader->LoadWithoutRetry(Url(k.name), LoadPriority::Top, 7, c.Finish());
        }
        // Ten frames would be enough for all six attempts, so a count of one means that no retry
        // took place.
        Frames(10);
        EXPECT_EQ(m_transport->CountFor(std::string("/t/") + k.name), 1);
        ASSERT_EQ(c.calls.size(), 1u);
        EXPECT_EQ(c.calls[0].error, k.error);
        EXPECT_EQ(c.calls[0].retryCount, 0);
    }
}

TEST_F(NetLoaderTest, ARetryKeepsTheCallersCount) {
    Caller a, b;
    FakeReply pending;
    // A pending answer holds the second attempt open, so the test can look at the request and
    // change it between the retry and its end.
    pending.pending = true;
    m_transport->Script("/t/flaky",
                        {FakeReply{"HTTP/1.1 500 Internal Server Error", {}, 500}, pending});
    m_loader->Load(Url("flaky"), LoadPriority::Normal, a.Finish());
    m_loader->Load(Url("flaky"), LoadPriority::Normal, b.Finish());
    // In the first frame a main worker gets the 500 and hands the request on; in the second a
    // retry worker starts the new attempt on the other server.
    Frames(2);
    ASSERT_EQ(m_transport->transfers.size(), 2u);
    auto request = m_loader->FindRequest(Url("flaky"));
    EXPECT_EQ(request->retryCount(), 1);
    // Had the retry reset the count to one, the single abort that follows would stop a download b
    // is still waiting for.
    EXPECT_EQ(request->referenceCount(), 2) << "both callers still wait after the retry";
    m_loader->AbortNetLoadRequest(Url("flaky"));  // one of the two gives up during the retry
    EXPECT_FALSE(request->isAbort());
    EXPECT_FALSE(m_transport->transfers[1]->aborted);
    m_transport->transfers[1]->Succeed(Body("second"));
    Frames(2);
    EXPECT_EQ(Servers("flaky"), (std::vector<std::string>{"P", "B"}));
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].bytes, Body("second"));
    EXPECT_EQ(b.calls[0].retryCount, 1);
}

TEST_F(NetLoaderTest, MainPoolTimesOutTenSecondsAfterTheStartEvenWithProgress) {
    Caller c;
    m_loader->Load(Url("slow"), LoadPriority::Normal, c.Finish(), c.Progress());
    // This frame only starts the attempt; its clock begins here and the steps below are counted
    // from it.
    Frames(1, 0.5f);
    auto first = m_transport->transfers.at(0);
    // 20 steps of 0.5 make exactly 10, as halves are added without rounding, so the border itself
    // can be tested. The next step brings 10.5 and ends the attempt.
    for (int i = 0; i < 20; ++i) {  // 10 s with progress every frame
        first->progress = 0.01f * static_cast<float>(i + 1);
        Frames(1, 0.5f);
    }
    EXPECT_FALSE(first->aborted) << "exactly 10 s is not more than 10 s";
    Frames(1, 0.5f);
    EXPECT_TRUE(first->aborted);
    Frames(2, 0.5f);
    ASSERT_EQ(m_transport->transfers.size(), 2u) << "a time-out is retried";
    EXPECT_EQ(Servers("slow"), (std::vector<std::string>{"P", "B"}));
    // A time-out that leads to a retry is not passed on to the caller.
    EXPECT_TRUE(c.calls.empty());
    m_transport->transfers[1]->Succeed(Body("done"));
    Frames(1, 0.5f);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0].bytes, Body("done"));
    // The flag describes the attempt that ended the download. The first one did time out, but its
    // mark must be gone once the second starts.
    EXPECT_FALSE(c.calls[0].isTimeout);
}

TEST_F(NetLoaderTest, IndependentPoolTimesOutOnlyAfterSevenSecondsWithoutProgress) {
    Caller c;
    m_loader->Load(Url("big"), LoadPriority::Independent, c.Finish());
    Frames(1, 1.0f);
    auto t = m_transport->transfers.at(0);
    // New progress comes with every even i, so the waiting time starts again long before it
    // reaches 7 seconds.
    for (int i = 0; i < 30; ++i) {  // 60 s overall, progress every 2 s
        if (i % 2 == 0) {
            t->progress = 0.01f * static_cast<float>(i + 1);
        }
        Frames(1, 1.0f);
    }
    EXPECT_FALSE(t->aborted);
    // The last new value was seen at i = 28, and i = 29 added one second of silence. Six more make
    // exactly 7, which is still allowed; the next frame makes 8 and stops the attempt.
    Frames(6, 1.0f);
    EXPECT_FALSE(t->aborted) << "7 s without progress is not more than 7 s";
    Frames(1, 1.0f);
    EXPECT_TRUE(t->aborted);
    Frames(2, 1.0f);
    ASSERT_EQ(m_transport->transfers.size(), 2u);
    EXPECT_EQ(m_loader->FindRequest(Url("big"))->retryCount(), 1);
    // The independent worker keeps the request and asks again itself, so it never passes through
    // the queue of the retry workers and is still found in flight.
    EXPECT_TRUE(m_loader->retryQueue().Count() == 0) << "Independent retries stay on their worker";
}

TEST_F(NetLoaderTest, PausedGameClockNeverTimesOut) {
    Caller c;
    m_loader->Load(Url("paused"), LoadPriority::Normal, c.Finish());
    Frames(1);
    // With a scale of zero the 100 frames add no game time, although their steps come to ten times
    // the main limit. After the scale is set back, 12 further seconds exceed the 10 and the
    // attempt ends.
    engine::Time::SetTimeScale(0);
    Frames(100, 1.0f);
    EXPECT_FALSE(m_transport->transfers.at(0)->aborted);
    engine::Time::SetTimeScale(1);
    Frames(12, 1.0f);
    EXPECT_TRUE(m_transport->transfers.at(0)->aborted);
}

TEST_F(NetLoaderTest, OwnTimeoutReplacesThePoolsAndWithoutRetryEndsAfterOneAttempt) {
    Caller c;
    m_loader->LoadWithoutRetry(Url("cfg"), LoadPriority::Top, 7, c.Finish());
    Frames(1, 1.0f);
    // The first frame started the attempt, so exactly 7 seconds have passed here and the request's
    // own limit is not yet exceeded. The following frames pass it long before the 10 seconds of
    // the pool.
    Frames(7, 1.0f);
    EXPECT_TRUE(c.calls.empty());
    Frames(3, 1.0f);
    ASSERT_EQ(c.calls.size(), 1u);
    // A time-out ends the transfer by aborting it, so both flags are set and the caller reads
    // "Request aborted". Code that must tell the two apart has to look at isTimeout; the report
    // does so and files it as a failure with its own text.
    EXPECT_TRUE(c.calls[0].isTimeout);
    EXPECT_TRUE(c.calls[0].isAbort);
    EXPECT_EQ(c.calls[0].error, "Request aborted");
    EXPECT_EQ(m_transport->transfers.size(), 1u);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].type, DownloadType::Failed);
    EXPECT_EQ(m_reports[0].error, "Request timeout");
}

TEST_F(NetLoaderTest, ACallerJoiningAnAttemptInFlightGivesItFreshRetries) {
    Caller a, b;
    FakeReply pending;
    pending.pending = true;
    m_transport->Script("/t/join",
                        {FakeReply{kNotFound, {}, 404}, FakeReply{kNotFound, {}, 404}, pending});
    m_loader->Load(Url("join"), LoadPriority::Normal, a.Finish());
    // The primary fails, the backup fails, and the third attempt stays open: three transfers and a
    // retry count of 2.
    Frames(4);
    ASSERT_EQ(m_transport->transfers.size(), 3u);
    auto request = m_loader->FindRequest(Url("join"));
    ASSERT_EQ(m_loader->requestsInFlight().size(), 1u);
    EXPECT_EQ(request->retryCount(), 2);
    m_loader->Load(Url("join"), LoadPriority::Normal, b.Finish());
    // The new caller did not use up those two retries, so the count starts again at zero while the
    // running attempt goes on untouched.
    EXPECT_EQ(request->retryCount(), 0);
    EXPECT_EQ(request->referenceCount(), 2);

    // Replaces the script for attempts that start from now on. The third is already open and is
    // failed by hand below; five retries follow it, giving 3 + 5 = 8 transfers.
    m_transport->Script("/t/join", {FakeReply{kNotFound, {}, 404}});
    m_transport->transfers[2]->Fail(kNotFound, 404);
    Frames(30);
    EXPECT_EQ(m_transport->transfers.size(), 8u) << "three attempts, then five fresh retries";
    for (Caller* caller : {&a, &b}) {
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0].error, kNotFound);
        EXPECT_EQ(caller->calls[0].retryCount, 5);
    }
}

TEST_F(NetLoaderTest, ANewCallerTakesARequestBackFromTheRetryQueue) {
    Caller a, b;
    FakeReply pending;
    pending.pending = true;
    // Keep both retry workers busy so that the next retry waits in its queue.
    for (const char* busy : {"/t/r1", "/t/r2"}) {
        m_transport->Script(busy, {FakeReply{kNotFound, {}, 404}, pending});
    }
    m_loader->Load(Url("r1"), LoadPriority::Normal, a.Finish());
    m_loader->Load(Url("r2"), LoadPriority::Normal, a.Finish());
    // In the first frame both requests fail on the main workers; in the second their pending
    // retries occupy the two retry workers.
    Frames(2);
    m_transport->Script("/t/back", {FakeReply{kNotFound, {}, 404}});
    m_loader->Load(Url("back"), LoadPriority::Normal, a.Finish());
    // A main worker is free and takes "back" at once; it fails and has nowhere to go but the retry
    // queue.
    Frames(1);
    ASSERT_EQ(m_loader->retryQueue().Count(), 1u);
    // Waits at the head of the main queue so that the next call can show "back" being placed by
    // its new Top priority, in front of it.
    m_loader->Load(Url("other"), LoadPriority::Top, b.Finish());
    m_loader->Load(Url("back"), LoadPriority::Top, b.Finish());
    // The request must leave the retry queue when it enters the main one, or two workers could
    // take the same request.
    EXPECT_EQ(m_loader->retryQueue().Count(), 0u);
    EXPECT_EQ(MainQueueNames(), (std::vector<std::string>{"back", "other"}));
    auto request = m_loader->FindRequest(Url("back"));
    // A caller who joins during the wait gives it all its retries again, just as one who joins a
    // running attempt does.
    EXPECT_EQ(request->retryCount(), 0);
    EXPECT_EQ(request->priority(), LoadPriority::Top);
    EXPECT_EQ(request->url().GetCurrentCDNIndex(), 1) << "it keeps the server the retry chose";
    // One for a, who has waited since the first attempt, and one for b.
    EXPECT_EQ(request->referenceCount(), 2);
}

TEST_F(NetLoaderTest, ListenersAreListedOnceAndAThrowingOneDoesNotStopTheOthers) {
    Caller a, b;
    // A bound callback can be compared, so the second Bind with the same object and method is
    // recognised and not listed again.
    auto bound = NetLoadFinishCallback::Bind(&a, &Caller::OnFinish);
    m_loader->Load(Url("once"), LoadPriority::Normal, bound);
    m_loader->Load(Url("once"), LoadPriority::Normal,
                   NetLoadFinishCallback::Bind(&a, &Caller::OnFinish));
    m_loader->Load(Url("once"), LoadPriority::Normal,
                   [](const NetLoadRequest&, int) { throw std::runtime_error("boom"); });
    m_loader->Load(Url("once"), LoadPriority::Normal, b.Finish());
    m_loader->Load(Url("once"), LoadPriority::Normal, nullptr);
    m_transport->Script("/t/once", {FakeReply{"", Body("x")}});
    engine::LogCapture cap;
    Frames(2);
    ASSERT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(a.calls[0].index, 0);
    ASSERT_EQ(b.calls.size(), 1u);
    // The bound listener is 0 and the throwing one is 1, so b being 2 shows that the repeated
    // entry took no place. It also shows that the exception was caught and logged, as b comes
    // after it.
    EXPECT_EQ(b.calls[0].index, 2);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "boom"));
}

// A body that fails the caller's check (a stale or damaged copy on one server) counts as a
// failed attempt: the other server is asked, and only a body that passes is delivered.
TEST_F(NetLoaderTest, ABodyFailingItsCheckIsAskedOfTheOtherServer) {
    // Each case gives the answers in order, the servers expected to be asked and the final result.
    // With "stale on both" the single answer is used for all six attempts.
    struct Case {
        const char* name;
        std::deque<FakeReply> replies;
        bool texture;
        std::vector<std::string> servers;
        std::string error;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"stale on the primary",
         {FakeReply{"", Body("stale")}, FakeReply{"", Body("good")}},
         false,
         {"P", "B"},
         "",
         Body("good")},
        {"texture stale on the primary",
         {FakeReply{"", Body("stale")}, FakeReply{"", Body("good")}},
         true,
         {"P", "B"},
         "",
         Body("good")},
        {"stale on both",
         {FakeReply{"", Body("stale")}},
         false,
         {"P", "B", "P", "B", "P", "B"},
         std::string(NetLoadRequest::kErrorBodyRejected),
         {}},
        {"good at once", {FakeReply{"", Body("good")}}, false, {"P"}, "", Body("good")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable refers into the array, so the pointer difference is its index and the
        // third case is called "checked2". The transport keeps the transfers of earlier cases, and
        // separate names keep them out of this case's count.
        const std::string name = std::string("checked") + std::to_string(&c - cases);
        m_transport->Script("/t/" + name, c.replies);
        Caller caller;
        std::vector<std::string> checkedUrls;
        // The check refers to locals of this round, so the download has to finish within the
        // frames run below.
        auto check = [&](const std::vector<uint8_t>& bytes, const std::string& url) {
            checkedUrls.push_back(url);
            return bytes == Body("good");
        };
        if (c.texture) {
            // The null stands for the progress callback, which has to be passed to reach the check
            // behind it.
            m_loader->LoadTexture(Url(name), LoadPriority::Normal, caller.Finish(), nullptr, check);
        } else {
            m_loader->Load(Url(name), LoadPriority::Normal, caller.Finish(), nullptr, check);
        }
        Frames(30);
        EXPECT_EQ(Servers(name), c.servers);
        ASSERT_EQ(caller.calls.size(), 1u);
        EXPECT_EQ(caller.calls[0].error, c.error);
        // A rejected body is never handed out, not even after the last attempt: when both servers
        // are stale the caller gets the error and no bytes.
        EXPECT_EQ(caller.calls[0].bytes, c.bytes);
        EXPECT_FALSE(caller.calls[0].isAbort);
        // Asserted before the first element is read. The equal counts also show that each attempt
        // had its own body checked.
        ASSERT_EQ(checkedUrls.size(), c.servers.size()) << "every body is checked once";
        EXPECT_TRUE(checkedUrls[0].starts_with(kPrimary));
        EXPECT_TRUE(checkedUrls[0].ends_with("/t/" + name));
    }
}

// A server that accepts the request and then sends nothing, on both servers: every attempt times
// out at the pool's limit on the game clock, the download ends after six of them, and one error
// line names the file (the callers see an abort and say nothing of it).
TEST_F(NetLoaderTest, AStallOnBothServersEndsAfterSixTimeOutsWithALineNamingTheFile) {
    FakeReply stall;
    // Nothing ever answers this reply, so only the loader's own time-out can end an attempt.
    stall.pending = true;
    m_transport->Script("/t/stalled", {stall});
    Caller c;
    engine::LogCapture cap;
    m_loader->Load(Url("stalled"), LoadPriority::Normal, c.Finish());
    double seconds = 0;
    // The second condition keeps the test from hanging if the download never ends; it allows twice
    // the expected 60 seconds.
    while (c.calls.empty() && seconds < 120) {
        Frames(1, 0.25f);
        seconds += 0.25;
    }
    ASSERT_EQ(c.calls.size(), 1u);
    // With a limit of 10 and steps of 0.25 an attempt ends at 10.25, the first step above the
    // limit, so six take at least 61.5. The upper bound leaves one second per attempt for that
    // overshoot and for passing the request on.
    EXPECT_LE(seconds, 6 * (NetLoader::kMainTimeout + 1.0));
    EXPECT_GT(seconds, 6 * NetLoader::kMainTimeout);
    EXPECT_EQ(Servers("stalled"), (std::vector<std::string>{"P", "B", "P", "B", "P", "B"}));
    // Here the last attempt timed out too, so the flag stays set, unlike in a download that
    // recovers on its second try.
    EXPECT_TRUE(c.calls[0].isTimeout);
    EXPECT_TRUE(c.calls[0].bytes.empty());
    // The line carries the path, the number of attempts and the server asked last, which is the
    // backup because the sixth attempt is an even one.
    EXPECT_TRUE(cap.Contains(
        engine::LogType::Error,
        "/t/stalled timed out on every attempt (6, the last on " + std::string(kBackup) + ")"));
}

}  // namespace
