#pragma once
// Interface shader effects: components that give the graphic on their object a material of an
// interface shader (shaders/Game/UI/) and keep its parameters in step with a few properties.
//
// The parameter effects (fills, mask, progress mask, corner radius, to-colour) share one
// pattern: the material is made when the component is created and set on the graphic at
// start; setters only store values and mark the component dirty; just before the interface
// camera renders (UICamera::onPreRenderCallback) a dirty component writes its parameters once
// and clears the flag, so several changes in one frame cost one write. The fills are also
// written again when their element moved since the last write.
//
// Positions handed to the shaders are in the local space of the graphic's root canvas. The
// canvas draws its vertices in world space, so every effect that compares a fragment with
// such a position also writes "_CanvasWorldToLocal" (the root canvas's world-to-local
// matrix) with its other parameters.
//
//   auto* ring = go->AddComponent<UIFillAmount_RoundCorner>();   // on an image
//   ring->SetAmount(0, 0.4f);                                    // written at the next render
//   go->AddComponent<UIGray>()->SetUseGray(true);

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {

class UICamera;

// The shared pattern of the parameter effects.
class UIParamEffect : public engine::Component {
public:
    engine::Graphic* graphic() const { return m_Graphic.Get(); }
    engine::Material* material() const { return m_Material.Get(); }
    bool dirty() const { return m_Dirty; }
    void SetDirty() { m_Dirty = true; }

protected:
    // The shader looked up by name, the material's name ("" for none), and whether the
    // component creates the window manager when it does not exist yet.
    UIParamEffect(const char* shaderName, const char* materialName, bool createManager);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Parameter identifiers, looked up once.
    virtual void LookUpIds() {}
    // Writes every parameter to the material (which exists).
    virtual void WriteParams(engine::Material& material) = 0;
    // Whether the pre-render step must write even without a change (the fills' moves).
    virtual bool NeedsWrite() const { return m_Dirty; }
    // Called just before writing.
    virtual void BeforeWrite() {}
    // Whether writing is possible (corner radius also needs its graphic).
    virtual bool CanWrite() const { return m_Material.Get() != nullptr; }
    // On destruction: unassign the material from the graphic when it still uses it.
    virtual bool unassignOnDestroy() const { return false; }
    virtual void UnassignFromOthers(engine::Material*) {}

    // A point in the local space of the graphic's root canvas (the world point when there is
    // no canvas), and that canvas's world-to-local matrix.
    engine::Vector3 ToRootCanvasSpace(engine::Vector3 world) const;
    engine::Matrix4x4 RootCanvasWorldToLocal() const;

    void CopyEffectStateTo(UIParamEffect& copy) const { copy.m_Dirty = true; }

private:
    void HandlePreRender(UICamera* camera);

    const char* m_ShaderName;
    const char* m_MaterialName;
    bool m_CreateManager;
    engine::WeakRef<engine::Graphic> m_Graphic;
    engine::WeakRef<engine::Material> m_Material;
    engine::WeakRef<UICamera> m_Camera;
    engine::HandlerId m_PreRenderId = 0;
    bool m_Dirty = true;
};

// A radial fill between two amounts (fractions of a turn, clockwise from the top) around the
// component's position.
class UIFillAmount : public UIParamEffect {
public:
    UIFillAmount();

    float startAmount() const { return _startAmount; }
    void SetStartAmount(float v);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);
    void SetAmount(float start, float fill);

    static const engine::ComponentFields<UIFillAmount>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    UIFillAmount(const char* shaderName, const char* materialName);
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;
    bool NeedsWrite() const override;
    void BeforeWrite() override;
    bool unassignOnDestroy() const override { return true; }

    float _startAmount = 0;
    float _fillAmount = 1;

private:
    engine::Vector3 m_LastPosition;
    engine::Matrix4x4 m_LastToLocal;
    bool m_HasPosition = false;
    int m_IdStart = 0, m_IdFill = 0, m_IdCenter = 0, m_IdToLocal = 0;
};

// The radial fill with rounded ends between an inner and an outer radius (fractions of half
// the element's size), the painting screen's progress rings.
class UIFillAmount_RoundCorner : public UIFillAmount {
public:
    UIFillAmount_RoundCorner();

    float outerRadius() const { return _outerRadius; }
    void SetOuterRadius(float v);
    float innerRadius() const { return _innerRadius; }
    void SetInnerRadius(float v);
    void SetRadius(float outer, float inner);
    float smooth() const { return _smooth; }
    void SetSmooth(float v);

    static const engine::ComponentFields<UIFillAmount_RoundCorner>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;

private:
    float _outerRadius = 1;
    float _innerRadius = 1;
    float _smooth = 0.02f;
    int m_IdOuter = 0, m_IdInner = 0, m_IdEps = 0;
};

// A dimming layer (the graphic's colour) with a rectangular hole that lets touches through.
class UIMask : public UIParamEffect, public engine::ICanvasRaycastFilter {
public:
    // Fractions of the screen: 0 = left or bottom edge, 1 = right or top edge.
    struct RectMaskInfo {
        float left = 0;
        float right = 1;
        float up = 1;
        float down = 0;
    };

    UIMask();

    void SetRectMask(RectMaskInfo info);
    RectMaskInfo rectMask() const { return m_RectMask; }
    engine::Color color() const;
    void SetColor(engine::Color c);
    float alpha() const;
    void SetAlpha(float a);
    bool FullRaycastLocationValid() const { return m_FullRaycastLocationValid; }
    void SetFullRaycastLocationValid(bool on) { m_FullRaycastLocationValid = on; }

    // True (the mask takes the touch) unless the point lies strictly inside the hole.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

    static const engine::ComponentFields<UIMask>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;

private:
    RectMaskInfo m_RectMask;
    bool m_FullRaycastLocationValid = false;
    int m_IdRect = 0;
};

// A directional reveal of the foreground's rectangle between a start and an end value.
class UIProgressMask : public UIParamEffect {
public:
    enum class DirectionType {
        Left_To_Right = 0,
        Right_To_Left = 1,
        Bottom_To_Top = 2,
        Top_To_Bottom = 3
    };

    UIProgressMask();

    float value() const { return m_Value; }
    void SetValue(float v);
    float startValue() const { return m_StartValue; }
    float endValue() const { return m_EndValue; }
    DirectionType direction() const { return direction_; }
    void SetDirection(DirectionType d);
    engine::RectTransform* foreground() const { return foreground_.Get(); }
    void SetForeground(engine::RectTransform* rect);

    void RefreshStartEndValue();
    // Writes at once.
    void ApplyProgress();

    static const engine::ComponentFields<UIProgressMask>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;

private:
    engine::WeakRef<engine::RectTransform> foreground_;
    DirectionType direction_ = DirectionType::Left_To_Right;
    float m_Value = 1;
    float m_StartValue = 0;
    float m_EndValue = 1;
    int m_IdStart = 0, m_IdEnd = 0, m_IdRect = 0, m_IdToLocal = 0;
};

// Rounded corners (and an optional hollow inside) of the graphic and of its child targets.
class UICornerRadius : public UIParamEffect {
public:
    UICornerRadius();

    float cornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float v);
    float smooth() const { return _smooth; }
    void SetSmooth(float v);
    float innerSize() const { return _innerSize; }
    void SetInnerSize(float v);
    void AddChildTarget(engine::Graphic* g) { _applyToChildTargets.emplace_back(g); }

    static const engine::ComponentFields<UICornerRadius>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;
    bool CanWrite() const override;
    bool unassignOnDestroy() const override { return true; }
    void UnassignFromOthers(engine::Material* material) override;

private:
    float _cornerRadius = 0.1f;
    float _smooth = 0;
    float _innerSize = 0;
    std::vector<engine::WeakRef<engine::Graphic>> _applyToChildTargets;
    int m_IdRadius = 0, m_IdSmooth = 0, m_IdInner = 0;
};

// A blend of the graphic towards a colour.
class UIToColor : public UIParamEffect {
public:
    UIToColor();

    float amount() const { return m_Amount; }
    void SetAmount(float v);
    engine::Color targetColor() const { return m_TargetColor; }
    void SetTargetColor(engine::Color c);

    static const engine::ComponentFields<UIToColor>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void LookUpIds() override;
    void WriteParams(engine::Material& material) override;

private:
    engine::Color m_TargetColor = engine::Color::White();
    float m_Amount = 0;
    int m_IdColor = 0, m_IdAmount = 0;
};

// An animated two-layer circular wave; every set writes its parameter at once.
class UICircleWaveProgress : public engine::Component {
public:
    engine::Color layer1Color() const { return m_Layer1Color; }
    void SetLayer1Color(engine::Color c);
    engine::Color layer2Color() const { return m_Layer2Color; }
    void SetLayer2Color(engine::Color c);
    float offset1() const { return m_Offset1; }
    void SetOffset1(float v);
    float offset2() const { return m_Offset2; }
    void SetOffset2(float v);
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float v);
    float speed() const { return m_Speed; }
    void SetSpeed(float v);
    float frequence() const { return m_Frequence; }
    void SetFrequence(float v);
    float amplitude() const { return m_Amplitude; }
    void SetAmplitude(float v);
    float radius() const { return m_Radius; }
    void SetRadius(float v);
    void ApplyParams();

    engine::Material* material() const { return m_Material.Get(); }

    static const engine::ComponentFields<UICircleWaveProgress>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Write(const char* name, float v);
    void Write(const char* name, engine::Color c);

    engine::WeakRef<engine::Graphic> m_Graphic;
    engine::WeakRef<engine::Material> m_Material;
    engine::Color m_Layer1Color{1, 1, 1, 1};
    engine::Color m_Layer2Color{1, 0, 0, 1};
    float m_Offset1 = 0;
    float m_Offset2 = -0.38f;
    float m_FillAmount = 0.5f;
    float m_Speed = 4.87f;
    float m_Frequence = 3.19f;
    float m_Amplitude = 0.066f;
    float m_Radius = 0.5f;
    float m_Time = 0;
};

// A grey-out; one material is shared by every instance.
class UIGray : public engine::Component {
public:
    bool useGray() const { return m_UseGray; }
    void SetUseGray(bool on);
    // The shared material (made by the first instance created).
    static engine::Material* sharedMaterial();

    static const engine::ComponentFields<UIGray>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    engine::WeakRef<engine::Graphic> m_Graphic;
    bool m_UseGray = true;
};

// Registers the effects' template types ("UIFillAmount", "UIFillAmount_RoundCorner",
// "UIMask", "UIProgressMask", "UICornerRadius", "UIToColor", "UICircleWaveProgress",
// "UIGray"). Safe to call more than once.
void RegisterShaderEffectTemplates();

}  // namespace Game::UI
