/*
 * Checks how a contact mail is put together: ComposeContactEmail fills a pattern with device
 * details, and BuildMailtoLink turns the finished mail into a link. Both are tested as plain
 * functions, with fixed device values and without an engine fixture.
 */
#include <gtest/gtest.h>

#include "game/GameHelper.h"

namespace {

using Tintwork::ContactDeviceInfo;
using Tintwork::GameHelper;
using Tintwork::HostPlatform;

// The order matters: these six values fill {0} to {3}, {5} and {6}, while {4} is the platform's
// name. So "{3} {4} {5}" becomes "Pixel Android Android 14".
ContactDeviceInfo Device() {
    return {"dev-1", "1.2.0", "3.4", "Pixel", "Android 14", "English"};
}

TEST(GameHelperContactEmail, FillsThePatternOnPhonesOnly) {
    const std::string pattern = "id={0}\napp={1} sdk={2}\n{3} {4} {5} {6}";
    struct Case {
        HostPlatform platform;
        const char* body;
    };
    // For HostPlatform::Other the pattern comes back with its placeholders still in place.
    for (Case c :
         {Case{HostPlatform::Android,
               "id=dev-1\napp=1.2.0 sdk=3.4\nPixel Android Android 14 English"},
          Case{HostPlatform::IOS, "id=dev-1\napp=1.2.0 sdk=3.4\nPixel IOS Android 14 English"},
          Case{HostPlatform::Other, "id={0}\napp={1} sdk={2}\n{3} {4} {5} {6}"}}) {
        auto email = GameHelper::ComposeContactEmail("help@example.com", "Feedback", pattern,
                                                     c.platform, Device());
        EXPECT_EQ(email.recipient, "help@example.com");
        EXPECT_EQ(email.subject, "Feedback");
        EXPECT_EQ(email.body, c.body);
    }
}

TEST(GameHelperContactEmail, EmptyOrBrokenPatterns) {
    EXPECT_EQ(
        GameHelper::ComposeContactEmail("a@b.c", "s", "", HostPlatform::Android, Device()).body,
        "");
    // A downloaded pattern that does not parse, or names a value beyond the seven, is sent as
    // it stands.
    for (const char* broken : {"bad {", "{9} too far", "{0:Q}"}) {
        // An unclosed brace, an index past the last value and an unknown format. The whole text
        // comes back unchanged, never partly filled.
        EXPECT_EQ(
            GameHelper::ComposeContactEmail("a@b.c", "s", broken, HostPlatform::IOS, Device()).body,
            broken);
    }
}

// Characters with a meaning in a link are percent-encoded: "&" becomes %26, "=" %3D, "@" %40 and a
// newline %0A. The "&cc=" in the body therefore stays body text and does not become a field of its
// own.
TEST(GameHelperContactEmail, MailtoLinkEncodesEveryConfiguredText) {
    Tintwork::ContactEmail email{"help@example.com", "Hi & bye?", "line 1\nline 2&cc=x@evil.com"};
    EXPECT_EQ(GameHelper::BuildMailtoLink(email),
              "mailto:help%40example.com?subject=Hi%20%26%20bye%3F"
              "&body=line%201%0Aline%202%26cc%3Dx%40evil.com");
    // One character of three UTF-8 bytes gives three escapes, %E4%BD%A0. An empty body still
    // leaves "&body=" in the link.
    Tintwork::ContactEmail unicode{"x@y.z", "\xe4\xbd\xa0", ""};
    EXPECT_EQ(GameHelper::BuildMailtoLink(unicode), "mailto:x%40y.z?subject=%E4%BD%A0&body=");
}

}  // namespace
