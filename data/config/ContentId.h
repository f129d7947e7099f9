#pragma once
// Names that come from configuration or downloads and later become part of a file path or a
// URL (picture ids, cover ids, theme and bundle names) are checked here first, so that no
// outside text can climb out of a folder or reshape a request.
#include <string_view>

namespace Tintwork::FD {

class ContentId {
public:
    static constexpr size_t kMaxIdLength = 64;
    static constexpr size_t kMaxFileNameLength = 128;

    // 1 to 64 characters of ASCII letters, digits, "_" and "-".
    static bool IsValidId(std::string_view id);
    // A single file name: 1 to 128 characters of letters, digits, "_", "-" and ".", not
    // starting with "." (so never "." or "..").
    static bool IsValidFileName(std::string_view name);
};

}  // namespace Tintwork::FD
