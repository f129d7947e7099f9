#pragma once
// PictureItem: the one picture thumbnail of the interface. It shows the picture's small
// texture (the painted one once the player has started it) behind a looping loading
// animation until the texture is there, and on top of it the "new" tag, the pencil price of a
// locked picture with its sale mark, the interface-theme frame and tag, and the progress of a
// started picture ("57%").
//
// Taps come through PictureItemButton: the thumbnail shrinks while pressed and the tap takes
// effect 0.1 s after the finger lifts, only after a complete press and release without a
// drag. A thumbnail refuses taps while it loads; one whose texture failed to arrive starts
// the load again on a tap, so a picture that failed once (a dropped connection) can still be
// reached.
//
//   item->picName = "animal_01";
//   item->LoadPicture(item->picName, FD::LoadPriority::Normal);
//   item->CheckProgress();
//   item->onClickHandler = [](PictureItem* tapped) { ... };
//
// Template fields (references to objects of the same template): rootObj, rawImage,
// loadingImg, tagNew, progress, lb_progress, payInfoPanel, tokenNum, discountIcon,
// uiTheamFrame, uiTheamTag. Only rawImage and loadingImg are required; a tagNew needs a
// FrameAnimationPlayer on itself or a child.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/net/LoadPriority.h"
#include "engine/core/GameObject.h"
#include "engine/core/Job.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/common/UIResponseArgs.h"
#include "runtime/SceneSingleton.h"

namespace engine {
class Button;
class CanvasGroup;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {
class FrameAnimationPlayer;
}

namespace Tintwork {

class PictureData;
struct MyPictureInfo;

// The frame sets the thumbnails share: the "new" tag, the loading animation and the packs
// title animation. Filled from the interface atlas when the scene gives none.
class PublicImageData : public Game::SceneSingleton<PublicImageData> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprite_tagNew;
    std::vector<std::shared_ptr<engine::Sprite>> sprite_picLoading;
    std::vector<std::shared_ptr<engine::Sprite>> sprites_iconPacks;

protected:
    // The scene normally gives the frames; a list it leaves empty takes the atlas's icon.
    void OnInit() override;
};

// Press feedback and the tap of a thumbnail: down shrinks ScaleObj to 0.9 in 0.2 s, up
// scales it back to 1 in 0.1 s and, when that tween completes, runs the tap armed by the
// host's click notice (which only comes for a press and release without a drag).
class PictureItemButton : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kReleaseSeconds = 0.1f;

    engine::TweenPtr tweener;
    bool isDown = false;

    engine::Transform* ScaleObj() const;
    void SetScaleObj(engine::Transform* t) { _scaleObj = t; }
    void SetClilk(std::function<void()> action) { orgin_clickHandel = std::move(action); }
    void ShowPressDownAni(std::function<void()> onfinish = nullptr);
    void ShowPressUpAni(std::function<void()> onfinish = nullptr);
    void StopAni();
    void ResetObj();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnDestroy() override { StopAni(); }

private:
    void ScaleTo(float scale, float seconds, std::function<void()> onfinish);
    void OnClick();

    engine::WeakRef<engine::Transform> _scaleObj;
    std::function<void()> orgin_clickHandel;
    std::function<void()> _clickHandel;
};

class PictureItem : public engine::Component, public IPictureCell {
public:
    static constexpr float kNewTagReplaySeconds = 6.0f;
    static constexpr int kLoadingFps = 30;
    static constexpr int kNewTagFps = 15;

    // ---- template fields
    engine::WeakRef<engine::RectTransform> rootObj;
    engine::WeakRef<engine::UIRawImage> rawImage;
    engine::WeakRef<engine::UIImage> loadingImg;
    engine::WeakRef<engine::UIImage> tagNew;
    engine::WeakRef<engine::RectTransform> progress;
    engine::WeakRef<engine::UIText> lb_progress;
    engine::WeakRef<engine::RectTransform> payInfoPanel;
    engine::WeakRef<engine::UIText> tokenNum;
    engine::WeakRef<engine::RectTransform> discountIcon;
    engine::WeakRef<engine::UIImage> uiTheamFrame;
    engine::WeakRef<engine::UIImage> uiTheamTag;

    // ---- run time
    std::function<void(PictureItem*)> onClickHandler;
    std::function<void(bool)> finishPicLoadHandle;
    int itemIndex = 0;
    std::string picName;

    // Once: the thumbnail's own button is switched off and a PictureItemButton takes the taps.
    virtual void Init();
    // Detaches, lets go of the texture, stops the "new" replays and destroys the object.
    virtual void Dispose();
    // Back to the loading look, then loads the painted texture when the player has the
    // picture, else the unpainted thumbnail at `priority`.
    virtual void LoadPicture(const std::string& pictureName, FD::LoadPriority priority);

    void CheckProgress();
    void SetProgressInfo(const MyPictureInfo* info);
    void SetProgressText(float paintProgress);
    void SetTagNew(bool on);
    void PlayLoadingAni();
    void StopLoadingAni();
    void PlayTagNewAni();
    void StopTagNewAni();
    void ShowPicPayInfo(const PictureData* picture);
    void GetAndShowPicPayInfo();
    void ShowPicUITheamFrame(const PictureData* picture);
    void ShowPicUITheamTag(const PictureData* picture);

    // The loading look is up (loading, or a load that failed).
    bool IsLoading() const;
    // The last load answered without a texture; a tap retries it.
    bool LoadFailed() const { return _loadFailed; }
    bool isCanClick() const { return _isCanClick; }

    engine::CanvasGroup* canvasGroup();
    engine::RectTransform* rectTransform();
    engine::Button* btn();
    PictureItemButton* pressButton() const { return _pressButton.Get(); }

    // IPictureCell
    engine::Vector3 GetImageWorldPosition() const override;
    std::string GetPicNameID() const override { return picName; }
    engine::GameObject* GetCellGameObject() const override { return gameObject(); }

    static const engine::ComponentFields<PictureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

    // The tap action of the press button (public for the cells' own tests).
    void __OnBtnClick();

protected:
    void OnDestroy() override;
    void __FinishLoadPicture(engine::Texture2D* texture);

private:
    Game::UI::FrameAnimationPlayer* LoadingPlayer();
    Game::UI::FrameAnimationPlayer* TagNewPlayer();
    void StopTagNewJob();
    void SetActive(engine::Component* c, bool on);

    bool _isInit = false;
    bool _isCanClick = true;
    bool _loadFailed = false;
    FD::LoadPriority _lastPriority = FD::LoadPriority::Normal;
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;
    engine::WeakRef<engine::RectTransform> _rectTransform;
    engine::WeakRef<engine::Button> _btn;
    engine::WeakRef<PictureItemButton> _pressButton;
    engine::WeakRef<Game::UI::FrameAnimationPlayer> _player_tagNew;
    engine::WeakRef<Game::UI::FrameAnimationPlayer> _player_loading;
    engine::JobHandle _tagNewJob;
};

}  // namespace Tintwork
