#pragma once
// Small components that window templates place on elements:
// - UISpriteState: an image that shows one sprite and scale when selected, its own otherwise.
// - UIMaskClipProgressBar: a foreground slid between two marks by a value in 0..1, under a
//   clipping mask set up in the template.
// - EmptyImage: a graphic that draws nothing but takes touches over its rectangle.
// - UIEffectRenderOrder: a particle effect inside a window that takes part in the window's
//   depth numbering (IRenderOrder).
// - ZoLabelSymbolDefine: the markup symbols of labels.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/IRenderOrder.h"

namespace engine {
template <class T>
class ComponentFields;
}

namespace Game::UI {

class UISpriteState : public engine::Component {
public:
    engine::WeakRef<engine::UIImage> targetSprite;  // the image on its object by default
    std::shared_ptr<engine::Sprite> sprite_Selected;
    engine::Vector3 scale_selected{1, 1, 1};
    std::shared_ptr<engine::Sprite> sprite_Normal;
    engine::Vector3 scale_Normal{1, 1, 1};

    bool IsSelect() const { return m_IsSelected; }
    // Shows the state when it changes.
    void SetIsSelect(bool selected);
    // Takes the normal look from the object as it is now; once.
    void Init();
    void ProcessState();

    // Template settings: targetSprite ({"ref": id}), sprite_Selected ("atlas/name"),
    // scale_selected.
    static const engine::ComponentFields<UISpriteState>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override { Init(); }

private:
    bool m_IsInit = false;
    bool m_IsSelected = false;
};

class UIMaskClipProgressBar : public engine::Component {
public:
    engine::WeakRef<engine::Transform> foreground;
    engine::WeakRef<engine::Transform> progressStartPos;
    engine::WeakRef<engine::Transform> progressEndPos;

    float value() const { return m_ProgressValue; }
    // Clamped to 0..1; moves the foreground only when the value differs.
    void SetValue(float v);
    // The foreground at the world position between the two marks by the value.
    void ShowProgress();

    // Template settings: foreground, progressStartPos, progressEndPos ({"ref": id}).
    static const engine::ComponentFields<UIMaskClipProgressBar>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    float m_ProgressValue = -1;  // so that any first value moves the foreground
};

class EmptyImage : public engine::Graphic {
public:
    // The settings of every graphic.
    static const engine::ComponentFields<EmptyImage>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};

class UIEffectRenderOrder : public engine::Component, public IRenderOrder {
public:
    // The particle renderer's order; 0 (and writes ignored) without one.
    int sortingOrder() const override;
    void SetSortingOrder(int order) override;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override { Find(); }

private:
    engine::ParticleSystem* Find() const;

    mutable engine::WeakRef<engine::ParticleSystem> m_PSRenderer;
    mutable bool m_IsInit = false;
};

struct ZoLabelSymbolDefine {
    static constexpr const char* sprite_start = "[img]";
    static constexpr const char* sprite_end = "[/img]";
    static constexpr const char* sprite_separator = "/";
    static constexpr const char* sprite_param_start = "<";
    static constexpr const char* sprite_param_end = ">";
    static constexpr const char* align_LEFT = "[left]";
    static constexpr const char* align_CENTER = "[center]";
    static constexpr const char* align_RIGHT = "[right]";
    static constexpr const char* return_symbol = "\n";
    static constexpr const char* text_outline_start = "[ol]";
    static constexpr const char* text_outline_end = "[/ol]";
    static constexpr const char* text_outline_param_start = "<";
    static constexpr const char* text_outline_param_end = ">";
    static constexpr bool m_LoadColorConfigFromFile = false;
    // "[color0]".."[color9]" to the colour markup they stand for.
    static const std::map<std::string, std::string>& text_color_symbol_map();
};

}  // namespace Game::UI
