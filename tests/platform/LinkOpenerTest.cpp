// Which links the desktop hands to its link handler. A recording launcher stands in for the
// process start, so nothing is ever launched here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/LinkOpener.h"

namespace {

using SDK::LinkOpener;

// Records what LinkOpener would start and checks which links get that far. SetUp installs a
// launcher that stores the argument list in `launched` and reports success; TearDown takes it out
// again, because the launcher holds a pointer to this fixture and is set through a static call.
// Web links and mail links have separate entry points, and a refused link must leave `launched` as
// it was.
class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { LinkOpener::SetLauncher(nullptr); }

    std::vector<std::vector<std::string>> launched;
};

TEST_F(LinkOpenerTest, WebLinksGoToTheHandlerAsOneArgument) {
    for (const char* url : {"http://example.com", "https://example.com/a?b=c&d=%20",
                            "HTTPS://Example.com/x", "https://example.com/;rm$(x)`y`"}) {
        // Emptied per URL, so a size of 1 below proves one start for this URL.
        launched.clear();
        EXPECT_TRUE(LinkOpener::OpenWebLink(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        // The URL stays one unchanged argument: the last one carries a semicolon, brackets and
        // backquotes, and nothing is split off or escaped.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(LinkOpenerTest, OtherLinksAreRefusedAndStartNothing) {
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "fb://page/4242",
                             "ftp://example.com",
                             "mailto:a@b.c",
                             "-h",
                             "http://",
                             "https:///etc/passwd",
                             "http:/example.com",
                             " https://example.com",
                             "https://example.com/a b",
                             "https://example.com/\n--help",
                             "https://example.com/\x7f"};
    for (const char* url : refused) {
        // A capture per URL, so the error line of an earlier link cannot satisfy this check.
        engine::LogCapture cap;
        EXPECT_FALSE(LinkOpener::OpenWebLink(url)) << url;
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "not http or https")) << url;
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(LinkOpenerTest, MailLinksHaveTheirOwnEntry) {
    EXPECT_TRUE(LinkOpener::OpenMailLink("mailto:help%40example.com?subject=Hi&body="));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "mailto:help%40example.com?subject=Hi&body=");

    // Begins after the accepted link, so the count of 4 below means one error per refused link.
    engine::LogCapture cap;
    for (const char* link : {"https://example.com", "mailto:a@b.c?body=two words",
                             "mailto:a@b.c\nBcc: x@y.z", "file:///tmp/x"}) {
        EXPECT_FALSE(LinkOpener::OpenMailLink(link)) << link;
    }
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 4u);
}

}  // namespace
