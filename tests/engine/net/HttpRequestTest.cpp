/*
 * Exercises the HTTP client against a server on the loopback interface, through polled requests
 * and through the blocking fetch. The fixture registers the routes and starts the server; a test
 * then creates a request, runs engine frames until it ends and checks its error, status, body and
 * progress. Two clocks matter: the server works in real time, while the timeouts of polled
 * requests count the frame time passed to Frames, so bytes can travel without a timeout coming
 * closer. The client keeps static state such as its active count, so the fixture resets it before
 * and after each test.
 */
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "support/LoopbackServer.h"
#include "support/EngineFixture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using testing_support::LoopbackServer;

class HttpRequestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpClient::ResetForTests();
        auto& s = m_server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Mon, 01 Jan 2024 12:00:00 GMT");
            res.set_header("X-Thing", "forty two");
            // Two tests compare the received size with these 20000 bytes, directly and through the
            // redirect, so the numbers must change together.
            res.set_content(std::string(20000, 'x'), "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The content is set only after Stall returns, so a client waiting on this route sees
            // no response while the handler is held.
            m_server.Stall();
            res.set_content("late", "text/plain");
        });
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // Announces 10 bytes, sends one, then stalls.
            res.set_content_provider(10, "text/plain",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("a", 1);
                                         m_server.Stall();
                                         // Returning false makes httplib give up the response, so
                                         // the other nine announced bytes are never sent.
                                         return false;
                                     });
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            // Joining both headers with a bar lets a single body comparison check the agent and
            // the cookie.
            res.set_content(
                req.get_header_value("User-Agent") + "|" + req.get_header_value("Cookie"),
                "text/plain");
        });
        m_server.Start();
    }
    void TearDown() override {
        // The client is reset while the server it may still be talking to exists. The engine base,
        // set up first, is torn down last.
        HttpClient::ResetForTests();
        m_server.Stop();
        EngineTest::TearDown();
    }

    // Runs frames without advancing the game clocks until the request is done or about
    // two seconds of real time have passed.
    static void PumpUntilDone(const HttpRequest& req) {
        // The limit has to be real time because the game clocks stand still here. Running into it
        // only ends the loop, so the caller must check the request afterwards.
        auto start = std::chrono::steady_clock::now();
        while (!req.isDone() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
            Frames(1, 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Lets the transfer reach the server (real time), without moving the game clock.
    static void PumpRealtime(int milliseconds) {
        // Unlike PumpUntilDone, this runs for the whole span whatever the requests do, which suits
        // tests showing that something does not happen.
        auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(milliseconds)) {
            Frames(1, 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackServer m_server;
};

TEST_F(HttpRequestTest, SuccessCarriesBodyHeadersAndFullProgress) {
    auto req = HttpRequest::Get(m_server.Url("/hello"));
    EXPECT_FALSE(req->isDone()) << "a request never completes inside Get";
    EXPECT_EQ(HttpClient::ActiveCount(), 1u);
    PumpUntilDone(*req);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "");
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->data().size(), 20000u);
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
    // Header lookup ignores case: the server sends "Date" and "X-Thing", and both are found under
    // another spelling.
    EXPECT_EQ(req->GetResponseHeader("date").value_or(""), "Mon, 01 Jan 2024 12:00:00 GMT");
    EXPECT_EQ(req->GetResponseHeader("X-THING").value_or(""), "forty two");
    EXPECT_FALSE(req->GetResponseHeader("X-Absent").has_value());
    // The request object is still held here, so the count follows running transfers and not living
    // handles.
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedAndHeadersAreTheFinalOnes) {
    auto req = HttpRequest::Get(m_server.Url("/redirect"));
    PumpUntilDone(*req);
    EXPECT_EQ(req->error(), "");
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->data().size(), 20000u);
    EXPECT_TRUE(req->GetResponseHeader("X-Thing").has_value());
    // Only the redirect answer carries Location, so its absence shows that the headers of the
    // first hop were dropped.
    EXPECT_FALSE(req->GetResponseHeader("Location").has_value());
}

TEST_F(HttpRequestTest, ErrorStatusesAreErrorsNotData) {
    struct Case {
        const char* path;
        long code;
        const char* error;
    };
    // The expected error is the whole status line, while the numeric code stays readable on its
    // own.
    for (const Case& c : {Case{"/missing", 404, "HTTP/1.1 404 Not Found"},
                          Case{"/broken", 500, "HTTP/1.1 500 Internal Server Error"}}) {
        SCOPED_TRACE(c.path);
        auto req = HttpRequest::Get(m_server.Url(c.path));
        PumpUntilDone(*req);
        ASSERT_TRUE(req->isDone());
        EXPECT_EQ(req->responseCode(), c.code);
        EXPECT_EQ(req->error(), c.error);
        EXPECT_TRUE(req->data().empty()) << "an error page must never pass for content";
        EXPECT_LT(req->progress(), 1.0f);
    }
}

TEST_F(HttpRequestTest, WholeRequestTimeoutRunsOnTheGameRealClock) {
    // The limit is 5 s of game time. The 50 ms of real pumping adds nothing to it, four frames of
    // 1 s bring it to 4, and the fifth reaches 5 and ends the request.
    auto req = HttpRequest::Get(m_server.Url("/stall"), engine::HttpOptions::Timeouts(5));
    PumpRealtime(50);
    EXPECT_FALSE(req->isDone()) << "the real clock has not moved yet";
    Frames(4, 1.0f);
    EXPECT_FALSE(req->isDone());
    Frames(1, 1.0f);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "Request timeout");
    EXPECT_TRUE(req->isTimeout());
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpRequestTest, IdleTimeoutFiresOnlyWhenBytesStopComing) {
    // The first argument is the whole-request limit, and zero there does not end the request; the
    // second allows 2 s without new bytes.
    auto req = HttpRequest::Get(m_server.Url("/trickle"), engine::HttpOptions::Timeouts(0, 2));
    // Wait until the first byte has arrived; that resets the idle clock.
    auto start = std::chrono::steady_clock::now();
    // PumpUntilDone would not fit, as this request cannot finish by itself; the loop waits for the
    // first byte instead, under the same two-second guard.
    while (req->downloadedBytes() == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        Frames(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(req->downloadedBytes(), 1u);
    // One byte of the ten announced gives 0.1.
    EXPECT_NEAR(req->progress(), 0.1f, 1e-6);
    // 1.5 s of silence is below the 2 s limit; the 0.6 s frame further down makes it 2.1 s and
    // ends the request.
    Frames(1, 1.5f);
    EXPECT_FALSE(req->isDone());
    Frames(1, 0.6f);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "Request timeout");
    EXPECT_TRUE(req->data().empty()) << "a cut body is not handed out";
}

TEST_F(HttpRequestTest, RefusedPortIsAConnectFailure) {
    int port = testing_support::RefusedPort();
    auto req = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    PumpUntilDone(*req);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "Cannot connect to destination host");
    // No HTTP answer was received, so there is no status and the code stays 0.
    EXPECT_EQ(req->responseCode(), 0);
}

TEST_F(HttpRequestTest, AbortAndReleaseEndTheRequestAtOnce) {
    auto aborted = HttpRequest::Get(m_server.Url("/stall"));
    auto released = HttpRequest::Get(m_server.Url("/stall"));
    // Gives both transfers real time to reach the stalled handler, so that running requests are
    // ended and not ones barely started.
    PumpRealtime(30);
    aborted->Abort();
    released->Release();
    // No frame runs between the calls and these checks: both requests must finish inside Abort and
    // Release. The two leave different error texts.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_EQ(released->error(), "User Aborted");
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    aborted->Abort();
    EXPECT_EQ(aborted->error(), "Request aborted") << "a second abort changes nothing";

    auto finished = HttpRequest::Get(m_server.Url("/hello"));
    PumpUntilDone(*finished);
    finished->Abort();
    EXPECT_EQ(finished->error(), "") << "aborting a finished request keeps its result";
    // Release empties the body even of a request that had already succeeded.
    finished->Release();
    EXPECT_TRUE(finished->data().empty());
}

TEST_F(HttpRequestTest, NoNetworkFailsAtOnceAndSendsNothing) {
    int hits = 0;
    m_server.server().Get("/count", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("x", "text/plain");
    });
    // The probe must be in place before Get, because the request is already done when Get returns,
    // without a frame having run.
    HttpClient::SetReachabilityProbe([] { return false; });
    auto req = HttpRequest::Get(m_server.Url("/count"));
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), "No Internet Connection");
    // Leaves a request sent by mistake enough real time to reach the handler and raise the count.
    PumpRealtime(20);
    EXPECT_EQ(hits, 0);
}

TEST_F(HttpRequestTest, BlockingFetchSendsAgentAndHeadersAndTimesOut) {
    engine::HttpOptions options;
    options.userAgent = "HueberryTest/1";
    options.headers = {{"Cookie", "a=1; b=2"}};
    engine::HttpResponse ok = engine::HttpFetch(m_server.Url("/agent"), options);
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(std::string(ok.body.begin(), ok.body.end()), "HueberryTest/1|a=1; b=2");

    engine::HttpResponse missing = engine::HttpFetch(m_server.Url("/missing"));
    EXPECT_EQ(missing.responseCode, 404);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(missing.body.empty());

    // HttpFetch blocks the thread that would run the frames, so its 0.2 s must pass without the
    // game clock moving.
    engine::HttpResponse late =
        engine::HttpFetch(m_server.Url("/stall"), engine::HttpOptions::Timeouts(0.2));
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.error, "Request timeout");
}

}  // namespace
