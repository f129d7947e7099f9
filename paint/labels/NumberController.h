#pragma once
// NumberController: the number labels of the picture being painted.
//
// When a picture is ready it places one pooled text label per unpainted area at the area's
// centre, sized by the area's radius, and gives each label a fade threshold: the highest for
// the smallest label, the lowest for the largest. A painted area gives its label back.
//
// Labels are placed once, as if the picture object stood at identity, and never moved by
// code. The label shader follows pan and zoom itself: before the main camera draws, the
// picture object's local-to-world matrix is handed to it as "_AreaNumberMoveMatrix" (only when
// it changed), and it fades each label by its threshold (vertex tangent w) against the zoom
// in "_PaintScaleParams". The keywords "AREA_NUMBER_FADE" and "AREA_NUMBER_MOVE_MATRIX_ENABLE"
// are on while the controller lives.

#include <memory>
#include <string>
#include <vector>

#include "NumberItem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/common/GameResponseArgs.h"
#include "paint/painting/PaintControllerCompanions.h"
#include "runtime/SceneSingleton.h"
#include "runtime/UIPoolSet.h"

namespace Tintwork {

class NumberController final : public Game::SceneSingleton<NumberController>, public INumberLabels {
public:
    static constexpr const char* kShaderName = "Tintwork/AreaNumber";
    static constexpr const char* kMoveMatrixName = "_AreaNumberMoveMatrix";
    static constexpr const char* kFadeKeyword = "AREA_NUMBER_FADE";
    static constexpr const char* kMoveMatrixKeyword = "AREA_NUMBER_MOVE_MATRIX_ENABLE";
    // Radius in picture pixels at which a label reaches its largest scale.
    static constexpr float kFullSizeRadius = 120.0f;
    static constexpr float kMinLabelScale = 0.0175f;
    static constexpr float kMaxLabelScale = 2.0f;
    // The threshold a highlighted group's labels drop to.
    static constexpr float kHighlightFadeFactor = 0.1f;

    // Builds the labels' objects (a world-space canvas drawn by the main camera, the pool
    // holder and a code-built label template with the label shader) and the controller, or
    // answers the live one. Call once the main camera exists.
    static NumberController* CreateInScene();

    // The scale of a label for an area of that radius in pixels.
    static float LabelScale(float numSize);
    // The fade threshold of a label of that scale among labels from minSize to maxSize.
    static float FadeFactor(float scale, float minSize, float maxSize);

    // Scene objects; set before the object first becomes active.
    void SetSceneObjects(NumberItem* numItemPF, engine::Transform* poolHolder,
                         engine::GameObject* root);

    // INumberLabels
    void RefreshData(const std::vector<AreaGroupData>& areaGroupList) override;
    void Show() override;
    void Hide() override;
    void HideAllNumbers() override;
    void RefreshItemsFade() {}

    // queries
    std::vector<NumberItem*> items() const;
    float maxSize() const { return m_MaxSize; }
    float minSize() const { return m_MinSize; }
    const engine::Matrix4x4& lastMoveMatrix() const { return m_LastMoveMatrix; }
    NumberItem* numItemPF() const { return m_NumItemPF.Get(); }
    engine::GameObject* root() const { return m_Root.Get(); }
    Game::UI::UIPoolSet* poolSet() const { return m_PoolSet.get(); }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnPaintRoom(PaintRoomArgs& args);
    void OnZoomChanged(ZoomChangedArgs args) {}
    void OnHighlightRoomGroupChanged(HighlightRoomGroupChangedArgs& args);
    void OnCameraPreRender(engine::Camera* camera);
    // Binds the font's later atlas pages to the label material (glyphs may sit on any page).
    void BindFontPages();

    engine::WeakRef<NumberItem> m_NumItemPF;
    engine::WeakRef<engine::Transform> m_PoolHolder;
    engine::WeakRef<engine::GameObject> m_Root;
    std::vector<engine::WeakRef<NumberItem>> m_ItemList;
    std::unique_ptr<Game::UI::UIPoolSet> m_PoolSet;
    float m_MaxSize = 0;
    float m_MinSize = 0;
    engine::Matrix4x4 m_LastMoveMatrix = engine::Matrix4x4::Identity();

    engine::WeakRef<engine::Material> m_LabelMaterial;  // made by CreateInScene, owned here
    engine::HandlerId m_onPaintRoomId = 0;
    engine::HandlerId m_onZoomChangedId = 0;
    engine::HandlerId m_onHighlightId = 0;
    engine::HandlerId m_onPreRenderId = 0;
    bool m_subscribed = false;
};

}  // namespace Tintwork
