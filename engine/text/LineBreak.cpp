/*
 * Finds the byte offsets at which a line of UTF-8 text may wrap, in ascending order and strictly
 * inside the text. Opportunities walks ICU's line break iterator and drops breaks inside Korean
 * words; when ICU cannot be used it falls back to AfterSpaces, which looks at spaces alone. The
 * iterator is kept per thread and bound to a text only for the length of one call.
 */
#include "engine/text/LineBreak.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One line iterator per thread: opening one loads its rules, setting a text is cheap.
class CachedIterator {
public:
    CachedIterator() {
        UErrorCode status = U_ZERO_ERROR;
        m_iterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            Log::Error(std::string("LineBreak: the line break rules cannot be loaded: ") +
                       u_errorName(status));
            // A null iterator sends every later call on this thread to AfterSpaces, and the error
            // is logged just once per thread.
            m_iterator = nullptr;
        }
    }
    ~CachedIterator() {
        if (m_iterator != nullptr) {
            ubrk_close(m_iterator);
        }
    }
    // A copy would close the same iterator twice.
    CachedIterator(const CachedIterator&) = delete;
    CachedIterator& operator=(const CachedIterator&) = delete;

    UBreakIterator* get() const { return m_iterator; }

private:
    UBreakIterator* m_iterator = nullptr;
};

bool IsHangul(UChar32 c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

// Needs an offset above 0. Malformed bytes give a negative value, which IsHangul rejects, so such
// a break is kept.
UChar32 CodePointBefore(std::string_view s, size_t offset) {
    int32_t i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const uint8_t*>(s.data()), 0, i, c);
    return c;
}

UChar32 CodePointAt(std::string_view s, size_t offset) {
    int32_t i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
    return c;
}

}  // namespace

std::vector<size_t> LineBreak::AfterSpaces(std::string_view utf8) {
    std::vector<size_t> out;
    AfterSpaces(utf8, out);
    return out;
}

void LineBreak::AfterSpaces(std::string_view utf8, std::vector<size_t>& out) {
    out.clear();
    for (size_t i = 1; i < utf8.size(); ++i) {
        // Only the end of a run of spaces counts: "a  b" gives 3, and trailing spaces give
        // nothing. Comparing bytes is enough, as no byte of a multi-byte UTF-8 character equals a
        // space.
        if (utf8[i - 1] == ' ' && utf8[i] != ' ') {
            out.push_back(i);
        }
    }
}

std::vector<size_t> LineBreak::Opportunities(std::string_view utf8) {
    std::vector<size_t> out;
    Opportunities(utf8, out);
    return out;
}

void LineBreak::Opportunities(std::string_view utf8, std::vector<size_t>& out) {
    out.clear();
    if (utf8.empty()) {
        return;
    }
    thread_local CachedIterator cached;
    UBreakIterator* it = cached.get();
    // ICU reports boundaries as int32_t, so longer texts cannot be addressed.
    if (it == nullptr || utf8.size() > static_cast<size_t>(INT32_MAX)) {
        AfterSpaces(utf8, out);
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The text wrapper lives on the stack: opening it allocates nothing.
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    // Closes the wrapper on every return path; at the normal end this comes after the iterator has
    // been given another text.
    std::unique_ptr<UText, decltype(&utext_close)> textGuard(&text, &utext_close);
    ubrk_setUText(it, &text, &status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("LineBreak: the text cannot be read: ") + u_errorName(status));
        AfterSpaces(utf8, out);
        return;
    }
    for (int32_t pos = ubrk_next(it); pos != UBRK_DONE; pos = ubrk_next(it)) {
        const auto offset = static_cast<size_t>(pos);
        // ICU also reports the end of the text as a boundary, which is no place to wrap.
        if (offset == 0 || offset >= utf8.size()) {
            continue;
        }
        // Korean words stay whole: no break between two Hangul letters.
        if (IsHangul(CodePointBefore(utf8, offset)) && IsHangul(CodePointAt(utf8, offset))) {
            continue;
        }
        out.push_back(offset);
    }
    // The iterator must not keep a pointer to text that is about to go away.
    static const UChar kEmpty[1] = {0};
    status = U_ZERO_ERROR;
    ubrk_setText(it, kEmpty, 0, &status);
}

}  // namespace engine
