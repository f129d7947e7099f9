#pragma once
// The two content-server prefixes and one builder per kind of downloadable file. Every builder
// returns a new NetUrl on the primary server.
//
// The prefixes are settings: an origin "http(s)://host[:port]" without a trailing "/". They
// default to the loopback content server of the local run (tools/content-server); a deployment
// sets its own through HUEBERRY_CDN_PRIMARY and HUEBERRY_CDN_BACKUP or SetCDNUrlPrefixs.
//
// Builder arguments come from configuration and downloads, so each is percent-encoded as one
// path segment (and "." or ".." are encoded too): an argument can never add a folder or a query
// to the request. An argument that is not a valid id or file name also gets an error line.
#include "data/config/ConfigRecords.h"
#include "data/cache/PicTextureType.h"
#include "data/net/NetUrl.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tintwork::FD::Net {

class NetUrlDefine {
public:
    static constexpr std::string_view ProjName = "/Hueberry";
    static constexpr std::string_view kAPIVersion = "1.0";
    static constexpr bool kDebug = false;
    static constexpr std::string_view kDefaultPrimaryPrefix = "http://127.0.0.1:18080";
    static constexpr std::string_view kDefaultBackupPrefix = "http://127.0.0.1:18081";

    static bool kIsCheckJsonCompressed;
    static bool kIsConfigDataCompressed;

    // Primary first, then backup.
    static std::vector<std::string> kCDNUrlPrefixs();
    // False (with an error line, nothing changed) when either is not an origin.
    static bool SetCDNUrlPrefixs(const std::string& primary, const std::string& backup);
    // Back to the environment's values or the loopback defaults.
    static void ResetCDNUrlPrefixs();
    static bool IsValidPrefix(std::string_view prefix);

    static std::string DebugOrReleaseName() { return "hueberry_release"; }

    static NetUrl GetMD5CheckJsonUrl();
    static NetUrl GetConfigDataUrl();
    static NetUrl GetPicImageDataUrl(std::string_view picNameID, PicDataType picDataType);
    static NetUrl GetPicIconUrl(std::string_view picNameID, PicDataType picDataType);
    static NetUrl GetPicUrl_ColorPic(std::string_view picNameID, PicTextureType type);
    static NetUrl GetNetImageIconUrl(std::string_view imageNameID);
    static NetUrl GetEventConfigDataUrl(std::string_view dataName);
    static NetUrl GetChristmasConfigDataUrl();
    static NetUrl GetWebFeaturePicDataUrl();
    static NetUrl GetAssetBundleFileUrl(std::string_view platform, std::string_view fileFullName);

    // One path segment: every byte outside letters, digits and "-._~" as %XX, and a segment of
    // only dots fully encoded.
    static std::string EncodeSegment(std::string_view segment);
};

}  // namespace Tintwork::FD::Net
