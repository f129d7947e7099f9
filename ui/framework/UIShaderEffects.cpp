/*
 * Creates materials from named shaders, puts them on the graphic of the component's own object and
 * feeds them parameters. In the UIParamEffect family, Awake makes the material and looks up the
 * identifiers, Start assigns it, OnEnable subscribes to the interface camera, and HandlePreRender
 * then runs NeedsWrite, CanWrite, BeforeWrite and WriteParams in that order. UICircleWaveProgress
 * stays outside that path: its setters write straight to the material and Update advances its
 * time. UIGray switches one shared material on and off its graphic. Graphics and materials are
 * held through weak references, so the code tests them before use. Each effect also has a field
 * table, which both cloning and template registration go through.
 */
#include "ui/framework/UIShaderEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/UICamera.h"
#include "ui/framework/UIManager.h"

namespace Game::UI {

namespace {

using engine::Clamp01;
using engine::Color;
using engine::Material;
using engine::Vector3;
using engine::Vector4;

// Returns null after logging when the shader is missing. Callers store that null in their weak
// reference, and the later steps then skip their work, so a missing shader costs the effect and
// one log line per attempt.
engine::Material* MakeMaterial(const char* shaderName, const char* materialName) {
    engine::Shader* shader = engine::Shader::Find(shaderName);
    if (shader == nullptr) {
        engine::Log::Error(std::string("can't find shader named \"") + shaderName + "\"");
        return nullptr;
    }
    return engine::Material::Create(shader, materialName);
}

// Takes the material off a graphic that still uses it.
void Unassign(engine::Graphic* g, engine::Material* material) {
    // The comparison matters: if something else has set a different material on the graphic since,
    // clearing it here would remove that one.
    if (g != nullptr && g->materialOverride() == material) {
        g->SetMaterial(nullptr);
    }
}

}  // namespace

// ---- shared pattern ----------------------------------------------------------------------

UIParamEffect::UIParamEffect(const char* shaderName, const char* materialName, bool createManager)
    : m_ShaderName(shaderName), m_MaterialName(materialName), m_CreateManager(createManager) {}

// Runs after construction, so the virtual LookUpIds reaches the derived class. The identifiers are
// looked up even when the material could not be made.
void UIParamEffect::Awake() {
    m_Graphic = gameObject()->GetComponent<engine::Graphic>();
    // Both names are kept as bare pointers from the constructor, so a subclass has to pass strings
    // that outlive the component, such as literals.
    m_Material = MakeMaterial(m_ShaderName, m_MaterialName);
    LookUpIds();
}

void UIParamEffect::Start() {
    engine::Graphic* g = m_Graphic.Get();
    // Both references can be empty: the object may have no graphic, and the shader may not have
    // been found.
    if (g != nullptr && m_Material) {
        g->SetMaterial(m_Material.Get());
    }
}

void UIParamEffect::OnEnable() {
    // Effects built with createManager false accept that there may be no manager yet. They then
    // get no handler, and the next attempt comes with the next OnEnable.
    UIManager* manager =
        m_CreateManager ? UIManager::Instance() : UIManager::InstanceNotAutoCreate();
    UICamera* camera = manager != nullptr ? manager->uiCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The camera is remembered so that OnDisable removes the handler from the same object it was
    // added to, whatever the manager returns by then.
    m_Camera = camera;
    // The handler captures this as a raw pointer, so it must be removed before the component goes
    // away; OnDisable does that with the stored identifier.
    m_PreRenderId = camera->onPreRenderCallback.Add([this](UICamera* c) { HandlePreRender(c); });
}

void UIParamEffect::OnDisable() {
    // Asks for the manager without creating it, so that disabling an effect during shutdown does
    // not bring a new manager to life.
    if (UICamera* camera = m_Camera.Get();
        camera != nullptr && UIManager::InstanceNotAutoCreate() != nullptr) {
        camera->onPreRenderCallback.Remove(m_PreRenderId);
    }
    // With the camera forgotten, a second OnDisable without an OnEnable between them does nothing.
    m_Camera = nullptr;
    m_PreRenderId = 0;
}

// The material belongs to this component, so it is destroyed here. Unassigning comes first because
// it compares the graphic's current material with this pointer, and the graphic should not be left
// holding a destroyed one. Subclasses opt in to that step through unassignOnDestroy.
void UIParamEffect::OnDestroy() {
    engine::Material* material = m_Material.Get();
    if (material == nullptr) {
        return;
    }
    if (unassignOnDestroy()) {
        Unassign(m_Graphic.Get(), material);
        UnassignFromOthers(material);
    }
    engine::Destroy(material);
    m_Material = nullptr;
}

// When CanWrite refuses, the dirty flag stays set, so the change is kept and tried again at the
// next render.
void UIParamEffect::HandlePreRender(UICamera*) {
    if (!NeedsWrite() || !CanWrite()) {
        return;
    }
    // Root canvases are placed just before they draw, which comes after this step: place
    // them now so that positions taken here match the draw (the first frame of a new root).
    engine::Canvas::ForceUpdateCanvases();
    // Cleared before the virtual calls, so a SetDirty made from inside BeforeWrite or WriteParams
    // survives and leads to another write at the next render.
    m_Dirty = false;
    BeforeWrite();
    // The dereference relies on CanWrite having checked the material. An override of CanWrite has
    // to keep that check, as UICornerRadius does.
    WriteParams(*m_Material.Get());
}

// Falls back to the unchanged world point when there is no graphic, canvas or root.
// RootCanvasWorldToLocal falls back to the identity in the same cases, so a position and a matrix
// written together still describe one space.
engine::Vector3 UIParamEffect::ToRootCanvasSpace(engine::Vector3 world) const {
    engine::Graphic* g = m_Graphic.Get();
    engine::Canvas* canvas = g != nullptr ? g->canvas() : nullptr;
    engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    return root != nullptr ? root->transform()->InverseTransformPoint(world) : world;
}

// Must resolve the root canvas exactly as ToRootCanvasSpace does, or the shader would compare
// points from two different spaces.
engine::Matrix4x4 UIParamEffect::RootCanvasWorldToLocal() const {
    engine::Graphic* g = m_Graphic.Get();
    engine::Canvas* canvas = g != nullptr ? g->canvas() : nullptr;
    engine::Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
    return root != nullptr ? root->transform()->worldToLocalMatrix()
                           : engine::Matrix4x4::Identity();
}

// ---- fills -------------------------------------------------------------------------------

UIFillAmount::UIFillAmount() : UIFillAmount("Game/UI/FillAmount", "UIFillAmount") {}

// The false means that a fill does not create the window manager when it is enabled.
UIFillAmount::UIFillAmount(const char* shaderName, const char* materialName)
    : UIParamEffect(shaderName, materialName, false) {}

// Clamped to 0..1, so 1.3 is stored as 1. The material is untouched until the next pre-render
// step.
void UIFillAmount::SetStartAmount(float v) {
    _startAmount = Clamp01(v);
    SetDirty();
}

void UIFillAmount::SetFillAmount(float v) {
    _fillAmount = Clamp01(v);
    SetDirty();
}

// Each amount is clamped on its own and the two are not put in order: SetAmount(0.6, 0.2) stores
// exactly 0.6 and 0.2.
void UIFillAmount::SetAmount(float start, float fill) {
    _startAmount = Clamp01(start);
    _fillAmount = Clamp01(fill);
    SetDirty();
}

void UIFillAmount::LookUpIds() {
    m_IdStart = engine::Shader::PropertyToID("_StartAmount");
    m_IdFill = engine::Shader::PropertyToID("_FillAmount");
    m_IdCenter = engine::Shader::PropertyToID("_FillCenter");
    m_IdToLocal = engine::Shader::PropertyToID("_CanvasWorldToLocal");
}

// Extends the base rule, since the written centre and matrix go stale when the element or its root
// canvas moves, even if no setter was called. The cheap tests come first; the matrix is fetched
// when they find nothing.
bool UIFillAmount::NeedsWrite() const {
    // Until the first BeforeWrite there is no recorded position to compare with, which is what
    // m_HasPosition guards.
    if (dirty() || !m_HasPosition || transform()->position() != m_LastPosition) {
        return true;
    }
    // The root canvas moved or was scaled (a new screen size).
    const engine::Matrix4x4 toLocal = RootCanvasWorldToLocal();
    // An exact comparison of all the matrix elements, so even a tiny shift, rotation or scale of
    // the root canvas causes a write.
    return !std::equal(std::begin(toLocal.m), std::end(toLocal.m), std::begin(m_LastToLocal.m));
}

// Takes the snapshot that WriteParams sends and NeedsWrite later compares against. Sharing one
// snapshot keeps both in agreement, and it is taken after HandlePreRender has placed the canvases.
void UIFillAmount::BeforeWrite() {
    m_LastPosition = transform()->position();
    m_LastToLocal = RootCanvasWorldToLocal();
    m_HasPosition = true;
}

void UIFillAmount::WriteParams(Material& material) {
    // Uses the position recorded by BeforeWrite, so that must have run first; before it,
    // m_LastPosition does not hold the element's place.
    const Vector3 c = ToRootCanvasSpace(m_LastPosition);
    material.SetFloat(m_IdStart, _startAmount);
    material.SetFloat(m_IdFill, _fillAmount);
    material.SetVector(m_IdCenter, Vector4(c.x, c.y, c.z, 0));
    material.SetMatrix(m_IdToLocal, m_LastToLocal);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept. Each entry ties a template name to a member and its setter, which lets loaded
// values pass through the same clamping.
const engine::ComponentFields<UIFillAmount>& UIFillAmount::Fields() {
    static const auto fields =
        engine::ComponentFields<UIFillAmount>()
            .Add("startAmount", &UIFillAmount::_startAmount, &UIFillAmount::SetStartAmount)
            .Add("fillAmount", &UIFillAmount::_fillAmount, &UIFillAmount::SetFillAmount);
    return fields;
}

// Passes *this as this exact class. A subclass with its own fields needs its own override and
// table, as UIFillAmount_RoundCorner has, or its extra fields would be left out.
engine::Component* UIFillAmount::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

UIFillAmount_RoundCorner::UIFillAmount_RoundCorner()
    : UIFillAmount("Game/UI/FillAmount_RoundCorner", "FillAmount_RoundCorner") {}

void UIFillAmount_RoundCorner::SetOuterRadius(float v) {
    _outerRadius = Clamp01(v);
    SetDirty();
}

void UIFillAmount_RoundCorner::SetInnerRadius(float v) {
    _innerRadius = Clamp01(v);
    SetDirty();
}

// Clamps both radii separately and does not enforce that the inner one is smaller than the outer
// one.
void UIFillAmount_RoundCorner::SetRadius(float outer, float inner) {
    _outerRadius = Clamp01(outer);
    _innerRadius = Clamp01(inner);
    SetDirty();
}

// Has a lower limit only: -0.5 becomes 0, while large values are kept as they are.
void UIFillAmount_RoundCorner::SetSmooth(float v) {
    _smooth = std::max(0.0f, v);
    SetDirty();
}

void UIFillAmount_RoundCorner::LookUpIds() {
    // Without the base call the identifiers for the amounts, centre and matrix would stay 0 and
    // the inherited WriteParams would write to the wrong properties.
    UIFillAmount::LookUpIds();
    m_IdOuter = engine::Shader::PropertyToID("_OuterRadius");
    m_IdInner = engine::Shader::PropertyToID("_InnerRadius");
    m_IdEps = engine::Shader::PropertyToID("_EPS");
}

void UIFillAmount_RoundCorner::WriteParams(Material& material) {
    // The base writes the amounts, the centre and the matrix; this override adds the radii and
    // smoothing on top.
    UIFillAmount::WriteParams(material);
    // A little inside the element's edge, so the smoothed rim is not cut by the quad.
    material.SetFloat(m_IdOuter, 0.98f * _outerRadius);
    // Scaled by the same factor as the outer radius so the ring keeps its proportions: radii 1 and
    // 0.5 are sent as 0.98 and 0.49. The stored values and the getters stay unscaled.
    material.SetFloat(m_IdInner, 0.98f * _innerRadius);
    material.SetFloat(m_IdEps, _smooth);
}

const engine::ComponentFields<UIFillAmount_RoundCorner>& UIFillAmount_RoundCorner::Fields() {
    using T = UIFillAmount_RoundCorner;
    // Base brings in the fill's own table, so startAmount and fillAmount are covered here too.
    static const auto fields = engine::ComponentFields<T>()
                                   .Base(UIFillAmount::Fields())
                                   .Add("outerRadius", &T::_outerRadius, &T::SetOuterRadius)
                                   .Add("innerRadius", &T::_innerRadius, &T::SetInnerRadius)
                                   .Add("smooth", &T::_smooth, &T::SetSmooth);
    return fields;
}

engine::Component* UIFillAmount_RoundCorner::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- mask --------------------------------------------------------------------------------

UIMask::UIMask() : UIParamEffect("Game/UI/UIMask", "UIMask", true) {}

// Stored as given, without clamping or ordering. If left is not below right, or down not below up,
// no point can be inside the hole and the mask takes every touch.
void UIMask::SetRectMask(RectMaskInfo info) {
    m_RectMask = info;
    SetDirty();
}

// The colour lives on the graphic, not in the material. Without a graphic this reports white, so
// alpha() then returns 1.
Color UIMask::color() const {
    engine::Graphic* g = graphic();
    return g != nullptr ? g->color() : Color::White();
}

// Needs no SetDirty because no shader parameter changes. Without a graphic the colour is dropped,
// not remembered.
void UIMask::SetColor(Color c) {
    if (engine::Graphic* g = graphic()) {
        g->SetColor(c);
    }
}

float UIMask::alpha() const {
    return color().a;
}

// Reads the colour, replaces its alpha and sets it back, so red, green and blue are preserved.
void UIMask::SetAlpha(float a) {
    if (engine::Graphic* g = graphic()) {
        Color c = g->color();
        c.a = Clamp01(a);
        g->SetColor(c);
    }
}

bool UIMask::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                    const engine::Camera* eventCamera) const {
    // With this flag set the hole takes touches as well, although it is still sent to the shader.
    if (m_FullRaycastLocationValid) {
        return true;
    }
    float x = 0;
    float y = 0;
    // Both branches yield fractions that can be compared with m_RectMask: of the camera's viewport
    // when there is an event camera, otherwise of the whole screen.
    if (eventCamera != nullptr) {
        const Vector3 v =
            eventCamera->ScreenToViewportPoint(Vector3(screenPoint.x, screenPoint.y, 0));
        x = v.x;
        y = v.y;
    } else {
        const int w = engine::Application::screenWidth();
        const int h = engine::Application::screenHeight();
        // At a width of 1920, a point at 960 gives 0.5. The size test avoids dividing by zero and
        // uses 0 instead.
        x = w > 0 ? screenPoint.x / static_cast<float>(w) : 0;
        y = h > 0 ? screenPoint.y / static_cast<float>(h) : 0;
    }
    const RectMaskInfo& r = m_RectMask;
    // Strict on every side, so the border belongs to the mask: with left 0.2 and right 0.6, x =
    // 0.4 can be in the hole but x = 0.2 is not.
    const bool inHole = r.left < x && x < r.right && r.down < y && y < r.up;
    return !inHole;
}

void UIMask::LookUpIds() {
    m_IdRect = engine::Shader::PropertyToID("_RectMask");
}

void UIMask::WriteParams(Material& material) {
    const RectMaskInfo& r = m_RectMask;
    // The order is left, right, up, down, so the default rectangle is sent as (0, 1, 1, 0). A
    // change of order here needs the same change in the shader.
    material.SetVector(m_IdRect, Vector4(r.left, r.right, r.up, r.down));
}

const engine::ComponentFields<UIMask>& UIMask::Fields() {
    static const auto fields =
        engine::ComponentFields<UIMask>()
            .Add("m_RectMask", &UIMask::m_RectMask, &UIMask::SetRectMask,
                 [](const nlohmann::json& v) {
                     // Rejects any other JSON type with a message that names the expected shape.
                     if (!v.is_object()) {
                         throw std::runtime_error("m_RectMask must be {left, right, up, down}");
                     }
                     // Starts from the struct's defaults, and a missing key keeps its default:
                     // {"left": 0.2} gives left 0.2, right 1, up 1, down 0.
                     RectMaskInfo r;
                     r.left = v.value("left", r.left);
                     r.right = v.value("right", r.right);
                     r.up = v.value("up", r.up);
                     r.down = v.value("down", r.down);
                     return r;
                 })
            .Add("m_FullRaycastLocationValid", &UIMask::m_FullRaycastLocationValid,
                 &UIMask::SetFullRaycastLocationValid);
    return fields;
}

engine::Component* UIMask::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- progress mask -----------------------------------------------------------------------

UIProgressMask::UIProgressMask() : UIParamEffect("Game/UI/UIProgressMask", "", true) {}

void UIProgressMask::SetValue(float v) {
    m_Value = Clamp01(v);
    RefreshStartEndValue();
}

void UIProgressMask::SetDirection(DirectionType d) {
    direction_ = d;
    RefreshStartEndValue();
}

// Held weakly, so this component does not keep the rectangle alive. With no foreground,
// WriteParams leaves "_Rect" as it was.
void UIProgressMask::SetForeground(engine::RectTransform* rect) {
    foreground_ = rect;
    SetDirty();
}

// Turns the value and direction into the revealed range, measured from the left or bottom edge. A
// value of 0.3 gives 0 to 0.3 for Left_To_Right and Bottom_To_Top, but 0.7 to 1 for the two
// opposite directions. Both setters call it, so the order in which they are used does not matter.
void UIProgressMask::RefreshStartEndValue() {
    if (direction_ == DirectionType::Left_To_Right || direction_ == DirectionType::Bottom_To_Top) {
        m_StartValue = 0;
        m_EndValue = m_Value;
    } else {
        m_StartValue = 1 - m_Value;
        m_EndValue = 1;
    }
    SetDirty();
}

// The range is worked out again here, so it matches the value and direction even if those were
// filled in without their setters.
void UIProgressMask::Start() {
    UIParamEffect::Start();
    RefreshStartEndValue();
}

// Skips the wait for the camera step. The dirty flag is left alone, so a pending change is also
// written at the next render, and the canvases are not placed first as HandlePreRender does.
void UIProgressMask::ApplyProgress() {
    if (engine::Material* m = material()) {
        WriteParams(*m);
    }
}

void UIProgressMask::LookUpIds() {
    m_IdStart = engine::Shader::PropertyToID("_StartValue");
    m_IdEnd = engine::Shader::PropertyToID("_EndValue");
    m_IdRect = engine::Shader::PropertyToID("_Rect");
    m_IdToLocal = engine::Shader::PropertyToID("_CanvasWorldToLocal");
}

void UIProgressMask::WriteParams(Material& material) {
    // Corners 0 and 2 are diagonal opposites, which is enough to describe the rectangle in the
    // root canvas's space as minimum x, y and maximum x, y.
    if (engine::RectTransform* fg = foreground_.Get()) {
        Vector3 corners[4];
        fg->GetWorldCorners(corners);
        const Vector3 bl = ToRootCanvasSpace(corners[0]);
        const Vector3 tr = ToRootCanvasSpace(corners[2]);
        material.SetVector(m_IdRect, Vector4(bl.x, bl.y, tr.x, tr.y));
    }
    material.SetFloat(m_IdStart, m_StartValue);
    material.SetFloat(m_IdEnd, m_EndValue);
    material.SetMatrix(m_IdToLocal, RootCanvasWorldToLocal());
    const bool horizontal =
        direction_ == DirectionType::Left_To_Right || direction_ == DirectionType::Right_To_Left;
    // Exactly one of the two keywords is on after this. Both are set each time because the
    // material keeps its keywords, and a change of direction would otherwise leave the old one
    // enabled. The strings have to match the shader letter for letter.
    material.SetKeyword("_DIRECTION_HORIZONTAL", horizontal);
    material.SetKeyword("_DIRECTION_VERTICLE", !horizontal);
}

const engine::ComponentFields<UIProgressMask>& UIProgressMask::Fields() {
    using T = UIProgressMask;
    // The start and end values are copied to clones but have no template name, since they are
    // derived from the value and direction.
    static const auto fields = engine::ComponentFields<T>()
                                   .Reference("foreground", &T::foreground_, &T::SetForeground)
                                   .Enum("direction", &T::direction_, &T::SetDirection,
                                         {{"Left_To_Right", DirectionType::Left_To_Right},
                                          {"Right_To_Left", DirectionType::Right_To_Left},
                                          {"Bottom_To_Top", DirectionType::Bottom_To_Top},
                                          {"Top_To_Bottom", DirectionType::Top_To_Bottom}})
                                   .Add("m_Value", &T::m_Value, &T::SetValue)
                                   .CopyOnly(&T::m_StartValue)
                                   .CopyOnly(&T::m_EndValue);
    return fields;
}

engine::Component* UIProgressMask::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- corner radius -----------------------------------------------------------------------

UICornerRadius::UICornerRadius()
    : UIParamEffect("Game/UI/UICornerRadius", "UICornerRadius", false) {}

void UICornerRadius::SetCornerRadius(float v) {
    _cornerRadius = Clamp01(v);
    SetDirty();
}

void UICornerRadius::SetSmooth(float v) {
    _smooth = Clamp01(v);
    SetDirty();
}

// The upper limit is 0.5, not 1 as for the other two properties: 0.8 is stored as 0.5.
void UICornerRadius::SetInnerSize(float v) {
    _innerSize = std::clamp(v, 0.0f, 0.5f);
    SetDirty();
}

// The child targets get the same material as the component's own graphic, so one write changes all
// of them. A target has to be added before this runs to be given the material, since
// AddChildTarget just stores it.
void UICornerRadius::Start() {
    UIParamEffect::Start();
    if (engine::Material* m = material()) {
        for (const auto& target : _applyToChildTargets) {
            if (engine::Graphic* g = target.Get()) {
                g->SetMaterial(m);
            }
        }
    }
}

// While the graphic is missing, nothing is written and the dirty flag stays set.
bool UICornerRadius::CanWrite() const {
    return material() != nullptr && graphic() != nullptr;
}

// Called by OnDestroy while the material still exists. Targets that are already gone come through
// as null, which Unassign accepts.
void UICornerRadius::UnassignFromOthers(Material* material) {
    for (const auto& target : _applyToChildTargets) {
        Unassign(target.Get(), material);
    }
}

void UICornerRadius::LookUpIds() {
    m_IdRadius = engine::Shader::PropertyToID("_CornerRadius");
    m_IdSmooth = engine::Shader::PropertyToID("_CornerSmooth");
    m_IdInner = engine::Shader::PropertyToID("_InnerSize");
}

void UICornerRadius::WriteParams(Material& material) {
    material.SetFloat(m_IdRadius, _cornerRadius);
    material.SetFloat(m_IdSmooth, _smooth);
    material.SetFloat(m_IdInner, _innerSize);
}

const engine::ComponentFields<UICornerRadius>& UICornerRadius::Fields() {
    using T = UICornerRadius;
    static const auto fields = engine::ComponentFields<T>()
                                   .Add("cornerRadius", &T::_cornerRadius, &T::SetCornerRadius)
                                   .Add("smooth", &T::_smooth, &T::SetSmooth)
                                   .Add("innerSize", &T::_innerSize, &T::SetInnerSize);
    return fields;
}

engine::Component* UICornerRadius::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- to colour ---------------------------------------------------------------------------

UIToColor::UIToColor() : UIParamEffect("Game/UI/UIToColor", "", true) {}

// An unchanged value returns early, which saves a write when the same amount is set every frame.
// The amount is not clamped.
void UIToColor::SetAmount(float v) {
    if (v == m_Amount) {
        return;
    }
    m_Amount = v;
    SetDirty();
}

void UIToColor::SetTargetColor(Color c) {
    if (c == m_TargetColor) {
        return;
    }
    m_TargetColor = c;
    SetDirty();
}

void UIToColor::LookUpIds() {
    m_IdColor = engine::Shader::PropertyToID("_ToColor");
    m_IdAmount = engine::Shader::PropertyToID("_ToColorAmount");
}

void UIToColor::WriteParams(Material& material) {
    material.SetColor(m_IdColor, m_TargetColor);
    material.SetFloat(m_IdAmount, m_Amount);
}

const engine::ComponentFields<UIToColor>& UIToColor::Fields() {
    using T = UIToColor;
    static const auto fields = engine::ComponentFields<T>()
                                   .Add("m_TargetColor", &T::m_TargetColor, &T::SetTargetColor)
                                   .Add("m_Amount", &T::m_Amount, &T::SetAmount);
    return fields;
}

engine::Component* UIToColor::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- circle wave -------------------------------------------------------------------------

void UICircleWaveProgress::Awake() {
    m_Graphic = gameObject()->GetComponent<engine::Graphic>();
    // Each component makes its own material, so waves with different settings do not affect each
    // other. No identifiers are looked up; parameters are written by name.
    m_Material = MakeMaterial("Game/UI/UICircleWaveProgress", "");
}

void UICircleWaveProgress::Start() {
    if (engine::Graphic* g = m_Graphic.Get(); g != nullptr && m_Material) {
        g->SetMaterial(m_Material.Get());
    }
    // Sends the defaults and anything stored while there was no material; later changes go out
    // through the setters.
    ApplyParams();
}

// The waves move with the element's own clock, so a paused game keeps them still.
void UICircleWaveProgress::Update() {
    m_Time += engine::Time::deltaTime();
    if (engine::Material* m = m_Material.Get()) {
        // The time is sent from here alone and is not part of ApplyParams. It starts at 0 for each
        // component.
        m->SetFloat("_WaveTime", m_Time);
    }
}

void UICircleWaveProgress::OnDestroy() {
    if (engine::Material* m = m_Material.Get()) {
        engine::Destroy(m);
    }
    m_Material = nullptr;
}

// Does nothing without a material. A setter called before Awake therefore just stores its value,
// and ApplyParams sends it in Start.
void UICircleWaveProgress::Write(const char* name, float v) {
    if (engine::Material* m = m_Material.Get()) {
        m->SetFloat(name, v);
    }
}

void UICircleWaveProgress::Write(const char* name, Color c) {
    if (engine::Material* m = m_Material.Get()) {
        m->SetColor(name, c);
    }
}

// Like the setters below, stores the value first and then writes it, so the getter and a later
// ApplyParams agree with the material. There is no dirty flag and no wait for the camera.
void UICircleWaveProgress::SetLayer1Color(Color c) {
    m_Layer1Color = c;
    Write("_Layer1Color", c);
}
void UICircleWaveProgress::SetLayer2Color(Color c) {
    m_Layer2Color = c;
    Write("_Layer2Color", c);
}
void UICircleWaveProgress::SetOffset1(float v) {
    m_Offset1 = v;
    Write("_Offset1", v);
}
void UICircleWaveProgress::SetOffset2(float v) {
    m_Offset2 = v;
    Write("_Offset2", v);
}
// Passed on without clamping, unlike UIFillAmount's method of the same name.
void UICircleWaveProgress::SetFillAmount(float v) {
    m_FillAmount = v;
    Write("_FillAmount", v);
}
void UICircleWaveProgress::SetSpeed(float v) {
    m_Speed = v;
    Write("_Speed", v);
}
void UICircleWaveProgress::SetFrequence(float v) {
    m_Frequence = v;
    Write("_Freq", v);
}
void UICircleWaveProgress::SetAmplitude(float v) {
    m_Amplitude = v;
    Write("_Ampl", v);
}
void UICircleWaveProgress::SetRadius(float v) {
    m_Radius = v;
    Write("_MaskRadius", v);
}

// Property names must match those in the setters. Some differ from the members: m_Frequence goes
// to "_Freq", m_Amplitude to "_Ampl" and m_Radius to "_MaskRadius".
void UICircleWaveProgress::ApplyParams() {
    Write("_Layer1Color", m_Layer1Color);
    Write("_Layer2Color", m_Layer2Color);
    Write("_Offset1", m_Offset1);
    Write("_Offset2", m_Offset2);
    Write("_FillAmount", m_FillAmount);
    Write("_Speed", m_Speed);
    Write("_Freq", m_Frequence);
    Write("_Ampl", m_Amplitude);
    Write("_MaskRadius", m_Radius);
}

const engine::ComponentFields<UICircleWaveProgress>& UICircleWaveProgress::Fields() {
    using T = UICircleWaveProgress;
    static const auto fields = engine::ComponentFields<T>()
                                   .Add("m_Layer1Color", &T::m_Layer1Color, &T::SetLayer1Color)
                                   .Add("m_Layer2Color", &T::m_Layer2Color, &T::SetLayer2Color)
                                   .Add("m_Offset1", &T::m_Offset1, &T::SetOffset1)
                                   .Add("m_Offset2", &T::m_Offset2, &T::SetOffset2)
                                   .Add("m_FillAmount", &T::m_FillAmount, &T::SetFillAmount)
                                   .Add("m_Speed", &T::m_Speed, &T::SetSpeed)
                                   .Add("m_Frequence", &T::m_Frequence, &T::SetFrequence)
                                   .Add("m_Amplitude", &T::m_Amplitude, &T::SetAmplitude)
                                   .Add("m_Radius", &T::m_Radius, &T::SetRadius);
    return fields;
}

engine::Component* UICircleWaveProgress::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- grey --------------------------------------------------------------------------------

namespace {
// One reference for all instances, created on first use. Being weak, it turns empty when the
// material is destroyed, and that is how Awake knows to make another.
engine::WeakRef<engine::Material>& GrayMaterial() {
    static engine::WeakRef<engine::Material> material;
    return material;
}
}  // namespace

// Null until a UIGray has run Awake, and also when the shader was not found.
engine::Material* UIGray::sharedMaterial() {
    return GrayMaterial().Get();
}

void UIGray::Awake() {
    m_Graphic = gameObject()->GetComponent<engine::Graphic>();
    // Made again after the device was shut down (its materials went with it).
    if (!GrayMaterial()) {
        // No instance destroys this material, because other instances may still be showing it.
        GrayMaterial() = MakeMaterial("Game/UI/UIGray", "UIGray");
    }
}

void UIGray::SetUseGray(bool on) {
    if (on == m_UseGray) {
        return;
    }
    m_UseGray = on;
    // While inactive the choice is just stored; OnEnable applies it later.
    if (isActiveAndEnabled()) {
        Apply();
    }
}

void UIGray::Apply() {
    if (engine::Graphic* g = m_Graphic.Get()) {
        // Turning grey off clears the graphic's material override. If the shared material is
        // missing, null is set here as well and the graphic is drawn without the effect.
        g->SetMaterial(m_UseGray ? GrayMaterial().Get() : nullptr);
    }
}

void UIGray::OnEnable() {
    Apply();
}

// Takes the grey off but leaves m_UseGray alone, so enabling the component again restores the same
// look.
void UIGray::OnDisable() {
    if (engine::Graphic* g = m_Graphic.Get()) {
        g->SetMaterial(nullptr);
    }
}

const engine::ComponentFields<UIGray>& UIGray::Fields() {
    static const auto fields =
        engine::ComponentFields<UIGray>().Add("m_UseGray", &UIGray::m_UseGray, &UIGray::SetUseGray);
    return fields;
}

engine::Component* UIGray::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// The strings are the type names under which templates find these effects, so renaming one breaks
// the templates that use it. A new effect needs its own line here to be available to templates.
void RegisterShaderEffectTemplates() {
    UIFillAmount::Fields().Register("UIFillAmount");
    UIFillAmount_RoundCorner::Fields().Register("UIFillAmount_RoundCorner");
    UIMask::Fields().Register("UIMask");
    UIProgressMask::Fields().Register("UIProgressMask");
    UICornerRadius::Fields().Register("UICornerRadius");
    UIToColor::Fields().Register("UIToColor");
    UICircleWaveProgress::Fields().Register("UICircleWaveProgress");
    UIGray::Fields().Register("UIGray");
}

}  // namespace Game::UI
