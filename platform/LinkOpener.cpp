/*
 * Checks a link's scheme and characters, then hands it to xdg-open. OpenWebLink and OpenMailLink
 * each apply their own check and meet in Launch, which uses the launcher given to SetLauncher or
 * else SpawnDetached. That launcher is shared by all callers and touched only under its mutex.
 */
#include "platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace SDK {
namespace {

std::mutex& LauncherMutex() {
    static std::mutex mutex;
    return mutex;
}

LinkOpener::Launcher& CustomLauncher() {
    static LinkOpener::Launcher launcher;
    return launcher;
}

// Folds only the text, and only ASCII letters, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Spaces and control characters never belong in a link handed on as one argument.
bool HasOnlyLinkCharacters(std::string_view text) {
    // The bytes are read as unsigned: as negative chars, UTF-8 bytes from 0x80 up would count as
    // below 0x20 and be refused.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

// Starts the program without a shell and reaps it in the background so no zombie is left.
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    if (rc != 0) {
        engine::Log::Error("LinkOpener: could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // waitpid blocks until the program exits, hence the separate thread; a wait interrupted by a
    // signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool LinkOpener::IsWebLink(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else {
        return false;
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') {
        return false;  // no host
    }
    return HasOnlyLinkCharacters(url);
}

bool LinkOpener::IsMailLink(std::string_view link) {
    return StartsWithNoCase(link, "mailto:") && HasOnlyLinkCharacters(link);
}

bool LinkOpener::OpenWebLink(std::string_view url) {
    if (!IsWebLink(url)) {
        engine::Log::Error("LinkOpener: refused to open a link that is not http or https: " +
                           std::string(url));
        return false;
    }
    return Launch(url);
}

bool LinkOpener::OpenMailLink(std::string_view link) {
    if (!IsMailLink(link)) {
        // The link carries the player's message: it is not written to the log.
        engine::Log::Error("LinkOpener: refused to open a malformed mail link");
        return false;
    }
    return Launch(link);
}

void LinkOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(LauncherMutex());
    CustomLauncher() = std::move(launcher);
}

bool LinkOpener::Launch(std::string_view link) {
    std::vector<std::string> argv{"xdg-open", std::string(link)};
    Launcher launcher;
    {
        // The launcher is copied under the lock and called outside it, so it may itself call
        // SetLauncher without a deadlock.
        std::lock_guard lock(LauncherMutex());
        launcher = CustomLauncher();
    }
    return launcher ? launcher(argv) : SpawnDetached(argv);
}

}  // namespace SDK
