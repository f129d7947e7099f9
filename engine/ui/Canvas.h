#pragma once
// Canvas: the root of an interface tree, and nested canvases that sort on their own.
//
// Root canvases (a canvas with no enabled canvas above it) are placed by the host before
// every raycast and every draw (Canvas::ForceUpdateCanvases):
// - ScreenSpaceOverlay (or ScreenSpaceCamera without a camera): world units are screen
//   pixels; the canvas covers the screen, its RectTransform is sized screen / scaleFactor
//   and scaled by scaleFactor, centred on the screen. Drawn after every camera.
// - ScreenSpaceCamera: the canvas faces `worldCamera` at `planeDistance` in front of it,
//   covering the camera's pixel rectangle; drawn by that camera after its mesh renderers
//   (Camera::onRenderCanvases). World positions of elements are real world positions, and
//   screen points convert through that camera.
// - WorldSpace: placed by its own transform; drawn by `worldCamera`, or the main camera.
// The scale factor comes from a CanvasScaler on the root canvas when there is one, else
// from SetScaleFactor (1 by default).
//
// Drawing order: every root canvas and every nested canvas with overrideSorting forms a
// sorting group; the groups drawn by one camera (or the overlay) draw by sortingOrder, equal
// orders in hierarchy order of their canvases; inside a group graphics draw in hierarchy
// pre-order. A nested canvas without overrideSorting draws inside its parent's group. A
// component implementing ICanvasOrderedRenderer (e.g. a particle renderer in a window) is a
// group of its own with its sorting order, so it can sit between canvases. A disabled canvas
// hides its subtree. Raycasts use the same order: the graphic drawn last is hit first.
//
// Batching: graphics that share material, texture and clip rectangle are drawn with one
// draw call; a graphic moves into an earlier batch when it overlaps nothing drawn between,
// so the picture is the same as drawing one by one. A graphic wholly inside its clip needs
// no clip; one its clip hides is left out; under an orthographic projection one its clip
// cuts has its triangles cut to the clip, so graphics of different clips share calls. A
// group in which nothing changed since its last draw (graphics, meshes, places, colours,
// clips) draws again from the batches kept from then.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
template <class T>
class ComponentFields;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Something drawn by the canvas layer among the canvases by sorting order.
class ICanvasOrderedRenderer {
public:
    virtual ~ICanvasOrderedRenderer() = default;
    virtual int canvasSortingOrder() const = 0;
    // Draws with the given view and projection (the active target and viewport are set).
    virtual void DrawInCanvas(const Matrix4x4& view, const Matrix4x4& projection) = 0;
};

struct CanvasFrameStats {
    int drawCalls = 0;
    int batches = 0;
    int graphics = 0;
    int vertices = 0;
    int groups = 0;
    // Groups drawn again from their last draw's batches, nothing in them having changed.
    int keptGroups = 0;
};

class Canvas : public Component {
public:
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d) { m_planeDistance = d; }

    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    bool isRootCanvas() const;
    // The root canvas above this one (itself when it is a root).
    Canvas* rootCanvas() const;
    // The canvas whose sorting group this one draws in (itself for a root or an override).
    Canvas* sortingCanvas() const;
    // Camera used for screen <-> world conversions: none for an overlay.
    Camera* eventCamera() const;

    // The root's scale factor (a nested canvas reports its root's).
    float scaleFactor() const;
    // Used by a root canvas without a CanvasScaler.
    void SetScaleFactor(float f) { m_scaleFactor = f > 0 ? f : 1.0f; }
    // Pixel rectangle the root canvas covers (the screen, or the camera's pixel rectangle).
    Rect pixelRect() const;

    RectTransform* rectTransform() const;

    // Places every root canvas for the current screen and cameras.
    static void ForceUpdateCanvases();
    // What the canvas draws of the current frame did (overlay and cameras together; cleared
    // at the start of every frame).
    static CanvasFrameStats lastFrameStats();
    // Hooks the canvas draw into the cameras (idempotent; adding a canvas does it too).
    static void Install();

    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<Canvas>& Fields();
    Component* CloneInto(GameObject* target) const override;

protected:
    void Awake() override;

private:
    friend class CanvasSystem;
    void PlaceRoot();

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    WeakRef<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    float m_appliedScale = 1.0f;
};

// Multiplies the alpha of everything under it; can stop raycasts for its subtree.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = Clamp01(a); }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // Starts a fresh product: groups above do not count.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<CanvasGroup>& Fields();
    Component* CloneInto(GameObject* target) const override;

private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
    bool m_ignoreParentGroups = false;
};

// Clips the graphics under it to its rectangle (screen-aligned bounds of its corners),
// in drawing and in raycasts. Disabling it switches the clip off.
class RectClip : public Component {
public:
    Component* CloneInto(GameObject* target) const override;
};

// Sets the root canvas's scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode() const { return m_mode; }
    void SetUiScaleMode(ScaleMode mode) { m_mode = mode; }
    Vector2 referenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vector2 r) { m_reference = r; }
    // 0 matches the width, 1 the height, between blends them (geometric mean weighting).
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = Clamp01(m); }
    // The factor for ConstantPixelSize.
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f) { m_scaleFactor = f > 0 ? f : 1.0f; }

    // The factor this scaler gives for a screen (pixel) size.
    float ComputeScaleFactor(Vector2 screenSize) const;

    // The settings copied by CloneInto and read from templates.
    static const ComponentFields<CanvasScaler>& Fields();
    Component* CloneInto(GameObject* target) const override;

private:
    ScaleMode m_mode = ScaleMode::ConstantPixelSize;
    Vector2 m_reference{800, 600};
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

}  // namespace engine
