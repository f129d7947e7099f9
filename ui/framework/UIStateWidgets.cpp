/*
 * Holds the behaviour of small template-placed components for selection look, progress, touch area
 * and particle depth, plus a table of label colour symbols. Setters on the selection and progress
 * widgets return early when nothing changes, and otherwise store the new state before a separate
 * method applies it to the scene. References to other objects are weak and are tested before use,
 * so a missing target skips that part of the work. Where a component has template settings, one
 * static field table also drives its cloning.
 */
#include "ui/framework/UIStateWidgets.h"

#include <algorithm>

#include "engine/templates/ComponentFields.h"
#include "engine/ui/UiTemplates.h"

namespace Game::UI {

// ---- UISpriteState ---------------------------------------------------------------------

void UISpriteState::Init() {
    // The normal look is read only once. A second read while selected would store the selected
    // sprite and scale as the normal ones.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // A target set by the template wins; the image on this object is only the fallback.
    if (targetSprite.Get() == nullptr) {
        targetSprite = engine::WeakRef<engine::UIImage>(GetComponent<engine::UIImage>());
    }
    if (engine::UIImage* image = targetSprite.Get()) {
        sprite_Normal = image->sprite();
    }
    // The scale comes from this component's own transform, even when targetSprite points to an
    // image on another object.
    scale_Normal = transform()->localScale();
}

void UISpriteState::SetIsSelect(bool selected) {
    // A new widget counts as unselected, so a first call with false changes nothing on screen.
    if (m_IsSelected == selected) {
        return;
    }
    m_IsSelected = selected;
    ProcessState();
}

void UISpriteState::ProcessState() {
    // Captures the normal look before anything is overwritten, in case this runs ahead of Awake.
    Init();
    if (engine::UIImage* image = targetSprite.Get()) {
        image->SetSprite(m_IsSelected ? sprite_Selected : sprite_Normal);
    }
    transform()->SetLocalScale(m_IsSelected ? scale_selected : scale_Normal);
}

const engine::ComponentFields<UISpriteState>& UISpriteState::Fields() {
    using S = UISpriteState;
    // Built on the first call and then shared. The normal look and the selected flag are not
    // listed as settings; Init reads the normal look from the object itself.
    static const auto fields =
        engine::ComponentFields<S>()
            .Reference("targetSprite", &S::targetSprite,
                       [](S& s, engine::UIImage* i) {
                           s.targetSprite = engine::WeakRef<engine::UIImage>(i);
                       })
            .Add(
                "sprite_Selected", &S::sprite_Selected,
                [](S& s, std::shared_ptr<engine::Sprite> sp) { s.sprite_Selected = std::move(sp); },
                engine::UiTemplates::ReadSprite)
            .Add("scale_selected", &S::scale_selected,
                 [](S& s, engine::Vector3 v) { s.scale_selected = v; });
    return fields;
}

engine::Component* UISpriteState::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- UIMaskClipProgressBar -------------------------------------------------------------

void UIMaskClipProgressBar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so going from 1 to 1.5 counts as no change.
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
    // SetValue has already stored the value by now. If references are assigned later, call
    // ShowProgress directly, because SetValue with the same value returns early.
    if (fg == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    // With marks at x 0 and 200, a value of 0.25 puts the foreground at x 50. The clamp matters
    // before the first SetValue, when the field is still -1 and the foreground goes to the start
    // mark.
    fg->SetPosition(engine::Vector3::Lerp(from->position(), to->position(),
                                          std::clamp(m_ProgressValue, 0.0f, 1.0f)));
}

const engine::ComponentFields<UIMaskClipProgressBar>& UIMaskClipProgressBar::Fields() {
    using B = UIMaskClipProgressBar;
    // Makes a setter for whichever reference member it is given; the member pointer is captured by
    // value, so the setter outlives this call.
    auto set = [](engine::WeakRef<engine::Transform> B::*member) {
        return [member](B& b, engine::Transform* t) {
            b.*member = engine::WeakRef<engine::Transform>(t);
        };
    };
    static const auto fields =
        engine::ComponentFields<B>()
            .Reference("foreground", &B::foreground, set(&B::foreground))
            .Reference("progressStartPos", &B::progressStartPos, set(&B::progressStartPos))
            .Reference("progressEndPos", &B::progressEndPos, set(&B::progressEndPos));
    return fields;
}

engine::Component* UIMaskClipProgressBar::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- EmptyImage ------------------------------------------------------------------------

const engine::ComponentFields<EmptyImage>& EmptyImage::Fields() {
    static const auto fields =
        engine::ComponentFields<EmptyImage>().Base(engine::Graphic::Fields());
    return fields;
}

engine::Component* EmptyImage::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- UIEffectRenderOrder ---------------------------------------------------------------

engine::ParticleSystem* UIEffectRenderOrder::Find() const {
    // The search happens once, even when it finds nothing, so a particle system added afterwards
    // is not picked up. The cache is mutable because the const getter also comes through here.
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
    // Nothing is copied: the clone looks up the particle system on its own object.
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
