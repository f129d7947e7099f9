#pragma once
// Opens links with the desktop's default handler ("xdg-open"), started directly with the link
// as its single argument: no shell ever sees the text, so nothing in a link can become a
// command. Links that come from downloaded data are opened only when they are http or https;
// the e-mail composer's own mailto links have a separate entry. Anything else is refused with an
// error line and starts nothing.
//
// The process start is a seam so tests can see what would be launched without launching it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace SDK {

class LinkOpener final {
public:
    LinkOpener() = delete;

    // Starts a program with the given arguments (argv[0] is the program, looked up on PATH);
    // true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // An "http://" or "https://" link (scheme in any case) with a host and no control
    // characters or spaces; true when the handler was started.
    static bool OpenWebLink(std::string_view url);
    // A "mailto:" link as GameHelper builds it (every text percent-encoded).
    static bool OpenMailLink(std::string_view link);

    static bool IsWebLink(std::string_view url);
    static bool IsMailLink(std::string_view link);

    // None restores the real process start.
    static void SetLauncher(Launcher launcher);

private:
    static bool Launch(std::string_view link);
};

}  // namespace SDK
