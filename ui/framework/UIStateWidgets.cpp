#include "ui/framework/UIStateWidgets.h"

#include <algorithm>

namespace Game::UI {

// ---- UISpriteState ---------------------------------------------------------------------

void UISpriteState::Init() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (targetSprite.Get() == nullptr) {
        targetSprite = engine::WeakRef<engine::UIImage>(GetComponent<engine::UIImage>());
    }
    if (engine::UIImage* image = targetSprite.Get()) {
        sprite_Normal = image->sprite();
    }
    scale_Normal = transform()->localScale();
}

void UISpriteState::SetIsSelect(bool selected) {
    if (m_IsSelected == selected) {
        return;
    }
    m_IsSelected = selected;
    ProcessState();
}

void UISpriteState::ProcessState() {
    Init();
    if (engine::UIImage* image = targetSprite.Get()) {
        image->SetSprite(m_IsSelected ? sprite_Selected : sprite_Normal);
    }
    transform()->SetLocalScale(m_IsSelected ? scale_selected : scale_Normal);
}

engine::Component* UISpriteState::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<UISpriteState>();
    copy->sprite_Selected = sprite_Selected;
    copy->scale_selected = scale_selected;
    return copy;
}

// ---- UIMaskClipProgressBar -------------------------------------------------------------

void UIMaskClipProgressBar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == m_ProgressValue) {
        return;
    }
    m_ProgressValue = v;
    ShowProgress();
}

void UIMaskClipProgressBar::ShowProgress() {
    engine::Transform* fg = foreground.Get();
    engine::Transform* from = progressStartPos.Get();
    engine::Transform* to = progressEndPos.Get();
    if (fg == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    fg->SetPosition(engine::Vector3::Lerp(from->position(), to->position(),
                                          std::clamp(m_ProgressValue, 0.0f, 1.0f)));
}

engine::Component* UIMaskClipProgressBar::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIMaskClipProgressBar>();
}

// ---- EmptyImage ------------------------------------------------------------------------

engine::Component* EmptyImage::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<EmptyImage>();
    copy->SetRaycastTarget(raycastTarget());
    copy->SetColor(color());
    return copy;
}

// ---- UIEffectRenderOrder ---------------------------------------------------------------

engine::ParticleSystem* UIEffectRenderOrder::Find() const {
    if (!m_IsInit) {
        m_IsInit = true;
        m_PSRenderer =
            engine::WeakRef<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    }
    return m_PSRenderer.Get();
}

int UIEffectRenderOrder::sortingOrder() const {
    const engine::ParticleSystem* ps = Find();
    return ps != nullptr ? ps->sortingOrder() : 0;
}

void UIEffectRenderOrder::SetSortingOrder(int order) {
    if (engine::ParticleSystem* ps = Find()) {
        ps->SetSortingOrder(order);
    }
}

engine::Component* UIEffectRenderOrder::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<UIEffectRenderOrder>();
}

// ---- ZoLabelSymbolDefine ---------------------------------------------------------------

const std::map<std::string, std::string>& ZoLabelSymbolDefine::text_color_symbol_map() {
    static const std::map<std::string, std::string> symbols = {
        {"[color0]", "[ffffff]"}, {"[color1]", "[000000]"}, {"[color2]", "[00ff00]"},
        {"[color3]", "[0000ff]"}, {"[color4]", "[ff00ff]"}, {"[color5]", "[ff8000]"},
        {"[color6]", "[ff0000]"}, {"[color7]", "[ff00ff]"}, {"[color8]", "[ff00ff]"},
        {"[color9]", "[ff00ff]"}};
    return symbols;
}

}  // namespace Game::UI
