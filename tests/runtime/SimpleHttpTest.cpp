#include "runtime/SimpleHttp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "support/LoopbackServer.h"

namespace {

class SimpleHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = m_server.server();
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content(req.get_header_value("User-Agent") + "|" +
                                req.get_header_value("Cookie") + "|" +
                                req.get_header_value("Content-Type") + "|h\xC3\xA9",
                            "text/plain; charset=utf-8");
        });
        s.Get("/https/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.version, "text/plain");
        });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/stall",
              [this](const httplib::Request&, httplib::Response& res) { m_server.Stall(); });
        m_server.Start();
    }
    testing_support::LoopbackServer m_server;
};

TEST_F(SimpleHttpTest, BodyAsTextWithAgentCookiesAndContentType) {
    SimpleHttpCookieCollection cookies = {{"a", "1"}, {"b", "2"}, {"bad", "x\r\nInjected: 1"}};
    auto body = SimpleHttp::CreateGetHttpResponse(m_server.Url("/echo"), 2000, false, "",
                                                  "HueberryTest", &cookies);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, "HueberryTest|a=1; b=2|application/x-www-form-urlencoded|h\xC3\xA9");
}

TEST_F(SimpleHttpTest, HeaderLookupAndMissingHeader) {
    engine::LogCapture cap;
    EXPECT_EQ(SimpleHttp::CreateGetHttpResponse(m_server.Url("/echo"), 2000, true, "x-answer"),
              "42");
    EXPECT_FALSE(SimpleHttp::CreateGetHttpResponse(m_server.Url("/echo"), 2000, true, "X-None"));
    EXPECT_EQ(cap.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "url no head key named: X-None"));
}

TEST_F(SimpleHttpTest, AnyUrlContainingHttpsAsksForHttp11) {
    EXPECT_EQ(SimpleHttp::CreateGetHttpResponse(m_server.Url("/https/echo"), 2000), "HTTP/1.1");
}

TEST_F(SimpleHttpTest, FailuresGiveNoneAndTheirStatusName) {
    struct Case {
        std::string url;
        const char* status;
    };
    int refused = testing_support::RefusedPort();
    const Case cases[] = {
        {m_server.Url("/missing"), "ProtocolError"},
        {"http://127.0.0.1:" + std::to_string(refused) + "/", "ConnectFailure"},
        {m_server.Url("/stall"), "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture cap;
        EXPECT_FALSE(SimpleHttp::CreateGetHttpResponse(c.url, 300).has_value());
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.status));
    }
    EXPECT_THROW(SimpleHttp::CreateGetHttpResponse(""), std::invalid_argument);
}

}  // namespace
