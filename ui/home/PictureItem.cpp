/*
 * Runs a picture thumbnail from load to tap. LoadPicture puts the cell into its loading look and
 * asks the cache for a texture; __FinishLoadPicture then shows the image and rebuilds the
 * overlays, or marks the load as failed and leaves the loading look up. Taps travel from
 * PictureItemButton's pointer handlers through its release tween to __OnBtnClick, which retries a
 * failed load or calls onClickHandler. The load, tween and replay callbacks hold weak references,
 * because the cell can be destroyed while they are pending. Init has to run before taps can
 * arrive.
 */
#include "ui/home/PictureItem.h"

#include <string>

#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/CacheExtension.h"
#include "game/common/DataHelper.h"
#include "game/common/PlayerSaveData.h"
#include "ui/framework/FrameAnimationPlayer.h"

namespace Tintwork {

using Game::UI::FrameAnimationPlayer;
using Game::UI::LoopType;

namespace {

std::shared_ptr<engine::Sprite> AtlasSprite(const char* name) {
    return engine::UiTemplates::ReadSprite(nlohmann::json(std::string("ui_main/") + name));
}

// Waits before it plays, because SetTagNew has already played the tag once when it starts this
// job. The weak reference is resolved afresh after each wait, so a thumbnail destroyed in the
// meantime ends the loop.
engine::Routine TagNewReplay(engine::WeakRef<PictureItem> self, float seconds) {
    while (true) {
        co_yield engine::WaitForSeconds{seconds};
        PictureItem* item = self.Get();
        if (item == nullptr) {
            co_return;
        }
        item->PlayTagNewAni();
    }
}

// The player on the object or, failing that, on a child (inactive ones included).
FrameAnimationPlayer* FindPlayer(engine::Component* on) {
    if (on == nullptr) {
        return nullptr;
    }
    if (auto* p = on->GetComponent<FrameAnimationPlayer>()) {
        return p;
    }
    return on->GetComponentInChildren<FrameAnimationPlayer>(true);
}

}  // namespace

// ---- PublicImageData --------------------------------------------------------------------

void PublicImageData::OnInit() {
    // Each list is tested on its own: frames given by the scene survive, and an empty list gets a
    // single frame or stays empty when the atlas gives no sprite.
    if (sprite_picLoading.empty()) {
        if (auto s = AtlasSprite("icon_loading")) {
            sprite_picLoading.push_back(s);
        }
    }
    if (sprite_tagNew.empty()) {
        if (auto s = AtlasSprite("icon_new")) {
            sprite_tagNew.push_back(s);
        }
    }
    if (sprites_iconPacks.empty()) {
        if (auto s = AtlasSprite("icon_tag_typelist_Packs")) {
            sprites_iconPacks.push_back(s);
        }
    }
}

// ---- PictureItemButton ------------------------------------------------------------------

engine::Transform* PictureItemButton::ScaleObj() const {
    engine::Transform* t = _scaleObj.Get();
    return t != nullptr ? t : transform();
}

// Stops the running tween first, so that press and release do not pull at the same scale together.
// With no target, onfinish is dropped and not called.
void PictureItemButton::ScaleTo(float scale, float seconds, std::function<void()> onfinish) {
    StopAni();
    engine::Transform* target = ScaleObj();
    if (target == nullptr) {
        return;
    }
    auto tween = engine::Tweens::LocalScale(target, scale, seconds);
    if (onfinish) {
        tween->OnComplete(std::move(onfinish));
    }
    tweener = tween;
}

void PictureItemButton::ShowPressDownAni(std::function<void()> onfinish) {
    ScaleTo(kPressedScale, kPressSeconds, std::move(onfinish));
}

void PictureItemButton::ShowPressUpAni(std::function<void()> onfinish) {
    ScaleTo(1.0f, kReleaseSeconds, std::move(onfinish));
}

void PictureItemButton::StopAni() {
    if (tweener) {
        tweener->Kill(false);
        tweener.reset();
    }
}

void PictureItemButton::ResetObj() {
    StopAni();
    if (engine::Transform* t = ScaleObj()) {
        t->SetLocalScale({1, 1, 1});
    }
}

void PictureItemButton::OnPointerDown(engine::PointerEventData&) {
    isDown = true;
    // Disarms the previous tap. The action stays set after it has run, so without this a press
    // that turns into a drag would fire it again on release.
    _clickHandel = nullptr;
    ShowPressDownAni();
}

// Starts the release tween whether or not this was a real tap; OnClick decides at its end by
// looking at _clickHandel. The host's click notice therefore has to arrive within the 0.1 s of the
// tween to arm the action. A new press within that time stops the tween and disarms the tap.
void PictureItemButton::OnPointerUp(engine::PointerEventData&) {
    isDown = false;
    const engine::WeakRef<PictureItemButton> self(this);
    ShowPressUpAni([self] {
        if (PictureItemButton* b = self.Get()) {
            b->OnClick();
        }
    });
}

void PictureItemButton::OnPointerClick(engine::PointerEventData&) {
    _clickHandel = orgin_clickHandel;
}

void PictureItemButton::OnClick() {
    if (_clickHandel) {
        // A copy: the action may replace the button's actions or destroy the thumbnail.
        std::function<void()> action = _clickHandel;
        action();
    }
}

// Copies neither the scale target nor the action: PictureItem::Init sets both on the clone, where
// the source's values would lead back to the source thumbnail.
engine::Component* PictureItemButton::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<PictureItemButton>();
    return copy;
}

// ---- PictureItem ------------------------------------------------------------------------

void PictureItem::SetActive(engine::Component* c, bool on) {
    if (c != nullptr && c->gameObject()->activeSelf() != on) {
        c->gameObject()->SetActive(on);
    }
}

engine::CanvasGroup* PictureItem::canvasGroup() {
    if (!_canvasGroup) {
        _canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

engine::RectTransform* PictureItem::rectTransform() {
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    }
    return _rectTransform.Get();
}

engine::Button* PictureItem::btn() {
    if (!_btn) {
        _btn = gameObject()->GetOrAddComponent<engine::Button>();
    }
    return _btn.Get();
}

void PictureItem::Init() {
    if (_isInit) {
        return;
    }
    _isInit = true;
    // The press button takes the taps; a plain button on the same object would fire at once.
    btn()->SetEnabled(false);
    auto* press = gameObject()->GetOrAddComponent<PictureItemButton>();
    press->SetScaleObj(rootObj.Get());
    const engine::WeakRef<PictureItem> self(this);
    press->SetClilk([self] {
        if (PictureItem* item = self.Get()) {
            item->__OnBtnClick();
        }
    });
    _pressButton = press;
}

// Sets up the player once and caches it: frames from the template win, otherwise the shared ones
// are used. A loading image without a player gets one added; a null loadingImg gives null, and the
// callers then do nothing.
FrameAnimationPlayer* PictureItem::LoadingPlayer() {
    if (!_player_loading) {
        FrameAnimationPlayer* p = FindPlayer(loadingImg.Get());
        if (p == nullptr && loadingImg) {
            p = loadingImg->gameObject()->AddComponent<FrameAnimationPlayer>();
        }
        if (p != nullptr) {
            if (p->imgFrames.empty()) {
                if (PublicImageData* shared = PublicImageData::Instance()) {
                    p->imgFrames = shared->sprite_picLoading;
                }
            }
            p->loopType = LoopType::StraightLoop;
            p->SetFps(kLoadingFps);
        }
        _player_loading = p;
    }
    return _player_loading.Get();
}

// Unlike LoadingPlayer, adds no player of its own: a tag without one is logged as an error.
// Nothing is cached then, so the search and the log line repeat on the next call.
FrameAnimationPlayer* PictureItem::TagNewPlayer() {
    if (!_player_tagNew) {
        FrameAnimationPlayer* p = FindPlayer(tagNew.Get());
        if (p != nullptr) {
            if (p->imgFrames.empty()) {
                if (PublicImageData* shared = PublicImageData::Instance()) {
                    p->imgFrames = shared->sprite_tagNew;
                }
            }
            p->loopType = LoopType::Once;
            p->SetFps(kNewTagFps);
        } else if (tagNew) {
            engine::Log::Error("PictureItem: the new tag of \"" + gameObject()->GetName() +
                               "\" has no FrameAnimationPlayer");
        }
        _player_tagNew = p;
    }
    return _player_tagNew.Get();
}

void PictureItem::PlayLoadingAni() {
    if (FrameAnimationPlayer* p = LoadingPlayer(); p != nullptr && !p->isPlaying()) {
        p->Play(0);
    }
}

void PictureItem::StopLoadingAni() {
    if (FrameAnimationPlayer* p = LoadingPlayer()) {
        p->Stop(false);
    }
}

void PictureItem::PlayTagNewAni() {
    if (FrameAnimationPlayer* p = TagNewPlayer()) {
        p->Stop(false);
        p->Play(1);
    }
}

void PictureItem::StopTagNewAni() {
    if (FrameAnimationPlayer* p = TagNewPlayer()) {
        p->Stop(false);
    }
}

void PictureItem::StopTagNewJob() {
    if (_tagNewJob) {
        StopJob(_tagNewJob);
        _tagNewJob = engine::JobHandle();
    }
}

// Read from the loading image itself, with no separate flag. A failed load therefore still counts
// as loading, and a thumbnail without a loadingImg does not.
bool PictureItem::IsLoading() const {
    const engine::UIImage* img = loadingImg.Get();
    return img != nullptr && img->gameObject()->activeSelf();
}

// The look is reset before the request, which stays right even if the cache answers at once. The
// progress badge is not touched and needs CheckProgress. The request uses pictureName, but
// __FinishLoadPicture reads picName, so the caller has to set picName to the same name first.
void PictureItem::LoadPicture(const std::string& pictureName, FD::LoadPriority priority) {
    engine::UIRawImage* raw = rawImage.Get();
    if (gameObject() == nullptr || raw == nullptr) {
        return;
    }
    _lastPriority = priority;
    _loadFailed = false;
    SetActive(raw, false);
    SetActive(loadingImg.Get(), true);
    PlayLoadingAni();
    SetActive(tagNew.Get(), false);
    // The replay job would otherwise keep calling PlayTagNewAni on the hidden tag.
    StopTagNewJob();
    SetActive(payInfoPanel.Get(), false);
    SetActive(uiTheamFrame.Get(), false);
    SetActive(uiTheamTag.Get(), false);

    const engine::WeakRef<PictureItem> self(this);
    auto done = [self](engine::Texture2D* texture) {
        if (PictureItem* item = self.Get()) {
            item->__FinishLoadPicture(texture);
        }
    };
    if (const MyPictureInfo* mine = DataHelper::GetOnePicInMyPic(pictureName)) {
        CacheExtension::LoadPictureSmart(raw, pictureName, mine->isFinished, done);
    } else {
        CacheExtension::LoadPicture(raw, pictureName, PicTextureType::NoPaint_Low, priority, done);
    }
}

void PictureItem::__FinishLoadPicture(engine::Texture2D* texture) {
    engine::UIRawImage* raw = rawImage.Get();
    if (gameObject() == nullptr || raw == nullptr) {
        return;
    }
    if (texture != nullptr) {
        CacheExtension::SetTexture(raw, texture);
        SetActive(raw, true);
        StopLoadingAni();
        SetActive(loadingImg.Get(), false);
        if (DataHelper::IsPictureHasNewFlag(picName)) {
            SetTagNew(true);
        }
        // Held in a local shared pointer, as the three calls below get a bare one. It may be null,
        // and they then hide their overlays.
        const std::shared_ptr<PictureData> picture = DataHelper::GetPicData(picName);
        ShowPicPayInfo(picture.get());
        ShowPicUITheamFrame(picture.get());
        ShowPicUITheamTag(picture.get());
    } else {
        _loadFailed = true;
    }
    if (finishPicLoadHandle) {
        finishPicLoadHandle(texture != nullptr);
    }
}

// The panel shows for a picture that exists, needs paying and has a pencil price; failing one of
// the three hides it. The null test stands before NeedPay() in the condition, so a null picture is
// accepted.
void PictureItem::ShowPicPayInfo(const PictureData* picture) {
    engine::RectTransform* panel = payInfoPanel.Get();
    if (panel == nullptr) {
        return;
    }
    const PicPayClass* pencil =
        picture != nullptr ? picture->GetPicPayInfo(PriceType::pencil) : nullptr;
    if (picture == nullptr || !picture->NeedPay() || pencil == nullptr) {
        SetActive(panel, false);
        return;
    }
    SetActive(panel, true);
    if (engine::UIText* price = tokenNum.Get()) {
        price->SetText(DataHelper::ConverIntToKMBStr(pencil->tokenNum));
    }
    SetActive(discountIcon.Get(), DataHelper::GetSalePicture(picture->nameID) != nullptr);
}

void PictureItem::GetAndShowPicPayInfo() {
    ShowPicPayInfo(DataHelper::GetPicData(picName).get());
}

namespace {

// Visibility follows the sprite: no picture, an empty c_anniversary or a theme without a sprite
// for this slot hides the image. The old sprite is then left in place, unseen.
void ShowThemeSprite(engine::UIImage* image, const PictureData* picture, FD::UiTheamUIType slot) {
    if (image == nullptr) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (picture != nullptr && !picture->c_anniversary.empty()) {
        sprite = DataHelper::GetUITheamSprite(picture->c_anniversary, slot);
    }
    if (sprite) {
        image->SetSprite(sprite);
    }
    if (image->gameObject()->activeSelf() != (sprite != nullptr)) {
        image->gameObject()->SetActive(sprite != nullptr);
    }
}

}  // namespace

void PictureItem::ShowPicUITheamFrame(const PictureData* picture) {
    ShowThemeSprite(uiTheamFrame.Get(), picture, FD::UiTheamUIType::picFrame);
}

void PictureItem::ShowPicUITheamTag(const PictureData* picture) {
    ShowThemeSprite(uiTheamTag.Get(), picture, FD::UiTheamUIType::picTag);
}

void PictureItem::CheckProgress() {
    SetProgressInfo(DataHelper::GetOnePicInMyPic(picName));
}

// Null info means the player has no record of the picture and hides the badge, as a finished
// picture does. An unfinished record at 0 still shows "0%".
void PictureItem::SetProgressInfo(const MyPictureInfo* info) {
    engine::RectTransform* badge = progress.Get();
    if (badge == nullptr) {
        return;
    }
    const bool show = info != nullptr && !info->isFinished;
    SetActive(badge, show);
    if (show) {
        SetProgressText(info->paintProgress);
    }
}

// Takes a fraction, not a percentage: 0.576 becomes 57.6 and reads "57%". The value is not clamped
// here, so 1.5 would read "150%".
void PictureItem::SetProgressText(float paintProgress) {
    // Truncated toward zero: a picture one area short of the end still reads 99%.
    const int percent = static_cast<int>(paintProgress * 100.0f);
    if (engine::UIText* text = lb_progress.Get()) {
        text->SetText(std::to_string(percent) + "%");
    }
}

void PictureItem::SetTagNew(bool on) {
    engine::UIImage* tag = tagNew.Get();
    if (tag == nullptr) {
        return;
    }
    SetActive(tag, on);
    if (on) {
        PlayTagNewAni();
        // The job starts just for an object active in the scene; a tag switched on under an
        // inactive parent gets no replays until SetTagNew(true) is called again.
        if (gameObject()->activeInHierarchy()) {
            // One replay job per thumbnail, however often the tag is switched on.
            StopTagNewJob();
            _tagNewJob =
                StartJob(TagNewReplay(engine::WeakRef<PictureItem>(this), kNewTagReplaySeconds));
        }
    } else {
        StopTagNewJob();
        StopTagNewAni();
    }
}

void PictureItem::__OnBtnClick() {
    // Tested before the shared click check, so a retry does not use that check up.
    if (IsLoading()) {
        // A failed texture keeps the loading look; a tap asks for it again.
        if (_loadFailed && !picName.empty()) {
            LoadPicture(picName, _lastPriority);
        }
        return;
    }
    if (!DataHelper::CheckAndSetClickGolalCD()) {
        return;
    }
    if (!_isCanClick) {
        return;
    }
    // Blocks a second entry while the handler runs, for a handler that ends up tapping this same
    // thumbnail again.
    _isCanClick = false;
    if (onClickHandler) {
        // A copy: the handler may set a new one.
        std::function<void(PictureItem*)> handler = onClickHandler;
        handler(this);
    }
    _isCanClick = true;
}

void PictureItem::Dispose() {
    transform()->SetParent(nullptr, false);
    CacheExtension::SetTexture(rawImage.Get(), nullptr);
    StopTagNewJob();
    engine::Destroy(gameObject());
}

// Covers a thumbnail destroyed without Dispose; after Dispose the job handle is already empty and
// the call does nothing.
void PictureItem::OnDestroy() {
    StopTagNewJob();
}

engine::Vector3 PictureItem::GetImageWorldPosition() const {
    if (const engine::UIRawImage* raw = rawImage.Get()) {
        return raw->transform()->position();
    }
    return transform()->position();
}

// Links template keys to members and is built once, on the first call. CloneInto copies through
// this table, so a new template reference has to be added here to reach the clones. picName, the
// handlers and _isInit are not in it, so a clone needs its own Init.
const engine::ComponentFields<PictureItem>& PictureItem::Fields() {
    using P = PictureItem;
    auto set = [](auto P::*member) {
        return [member](P& p, auto* target) { (p.*member) = target; };
    };
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("rootObj", &P::rootObj, set(&P::rootObj))
            .Reference("rawImage", &P::rawImage, set(&P::rawImage))
            .Reference("loadingImg", &P::loadingImg, set(&P::loadingImg))
            .Reference("tagNew", &P::tagNew, set(&P::tagNew))
            .Reference("progress", &P::progress, set(&P::progress))
            .Reference("lb_progress", &P::lb_progress, set(&P::lb_progress))
            .Reference("payInfoPanel", &P::payInfoPanel, set(&P::payInfoPanel))
            .Reference("tokenNum", &P::tokenNum, set(&P::tokenNum))
            .Reference("discountIcon", &P::discountIcon, set(&P::discountIcon))
            .Reference("uiTheamFrame", &P::uiTheamFrame, set(&P::uiTheamFrame))
            .Reference("uiTheamTag", &P::uiTheamTag, set(&P::uiTheamTag));
    return fields;
}

engine::Component* PictureItem::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
