/*
 * Judges names purely by length and characters, without touching the file system. Letters are
 * compared as explicit ASCII ranges, so the locale has no influence and UTF-8 bytes beyond ASCII
 * are refused.
 */
#include "ContentId.h"

namespace Tintwork::FD {

namespace {
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}
}  // namespace

bool ContentId::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) {
        return false;
    }
    for (char c : id) {
        if (!IsIdChar(c)) {
            return false;
        }
    }
    return true;
}

bool ContentId::IsValidFileName(std::string_view name) {
    // The empty test must precede front(), which is undefined on an empty view.
    if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        if (!IsIdChar(c) && c != '.') {
            return false;
        }
    }
    return true;
}

}  // namespace Tintwork::FD
