#include "ui/framework/UILook.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace Game::UI {
namespace {

constexpr engine::Color Rgb(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

constexpr std::array<UIColorToken, UILook::TokenCount> kTokens{{
    {"background", Rgb(0xFFF7F2)},       // window backgrounds
    {"surface", Rgb(0xFFFFFF)},          // cards, bars, popups
    {"primary", Rgb(0xD63F7A)},          // main buttons, selected tab, progress
    {"primary-pressed", Rgb(0xA82C5E)},  // pressed state
    {"secondary", Rgb(0x7B61FF)},        // secondary buttons, badges
    {"reward", Rgb(0xFFC23D)},           // pencils, rewards, reward boxes
    {"success", Rgb(0x35B37E)},          // finished badges
    {"danger", Rgb(0xE5484D)},           // wrong-area notice, delete
    {"text", Rgb(0x2B2530)},             // titles and body
    {"text-muted", Rgb(0x7D7584)},       // captions, hints
    {"line", Rgb(0xEDE6EA)},             // separators, empty progress rings
    {"mask", Rgb(0x000000, 0.6f)},       // the Black mask
    {"shadow", Rgb(0x000000, 0.08f)},    // the soft shadow under cards and popups
}};

}  // namespace

const std::array<UIColorToken, UILook::TokenCount>& UILook::Tokens() {
    return kTokens;
}

std::optional<engine::Color> UILook::FindColor(std::string_view token) {
    for (const auto& t : kTokens) {
        if (t.name == token) {
            return t.color;
        }
    }
    return std::nullopt;
}

engine::Color UILook::GetColor(std::string_view token) {
    if (auto c = FindColor(token)) {
        return *c;
    }
    engine::Log::Error("UILook: no colour token '" + std::string(token) + "'");
    return {1, 0, 1, 1};
}

void UILook::Register() {
    engine::TemplateJson::SetColorNames(&UILook::FindColor);
}

}  // namespace Game::UI
