/*
 * Implements null-tolerant helpers for scene transforms, interface elements, colours and text
 * conversion. The setters for a single axis or channel read the whole value, change one part and
 * write it back, so the other parts survive. The number conversions share one strict parser that
 * takes the whole text or throws, so bad input is never mistaken for zero; only a null string
 * pointer gives zero.
 */
#include "runtime/MethodExtensions.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "runtime/SpriteTools.h"

namespace Game::MethodExtensions {
namespace {

// Shared by the int and float conversions. std::from_chars ignores the locale but takes neither
// leading white space nor a plus sign, so both are removed first: " +12 " is parsed as "12" and
// gives 12.
template <class N>
N Parse(const std::string& text) {
    std::string_view s = engine::TrimSpace(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    N value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Tested before the general check so that a well-formed number too large for the type is
    // reported apart from malformed text.
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("number out of range: " + text);
    }
    // Comparing ptr with the end rejects trailing text: "12px" parses 12 but stops at the p, so it
    // throws.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return value;
}

}  // namespace

void SetSprite(engine::UIImage* image, const std::string& spriteName) {
    if (image != nullptr) {
        image->SetSprite(SpriteTools::GetSprite(spriteName));
    }
}

void SetAlpha(engine::Graphic* g, float alpha) {
    if (g != nullptr) {
        engine::Color c = g->color();
        c.a = std::clamp(alpha, 0.0f, 1.0f);
        g->SetColor(c);
    }
}

float GetAlpha(const engine::Graphic* g) {
    return g != nullptr ? g->color().a : 0.0f;
}

void SetAnchoredPositionX(engine::RectTransform* t, float x) {
    if (t != nullptr) {
        engine::Vector2 p = t->anchoredPosition();
        p.x = x;
        t->SetAnchoredPosition(p);
    }
}

void SetAnchoredPositionY(engine::RectTransform* t, float y) {
    if (t != nullptr) {
        engine::Vector2 p = t->anchoredPosition();
        p.y = y;
        t->SetAnchoredPosition(p);
    }
}

// Compares sizes only, not positions. With a 300 by 400 viewport, content of 300 by 500 turns
// scrolling on, while content of exactly 300 by 400 turns it off.
void CheckIfCanScroll(engine::ScrollRect* scrollRect) {
    if (scrollRect == nullptr) {
        return;
    }
    engine::RectTransform* content = scrollRect->content();
    engine::RectTransform* viewport = scrollRect->viewport();
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const engine::Rect c = content->rect();
    const engine::Rect v = viewport->rect();
    scrollRect->SetEnabled(c.width > v.width || c.height > v.height);
}

// The position getter's result is a local copy here, so changing it has no effect until
// SetPosition writes it back. The same holds for the setters below.
void SetPositionX(engine::Transform* t, float x) {
    if (t) {
        auto p = t->position();
        p.x = x;
        t->SetPosition(p);
    }
}
void SetPositionY(engine::Transform* t, float y) {
    if (t) {
        auto p = t->position();
        p.y = y;
        t->SetPosition(p);
    }
}
void SetPositionZ(engine::Transform* t, float z) {
    if (t) {
        auto p = t->position();
        p.z = z;
        t->SetPosition(p);
    }
}
void SetLocalPositionX(engine::Transform* t, float x) {
    if (t) {
        auto p = t->localPosition();
        p.x = x;
        t->SetLocalPosition(p);
    }
}
void SetLocalPositionY(engine::Transform* t, float y) {
    if (t) {
        auto p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
    }
}
void SetLocalPositionZ(engine::Transform* t, float z) {
    if (t) {
        auto p = t->localPosition();
        p.z = z;
        t->SetLocalPosition(p);
    }
}

std::unique_ptr<std::vector<engine::Transform*>> GetChilds(
    const engine::Transform* t, const std::function<bool(engine::Transform*)>& predicate) {
    // Null means there was no transform; a transform without matching children gives an empty list
    // instead.
    if (!t) {
        return nullptr;
    }
    auto out = std::make_unique<std::vector<engine::Transform*>>();
    for (engine::Transform* child : t->children()) {
        if (!predicate || predicate(child)) {
            out->push_back(child);
        }
    }
    return out;
}

// The starting transform itself is not added, and results is not emptied first. For children A and
// B, where A has child A1, the order is A, A1, B. Recursion goes as deep as the hierarchy.
void GetAllChildRecurse(const engine::Transform* t, std::vector<engine::Transform*>& results) {
    if (!t) {
        return;
    }
    for (engine::Transform* child : t->children()) {
        results.push_back(child);
        GetAllChildRecurse(child, results);
    }
}

engine::Color32 ToColor32(const engine::Color& c) {
    // The clamp comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. 0.5 gives 127.5 and so 127; 1.2 gives 306 and is held at 255.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(std::floor(v * 255.0f), 0.0f, 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

engine::Color ToColor(const engine::Color32& c) {
    return c.ToColor();
}

// A null pointer gives 0, but an empty string still reaches the parser and throws.
int ToInt(const std::string* s) {
    return s ? ToInt(*s) : 0;
}
int ToInt(const std::string& s) {
    return Parse<int>(s);
}
float ToFloat(const std::string* s) {
    return s ? ToFloat(*s) : 0.0f;
}
float ToFloat(const std::string& s) {
    return Parse<float>(s);
}

bool ToBool(const std::string& s) {
    // The digits are compared before trimming, so they must match exactly: " TRUE " is accepted,
    // while " 1 " falls through to the throw.
    if (s == "0") {
        return false;
    }
    if (s == "1") {
        return true;
    }
    std::string t(engine::TrimSpace(s));
    // Lowercasing works on a copy, so the error below can quote the original text. The unsigned
    // char parameter matters because std::tolower is undefined for negative values other than EOF.
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") {
        return true;
    }
    if (t == "false") {
        return false;
    }
    throw std::invalid_argument("not a boolean: " + s);
}

}  // namespace Game::MethodExtensions
