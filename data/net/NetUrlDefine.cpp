/*
 * Builds the paths of content files and keeps the two server prefixes they are requested from. The
 * URL functions encode their arguments, fill a pattern and return a NetUrl that holds no prefix;
 * the prefix is looked up when the address is needed. Prefixes come from the environment or
 * built-in fallbacks on first use, or from an explicit call, and a mutex guards them. An invalid
 * id or file name is logged but still yields a URL.
 */
#include "data/net/NetUrlDefine.h"

#include "data/config/ContentId.h"
#include "engine/core/Log.h"
#include "runtime/Format.h"

#include <cstdlib>
#include <mutex>

namespace Tintwork::FD::Net {

// Both switches are read when a URL is built, so changing one affects later URLs only.
bool NetUrlDefine::kIsCheckJsonCompressed = true;
bool NetUrlDefine::kIsConfigDataCompressed = true;

namespace {

// Guards g_loaded and g_prefixes.
std::mutex g_mutex;
bool g_loaded = false;
std::vector<std::string> g_prefixes;

// An unset and an empty variable both give the fallback silently; a malformed value gives it too,
// but is logged.
std::string FromEnvironment(const char* name, std::string_view fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::string(fallback);
    }
    if (!NetUrlDefine::IsValidPrefix(value)) {
        engine::Log::Error(Game::Format(
            "NetUrlDefine: {0} = \"{1}\" is not an origin like http://host:port, using {2}", name,
            value, fallback));
        return std::string(fallback);
    }
    return value;
}

// The caller must hold g_mutex, which is not recursive. The order matters: NetUrl uses index 0 for
// the primary and 1 for the backup.
void LoadDefaultsLocked() {
    g_prefixes = {FromEnvironment("HUEBERRY_CDN_PRIMARY", NetUrlDefine::kDefaultPrimaryPrefix),
                  FromEnvironment("HUEBERRY_CDN_BACKUP", NetUrlDefine::kDefaultBackupPrefix)};
    g_loaded = true;
}

// {0} and {1} are fixed; {2} and {3} are arguments, already encoded.
std::string Pattern(std::string_view pattern, std::string_view a2 = {}, std::string_view a3 = {}) {
    // Arguments are appended to the output and not scanned again, so braces inside them are not
    // expanded. For "/{0}/{1}/Covers/{2}.jpg" and the id "42", the result ends in
    // "/Covers/42.jpg".
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            switch (pattern[i + 1]) {
                case '0':
                    out += NetUrlDefine::DebugOrReleaseName();
                    // Together with the loop's own step this passes the closing brace; the
                    // continue applies to the for loop, skipping the literal copy below.
                    i += 2;
                    continue;
                case '1':
                    out += NetUrlDefine::kAPIVersion;
                    i += 2;
                    continue;
                case '2':
                    out += a2;
                    i += 2;
                    continue;
                case '3':
                    out += a3;
                    i += 2;
                    continue;
                default:
                    // An unknown placeholder such as "{7}" falls through to the copy below and
                    // stays in the text as written.
                    break;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

// op is the name of the calling function and serves the log line only. An invalid id does not stop
// the call; it is encoded like any other, so "a/b" becomes "a%2Fb".
std::string IdArg(const char* op, std::string_view id) {
    if (!ContentId::IsValidId(id)) {
        engine::Log::Error(Game::Format("NetUrlDefine: {0}(): invalid id \"{1}\"", op, id));
    }
    return NetUrlDefine::EncodeSegment(id);
}

std::string FileArg(const char* op, std::string_view name) {
    if (!ContentId::IsValidFileName(name)) {
        engine::Log::Error(
            Game::Format("NetUrlDefine: {0}(): invalid file name \"{1}\"", op, name));
    }
    return NetUrlDefine::EncodeSegment(name);
}

}  // namespace

// Returns a copy, so callers can read the list after the lock is gone.
std::vector<std::string> NetUrlDefine::kCDNUrlPrefixs() {
    std::lock_guard lock(g_mutex);
    if (!g_loaded) {
        LoadDefaultsLocked();
    }
    return g_prefixes;
}

bool NetUrlDefine::SetCDNUrlPrefixs(const std::string& primary, const std::string& backup) {
    // Both prefixes are checked before either is stored, so one bad value leaves the old pair in
    // place.
    if (!IsValidPrefix(primary) || !IsValidPrefix(backup)) {
        engine::Log::Error(
            Game::Format("NetUrlDefine: SetCDNUrlPrefixs(): \"{0}\", \"{1}\" are not origins like "
                         "http://host:port",
                         primary, backup));
        return false;
    }
    std::lock_guard lock(g_mutex);
    g_prefixes = {primary, backup};
    // Also keeps a later first read from replacing this pair with the environment's values.
    g_loaded = true;
    return true;
}

void NetUrlDefine::ResetCDNUrlPrefixs() {
    std::lock_guard lock(g_mutex);
    // Reads the environment anew, so variables changed since the first load take effect.
    LoadDefaultsLocked();
}

bool NetUrlDefine::IsValidPrefix(std::string_view prefix) {
    std::string_view rest;
    if (prefix.starts_with("https://")) {
        rest = prefix.substr(8);
    } else if (prefix.starts_with("http://")) {
        rest = prefix.substr(7);
    } else {
        return false;
    }
    const size_t colon = rest.find(':');
    // Without a colon, substr() receives npos as its length and takes the whole rest as the host.
    const std::string_view host = rest.substr(0, colon);
    if (host.empty() || host.size() > 253) {
        return false;
    }
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    const std::string_view port = rest.substr(colon + 1);
    // Five digits at most keep the sum below 100000, so it cannot overflow an int; the range test
    // at the end then refuses values like 70000.
    if (port.empty() || port.size() > 5) {
        return false;
    }
    int value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

std::string NetUrlDefine::EncodeSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Dots stay as they are in "a.png", but a segment made of dots alone would read as a relative
    // path step, so ".." is written "%2E%2E".
    const bool onlyDots =
        !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(segment.size());
    for (char ch : segment) {
        // Where char is signed, bytes from 0x80 up are negative and would give a wrong index into
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~' ||
                                (c == '.' && !onlyDots);
        if (unreserved) {
            out.push_back(ch);
        } else {
            // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 character
            // becomes two such groups.
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

NetUrl NetUrlDefine::GetMD5CheckJsonUrl() {
    return NetUrl(
        Pattern(kIsCheckJsonCompressed ? "/{0}/{1}/check.json.bytes" : "/{0}/{1}/check.json"));
}

NetUrl NetUrlDefine::GetConfigDataUrl() {
    return NetUrl(Pattern(kIsConfigDataCompressed ? "/{0}/{1}/ConfigData.json.bytes"
                                                  : "/{0}/{1}/ConfigData.json"));
}

NetUrl NetUrlDefine::GetPicImageDataUrl(std::string_view picNameID, PicDataType picDataType) {
    const std::string id = IdArg("GetPicImageDataUrl", picNameID);
    // Kinds without a case of their own share the general folder.
    switch (picDataType) {
        case PicDataType::Christmas:
            return NetUrl(Pattern("/{0}/{1}/Christmas/ImageDatas/{2}.npic", id));
        case PicDataType::Daily:
            return NetUrl(Pattern("/{0}/{1}/Daily/ImageDatas/{2}.npic", id));
        default:
            return NetUrl(Pattern("/{0}/{1}/ImageDatas/{2}.npic", id));
    }
}

NetUrl NetUrlDefine::GetPicIconUrl(std::string_view picNameID, PicDataType picDataType) {
    const std::string id = IdArg("GetPicIconUrl", picNameID);
    switch (picDataType) {
        case PicDataType::Christmas:
            return NetUrl(Pattern("/{0}/{1}/Christmas/Thumbnails/{2}.png", id));
        case PicDataType::Daily:
            return NetUrl(Pattern("/{0}/{1}/Daily/Thumbnails/{2}.png", id));
        default:
            return NetUrl(Pattern("/{0}/{1}/Thumbnails/{2}.png", id));
    }
}

NetUrl NetUrlDefine::GetPicUrl_ColorPic(std::string_view picNameID, PicTextureType type) {
    if (type == PicTextureType::Paint_Low) {
        // The parentheses belong to the pattern and are not encoded: the id "7" ends the path with
        // "7_(PL).png".
        return NetUrl(
            Pattern("/{0}/{1}/ColorPic/{2}_(PL).png", IdArg("GetPicUrl_ColorPic", picNameID)));
    }
    // Only the small painted image is served; any other kind names the project root alone,
    // which the server does not answer with a file.
    return NetUrl();
}

NetUrl NetUrlDefine::GetNetImageIconUrl(std::string_view imageNameID) {
    return NetUrl(Pattern("/{0}/{1}/Covers/{2}.jpg", IdArg("GetNetImageIconUrl", imageNameID)));
}

NetUrl NetUrlDefine::GetEventConfigDataUrl(std::string_view dataName) {
    return NetUrl(Pattern("/{0}/{1}/Event/{2}.zip", IdArg("GetEventConfigDataUrl", dataName)));
}

NetUrl NetUrlDefine::GetChristmasConfigDataUrl() {
    return NetUrl(Pattern("/{0}/{1}/Christmas/christmas.zip"));
}

NetUrl NetUrlDefine::GetWebFeaturePicDataUrl() {
    // Has no {1}, so unlike the other paths here it does not change with the API version.
    return NetUrl(Pattern("/{0}/datafile/feature.zip"));
}

NetUrl NetUrlDefine::GetAssetBundleFileUrl(std::string_view platform,
                                           std::string_view fileFullName) {
    // The two names are encoded separately, so the slash between them comes from the pattern
    // alone. No extension is added; fileFullName must carry its own.
    return NetUrl(Pattern("/{0}/{1}/AssetBundle/{2}/{3}",
                          FileArg("GetAssetBundleFileUrl", platform),
                          FileArg("GetAssetBundleFileUrl", fileFullName)));
}

}  // namespace Tintwork::FD::Net
