/*
 * Places number labels over the unpainted areas and feeds the label shader what it needs to move
 * and fade them. CreateInScene builds the objects while inactive, then activation runs OnInit,
 * which makes the pool and subscribes to the events. RefreshData takes labels from the pool,
 * scales them and derives fade thresholds from the sorted scales; painting and highlighting then
 * work on that same list. The list holds weak references, so code using it has to allow for a
 * label that was destroyed. The camera callback passes on the picture's matrix just before
 * drawing.
 */
#include "NumberController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/common/GameResponse.h"
#include "paint/painting/PaintController.h"

namespace Tintwork {

namespace {

// The label text is laid out at kFontSize and scaled down so that a label of scale 1 is about
// half a world unit high: an area of radius 60 pixels on a 1024-pixel picture is 1.17 units
// across, so its label fits with room to spare, and the glyphs are rasterised near the size
// they show at on a phone-wide view.
constexpr int kFontSize = 48;
constexpr float kTextScale = 0.01f;
const engine::Color kLabelColor{0.28f, 0.28f, 0.3f, 1.0f};

}  // namespace

// ---- building -------------------------------------------------------------------------------

NumberController* NumberController::CreateInScene() {
    if (NumberController* live = InstanceNotAutoCreate()) {
        return live;
    }
    if (auto* found = engine::Scene::FindObjectOfType<NumberController>(true)) {
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("NumberController");
    // Stays inactive until the end, because OnInit needs the template and pool holder that
    // SetSceneObjects supplies.
    go->SetActive(false);

    engine::GameObject* root = engine::GameObject::Create("NumRoot");
    root->AddComponent<engine::RectTransform>();
    root->transform()->SetParent(go->transform(), false);
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    if (engine::Camera* camera = engine::Camera::main()) {
        canvas->SetWorldCamera(camera);
    }
    // Shown with the painting view.
    root->SetActive(false);

    engine::GameObject* poolHolder = engine::GameObject::Create("NumPool");
    poolHolder->transform()->SetParent(go->transform(), false);

    engine::GameObject* item = engine::GameObject::Create("NumberItem");
    item->AddComponent<engine::RectTransform>();
    item->transform()->SetParent(go->transform(), false);
    NumberItem* numberItem = item->AddComponent<NumberItem>();
    engine::GameObject* textObject = engine::GameObject::Create("Num");
    auto* textRect = textObject->AddComponent<engine::RectTransform>();
    // 192 by 96 layout units, or 1.92 by 0.96 world units at label scale 1 after kTextScale;
    // longer text overflows instead of being cut.
    textRect->SetSizeDelta({4.0f * kFontSize, 2.0f * kFontSize});
    textObject->transform()->SetParent(item->transform(), false);
    textObject->transform()->SetLocalScale({kTextScale, kTextScale, 1});
    auto* text = textObject->AddComponent<engine::UIText>();
    text->SetFontSize(kFontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetSupportRichText(false);
    text->SetColor(kLabelColor);
    // Labels must never take the taps meant for the picture below them.
    text->SetRaycastTarget(false);
    auto* effect = textObject->AddComponent<NumberMeshEffect>();
    numberItem->SetParts(text, effect);

    auto* controller = go->AddComponent<NumberController>();
    if (engine::Shader* shader = engine::Shader::Find(kShaderName)) {
        engine::Material* material = engine::Material::Create(shader, "AreaNumber");
        text->SetMaterial(material);
        // Kept so that BindFontPages can set its textures and OnDestroy can destroy it; without
        // the shader it stays null and both skip it.
        controller->m_LabelMaterial = material;
    } else {
        engine::Log::Error(std::string("NumberController: the label shader ") + kShaderName +
                           " is missing; labels neither follow the view nor fade");
    }
    controller->SetSceneObjects(numberItem, poolHolder->transform(), root);
    go->SetActive(true);  // runs the controller's initialisation with its objects in place
    return controller;
}

void NumberController::SetSceneObjects(NumberItem* numItemPF, engine::Transform* poolHolder,
                                       engine::GameObject* root) {
    m_NumItemPF = numItemPF;
    m_PoolHolder = poolHolder;
    m_Root = root;
}

// ---- life cycle -----------------------------------------------------------------------------

void NumberController::OnInit() {
    if (NumberItem* pf = m_NumItemPF.Get()) {
        pf->gameObject()->SetActive(false);
    }
    m_PoolSet = std::make_unique<Game::UI::UIPoolSet>(m_PoolHolder.Get());
    if (NumberItem* pf = m_NumItemPF.Get()) {
        m_PoolSet->PreInitPool(pf->gameObject());
    } else {
        engine::Log::Error("NumberController: OnInit(): no label template is set");
    }
    engine::Shader::EnableKeyword(kFadeKeyword);
    engine::Shader::EnableKeyword(kMoveMatrixKeyword);
    m_LastMoveMatrix = engine::Matrix4x4::Identity();
    // A controller before this one may have left its last matrix behind.
    engine::Shader::SetGlobalMatrix(kMoveMatrixName, m_LastMoveMatrix);

    using P = GameResponse::Paint;
    m_onPaintRoomId = P::onPaintRoom.AddWeak(this, &NumberController::OnPaintRoom);
    m_onZoomChangedId = P::onZoomChanged.AddWeak(this, &NumberController::OnZoomChanged);
    m_onHighlightId = P::onHighlightRoomGroupChanged.AddWeak(
        this, &NumberController::OnHighlightRoomGroupChanged);
    m_onPreRenderId =
        engine::Camera::onPreRender().AddWeak(this, &NumberController::OnCameraPreRender);
    m_subscribed = true;
}

// The flag keeps an object that never ran OnInit from switching off the shader keywords, which are
// global and may be in use by another controller. The base call comes last, after the list and
// pool are gone.
void NumberController::OnDestroy() {
    if (m_subscribed) {
        m_subscribed = false;
        using P = GameResponse::Paint;
        P::onPaintRoom.Remove(m_onPaintRoomId);
        P::onZoomChanged.Remove(m_onZoomChangedId);
        P::onHighlightRoomGroupChanged.Remove(m_onHighlightId);
        engine::Camera::onPreRender().Remove(m_onPreRenderId);
        engine::Shader::DisableKeyword(kFadeKeyword);
        engine::Shader::DisableKeyword(kMoveMatrixKeyword);
        if (engine::Material* material = m_LabelMaterial.Get()) {
            engine::Destroy(material);
        }
    }
    m_ItemList.clear();
    m_PoolSet.reset();
    SceneSingleton<NumberController>::OnDestroy();
}

// ---- placement ------------------------------------------------------------------------------

float NumberController::LabelScale(float numSize) {
    // A radius of 60 is halfway to kFullSizeRadius and gives 0.0175 + 1.9825 * 0.5, about 1.01;
    // from 120 up the clamp holds the scale at 2.
    return engine::Lerp(kMinLabelScale, kMaxLabelScale, engine::Clamp01(numSize / kFullSizeRadius));
}

// The smallest label gets 1 - 0.55 = 0.45 and the largest 1 - 0.97 = 0.03. The power 0.3 makes the
// threshold fall fast at the small end: at u = 0.5 it gives about 0.81, and so a threshold near
// 0.11. The scale is expected to lie between minSize and maxSize.
float NumberController::FadeFactor(float scale, float minSize, float maxSize) {
    const float u = engine::InverseLerp(minSize, maxSize, scale);
    return 1.0f - engine::Lerp(0.55f, 0.97f, std::pow(u, 0.3f));
}

// Adds to the labels already in the list; HideAllNumbers is what empties it. The size range and
// the thresholds are worked out again over the whole list, old labels included.
void NumberController::RefreshData(const std::vector<AreaGroupData>& areaGroupList) {
    NumberItem* pf = m_NumItemPF.Get();
    engine::GameObject* root = m_Root.Get();
    if (!m_PoolSet || pf == nullptr || root == nullptr) {
        engine::Log::Error("NumberController: RefreshData(): the label objects are not set");
        return;
    }
    // Labels are placed as if the picture stood at identity: the shader maps them by the
    // picture's current matrix, so a view already moved at placement must be undone here.
    engine::Matrix4x4 toIdentityView = engine::Matrix4x4::Identity();
    if (PaintController* picture = PaintController::InstanceNotAutoCreate()) {
        // With the picture moved by 3 and zoomed by 2, a label point at x = 5 is placed at (5 - 3)
        // / 2 = 1, and the shader's matrix brings it back to 5.
        toIdentityView = picture->transform()->localToWorldMatrix().Inverse();
    }
    for (const AreaGroupData& group : areaGroupList) {
        for (const AreaData& area : group.areas) {
            if (area.isAlreadyFill) {
                continue;
            }
            auto* item = dynamic_cast<NumberItem*>(m_PoolSet->TakeOut(pf->gameObject()));
            if (item == nullptr) {
                engine::Log::Error("NumberController: RefreshData(): no label could be made");
                return;
            }
            item->gameObject()->SetActive(true);
            m_ItemList.emplace_back(item);
            engine::Transform* t = item->transform();
            // The parent is set first, so that the world position is turned into a local one under
            // the root; z is then zeroed to keep the label in the canvas plane.
            t->SetParent(root->transform(), false);
            t->SetPosition(toIdentityView.MultiplyPoint3x4(area.numPos));
            engine::Vector3 local = t->localPosition();
            local.z = 0;
            t->SetLocalPosition(local);
            const float scale = LabelScale(area.numSize);
            item->roomID = area.roomID;
            item->groupID = group.groupID;
            item->roomGridCount = area.gridCount;
            item->SetText(std::to_string(group.groupID));
            // Not clamped here, unlike the scale: a radius of 180 passes 1.5 while the label stays
            // at scale 2.
            item->SetSizeFactor(area.numSize / kFullSizeRadius);
            // This scale is read back below as the sort key and as the input of the fade
            // threshold.
            t->SetLocalScale({scale, scale, scale});
        }
    }
    // Must run before the sort, whose comparison dereferences the references without checking
    // them.
    std::erase_if(m_ItemList, [](const engine::WeakRef<NumberItem>& r) { return !r; });
    if (m_ItemList.empty()) {
        return;
    }
    // Ties are broken by area id so that equal sizes always come out in the same order.
    std::sort(m_ItemList.begin(), m_ItemList.end(),
              [](const engine::WeakRef<NumberItem>& a, const engine::WeakRef<NumberItem>& b) {
                  const float sa = a->transform()->localScale().x;
                  const float sb = b->transform()->localScale().x;
                  return sa != sb ? sa < sb : a->roomID < b->roomID;
              });
    m_MaxSize = m_ItemList.back()->transform()->localScale().x;
    m_MinSize = m_ItemList.front()->transform()->localScale().x;
    for (const engine::WeakRef<NumberItem>& ref : m_ItemList) {
        ref->SetFadeFactor(FadeFactor(ref->transform()->localScale().x, m_MinSize, m_MaxSize), true,
                           false);
    }
}

void NumberController::Show() {
    if (engine::GameObject* root = m_Root.Get()) {
        root->SetActive(true);
    }
}

void NumberController::Hide() {
    if (engine::GameObject* root = m_Root.Get()) {
        root->SetActive(false);
    }
}

// The list is cleared along with the pool because a label left in it would be sorted and faded by
// the next RefreshData although it is back in the pool.
void NumberController::HideAllNumbers() {
    if (m_PoolSet) {
        m_PoolSet->PutBackAll();
    }
    m_ItemList.clear();
}

std::vector<NumberItem*> NumberController::items() const {
    std::vector<NumberItem*> out;
    for (const engine::WeakRef<NumberItem>& ref : m_ItemList) {
        if (NumberItem* item = ref.Get()) {
            out.push_back(item);
        }
    }
    return out;
}

// ---- events ---------------------------------------------------------------------------------

void NumberController::OnPaintRoom(PaintRoomArgs& args) {
    if (args.result != PaintResultType::Success) {
        return;
    }
    auto it = std::find_if(
        m_ItemList.begin(), m_ItemList.end(),
        [&](const engine::WeakRef<NumberItem>& r) { return r && r->roomID == args.roomID; });
    if (it == m_ItemList.end()) {
        return;
    }
    // Read before the erase, which invalidates the iterator. The remaining labels keep their
    // thresholds, as the size range is not worked out again.
    NumberItem* item = it->Get();
    m_ItemList.erase(it);
    if (m_PoolSet) {
        m_PoolSet->PutBack(item);
    }
}

// Each pass sets the whole list, so going from group 3 to group 5 needs one Show event: group 3
// falls back to its initial threshold in the same loop. A change of another type matches no label
// and resets them all.
void NumberController::OnHighlightRoomGroupChanged(HighlightRoomGroupChangedArgs& args) {
    const bool show = args.type == HighlightRoomGroupChangedArgs::ChangeType::Show;
    for (const engine::WeakRef<NumberItem>& ref : m_ItemList) {
        NumberItem* item = ref.Get();
        if (item == nullptr) {
            continue;
        }
        if (show && item->groupID == args.groupID) {
            item->SetFadeFactor(kHighlightFadeFactor, false, false);
        } else {
            item->SetFadeFactor(item->initFadeFactor(), false, true);
        }
    }
}

// Nothing is sent for other cameras or while the root is hidden. m_LastMoveMatrix is left alone
// then too, so a picture moved in the meantime still differs from it on the first draw after Show
// and its matrix goes out.
void NumberController::OnCameraPreRender(engine::Camera* camera) {
    if (camera == nullptr || camera != engine::Camera::main()) {
        return;
    }
    engine::GameObject* root = m_Root.Get();
    if (root == nullptr || !root->activeInHierarchy()) {
        return;
    }
    PaintController* picture = PaintController::InstanceNotAutoCreate();
    if (picture == nullptr) {
        return;
    }
    const engine::Matrix4x4 m = picture->transform()->localToWorldMatrix();
    if (!(m == m_LastMoveMatrix)) {
        m_LastMoveMatrix = m;
        engine::Shader::SetGlobalMatrix(kMoveMatrixName, m);
    }
    // Runs even when the matrix is unchanged, so a new atlas page is picked up while the view
    // stands still.
    BindFontPages();
}

// Takes the font from the template's text and leaves page 0 alone. kPages has three names, so
// UIText::kMaxPages must not exceed 4. With an atlas of two pages, _Page1 gets page 1 and any
// later slot is set to null.
void NumberController::BindFontPages() {
    engine::Material* material = m_LabelMaterial.Get();
    NumberItem* pf = m_NumItemPF.Get();
    engine::UIText* text = pf != nullptr ? pf->lb_Num() : nullptr;
    if (material == nullptr || text == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Font> font = text->font();
    if (!font) {
        return;
    }
    static const char* const kPages[] = {"_Page1", "_Page2", "_Page3"};
    const int pageCount = font->atlas().pageCount();
    for (int p = 1; p < engine::UIText::kMaxPages; ++p) {
        material->SetTexture(kPages[p - 1],
                             p < pageCount ? engine::UIText::PageTexture(font, p) : nullptr);
    }
}

}  // namespace Tintwork
