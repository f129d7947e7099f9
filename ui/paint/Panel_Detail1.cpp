/*
 * Runs the popup that replays a painting from a tapped thumbnail. OnBeforeShow resets the state
 * and loads the still pictures, and OnClickPainted then starts the opening flight and a waiting
 * job. When the flight ends, the replay is prepared; once both flags are set, the job calls
 * IsCanPlayRecord, which swaps the still picture for the playback texture. The m_showing counter
 * ties asynchronous results to the showing that requested them. The buttons end or restart this
 * chain, report through UIResponse events, and share click state such as _isCanClickItem and
 * _gamePic with other views.
 */
#include "ui/paint/Panel_Detail1.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameHelper.h"
#include "game/common/CacheExtension.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "platform/StatisticsHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Game::UI {

HUEBERRY_UI_WINDOW(Panel_Detail1);

namespace {

using Tintwork::ClickDetailBtnName;
using Tintwork::PaintPlaybackHelper;
using Tintwork::PictureShowcase;
using Tintwork::UIResponse;
using Priority = Tintwork::FD::LoadPriority;

// Missing context data and a missing key both give an empty string, so callers can compare the
// result directly: with no "come" value, a test such as m_comeFrom == "cover" is simply false.
std::string ContextText(const UIWindowContextDataPtr& data, const char* key) {
    const std::string* value = data ? data->Value<std::string>(key) : nullptr;
    return value != nullptr ? *value : std::string();
}

// Polls ready() once per resume and calls play() a single time. The window is tested before
// ready() in the loop condition because both callbacks hold a plain pointer to it; the short
// circuit keeps them from running once it is gone. If ready() stays false, the wait lasts until
// the window dies or the job is stopped.
engine::Routine CheckPlayFlag(engine::WeakRef<Panel_Detail1> window, std::function<bool()> ready,
                              std::function<void()> play) {
    while (window.Get() != nullptr && !ready()) {
        co_yield nullptr;
    }
    // Tested again because the loop also ends when the window has been destroyed during a wait.
    if (window.Get() != nullptr) {
        play();
    }
}

}  // namespace

void Panel_Detail1::OnInit() {
    // The subscription lasts from init to destruction, not just while the window is visible, so
    // the handler has to filter events with IsShown(). The id is kept for the removal in
    // OnDestroyWindow.
    m_clickPaintedHandler =
        UIResponse::onClickPainted.AddWeak(this, &Panel_Detail1::OnClickPainted);
    BindShared();
    m_backBtnBg = Find<engine::UIImage>("backBtn/backBtnBg");
    m_picLow = Find<engine::UIRawImage>("picRoot/picGo/pic_low");
    m_noticeText = Find<engine::UIText>("picRoot/noticeText");
    // The resting frame size is 460 design units per side; at a DesignScale of 1.5 that makes 690.
    // OnClickPainted also uses it as the starting size when the tapped cell cannot be measured.
    m_smallPicSizedata = engine::Vector2(460, 460) * DesignScale();
    if (engine::RectTransform* frame = m_picGo.Get()) {
        frame->SetSizeDelta(m_smallPicSizedata);
        frame->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    BindButton("handelGo/deleteBtn", [this] { OnClickDeleteBtn(); });
    BindButton("handelGo/saveBtn", [this] { OnClickSaveBtn(); });
    BindButton("handelGo/recordBtn", [this] { OnClickRecordBtn(); });
    BindButton("handelGo/shareBtn", [this] { OnClickShareVideoBtn(); });
    BindButton("handelGo/goBtn", [this] { OnClickGoBtn(); });
    BindButton("handelGo/tryAgainBtn", [this] { OnClickTryAgainBtn(); });
    BindButton("picRoot/picGo/playToend", [this] { PlayToEndEvent(); });
    BindButton("backBtn", [this] { OnClickBackBtn(); });
}

void Panel_Detail1::OnDestroyWindow() {
    UIResponse::onClickPainted.Remove(m_clickPaintedHandler);
    m_clickPaintedHandler = 0;
}

void Panel_Detail1::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // Starts a new generation of callbacks. A load begun in showing 3 that returns after the
    // window was reopened as showing 4 finds 3 != 4 and is dropped, so it cannot put the old
    // picture into the new popup.
    ++m_showing;
    // The back button's background starts transparent here; PlayOpenTween fades it in.
    PictureShowcase::SetAlpha(m_backBtnBg.Get(), 0);
    m_picName = ContextText(showData, kIndexKey);
    m_comeFrom = ContextText(showData, kComeKey);
    m_picClassName = ContextText(showData, kPicClassNameKey);
    // The waiting job and several buttons depend on these flags. Left over from the last showing,
    // they would let a replay start before the new flight has ended.
    m_isTweenFinish = false;
    m_isPreprocessFinish = false;
    m_isRecordEnd = false;
    m_showingReplay = false;

    // The small image is visible but empty until its texture arrives, so the previous picture does
    // not flash up. The large image stays hidden until it has something to show.
    if (engine::UIRawImage* low = m_picLow.Get()) {
        low->gameObject()->SetActive(true);
        low->SetTexture(nullptr);
    }
    if (engine::UIRawImage* high = m_picHigh.Get()) {
        high->gameObject()->SetActive(false);
    }
    PictureShowcase::SetAlpha(m_bgImg.Get(), 0);
    if (engine::UIImage* bg = m_backBtnBg.Get()) {
        bg->transform()->SetLocalScale(engine::Vector3::One());
    }

    // The small painted image first, then the large one: painted when the small one was found,
    // else the line art.
    const int showing = m_showing;
    engine::WeakRef<Panel_Detail1> self(this);
    Tintwork::CacheExtension::LoadPicture(
        m_picLow.Get(), m_picName, Tintwork::PicTextureType::Paint_Low, Priority::High,
        [self, showing](engine::Texture2D* lowTexture) {
            Panel_Detail1* window = self.Get();
            if (window == nullptr || window->m_showing != showing) {
                return;
            }
            // A missing small texture leaves the frame empty but does not end the chain; the large
            // picture is requested either way, only of another type.
            if (lowTexture != nullptr && window->m_picLow) {
                window->m_picLow->SetTexture(lowTexture);
            }
            const auto type = lowTexture != nullptr ? Tintwork::PicTextureType::Paint_High
                                                    : Tintwork::PicTextureType::NoPaint_High;
            // The large load is started from inside the small one's callback because its type
            // depends on whether a painted small image was found.
            Tintwork::CacheExtension::LoadPicture(
                window->m_picHigh.Get(), window->m_picName, type, Priority::High,
                [self, showing](engine::Texture2D* highTexture) {
                    Panel_Detail1* w = self.Get();
                    // pic_high also displays the replay. A large picture arriving after
                    // IsCanPlayRecord has begun would overwrite the playback texture, so
                    // m_showingReplay makes it be discarded.
                    if (w == nullptr || w->m_showing != showing || w->m_showingReplay ||
                        highTexture == nullptr || !w->m_picHigh) {
                        return;
                    }
                    w->m_picHigh->SetTexture(highTexture);
                    w->m_picHigh->gameObject()->SetActive(true);
                    // The small image is hidden only once the large one has its texture and is
                    // active, which avoids an empty frame between the two.
                    if (w->m_picLow)
                        w->m_picLow->gameObject()->SetActive(false);
                });
        });

    const bool finished = Tintwork::DataHelper::IsPictureHasFinished(m_picName);
    PictureShowcase::ThemeLayout layout = ThemeLayout(nullptr, {});  // the title does not move
    if (!finished) {
        layout.element = nullptr;  // only a finished picture shows its description
    }
    PictureShowcase::ShowThemeDescription(m_picName, layout);

    auto show = [this](const char* path, bool on) {
        if (engine::GameObject* go = Element(path))
            go->SetActive(on);
    };
    show("handelGo/saveBtn", finished);
    show("handelGo/recordBtn", finished);
    // Sharing needs both a finished picture and a platform service that can create the video.
    show("handelGo/shareBtn", finished && Tintwork::ShowcaseServices::Current().canCreateVideo());
    show("handelGo/deleteBtn", m_comeFrom == "mine");
    PictureShowcase::ArrangeRow(
        {Element("handelGo/deleteBtn"), Element("handelGo/saveBtn"), Element("handelGo/recordBtn"),
         Element("handelGo/shareBtn"), Element("handelGo/tryAgainBtn")},
        196 * DesignScale());
    if (engine::UIText* notice = m_noticeText.Get()) {
        notice->SetText(PictureShowcase::Localized(finished ? "You have completed this image."
                                                            : "Try to finish this artwork!"));
    }
    // The flag in the middle is true when the popup was opened from the "cover" view.
    Tintwork::Hub::Raise(UIResponse::onDetailViewShow,
                         Tintwork::DetailViewShowArgs{m_picName, m_comeFrom == "cover", {}});
}

// Reads the shared record of the last tapped picture, not a member of this window, so the answer
// follows whatever click was stored there last. Without a stored record it is false.
bool Panel_Detail1::IsChristmasRecord() const {
    return UIResponse::clickPaintedArgs &&
           UIResponse::clickPaintedArgs->activityType == Tintwork::ActivityType::christmas;
}

void Panel_Detail1::OnClickPainted(Tintwork::ClickPaintedArgs& record) {
    // The event is shared by all listeners and can be raised while this popup is hidden; such taps
    // are ignored. This is also why the opener has to show the window before raising it.
    if (!IsShown()) {
        return;
    }
    engine::GameObject* cell = record.go.Get();
    // The fallback size comes first and is replaced only if the cell has a RectTransform.
    // Christmas cells are enlarged by the factor: a 200 x 200 cell gives 337.5 x 337.5.
    // OnClickBackBtn reuses this size for the flight back.
    m_itemSizeData = m_smallPicSizedata;
    if (cell != nullptr) {
        if (auto* rt = cell->GetComponent<engine::RectTransform>()) {
            m_itemSizeData = rt->size() * (IsChristmasRecord() ? kChristmasItemScale : 1.0f);
        }
    }
    // Held weakly, since the list may destroy the cell while the popup is open; each later use
    // tests it first.
    m_picItem = cell;
    m_itemPos = record.pos;
    PlayOpenTween();
    // A second tap event must not leave two jobs waiting, as each of them would start the replay.
    StopJob(m_checkCoroutine);
    engine::WeakRef<Panel_Detail1> self(this);
    // The job waits for two things in sequence: the flight's completion sets the first flag and
    // starts the preparation, whose success sets the second. If preparation fails, the second
    // stays false and the still picture remains.
    m_checkCoroutine = StartJob(CheckPlayFlag(
        self, [this] { return m_isTweenFinish && m_isPreprocessFinish; },
        [this] { IsCanPlayRecord(); }));
}

void Panel_Detail1::PlayOpenTween() {
    engine::RectTransform* frame = m_picGo.Get();
    engine::RectTransform* bar = m_handelGo.Get();
    // Without the frame or the bar there is no flight, so m_isTweenFinish stays false. The replay
    // then does not start, and the record, delete and play-to-end actions do nothing.
    if (frame == nullptr || bar == nullptr) {
        return;
    }
    // Puts the frame over the tapped cell before any tween is built, so that the flight begins at
    // the thumbnail's size and place.
    frame->SetSizeDelta(m_itemSizeData);
    // The two views named here deliver the cell position in the frame's local space; for the
    // others it is applied with SetPosition. Using the wrong call would start the flight away from
    // the cell.
    if (m_comeFrom == "cover" || m_comeFrom == "daily1") {
        frame->SetLocalPosition(m_itemPos);
    } else {
        frame->SetPosition(m_itemPos);
    }
    const float scale = DesignScale();
    const float side = EnlargedSide();

    // An opening or closing sequence still running would drive the same frame, so both are dropped
    // before a new one is built.
    KillTweens();
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    engine::UIImage* backBg = m_backBtnBg.Get();
    if (backBg != nullptr) {
        seq->Insert(0.2f, PictureShowcase::AlphaTo(backBg, 1, 0.5f));
    }
    seq->Insert(0, PictureShowcase::SizeTo(frame, engine::Vector2(side, side), 0.3f));
    InsertBarIn(seq, 0.3f, 0.3f);
    // The picture settles 40 design units above its original position; at a scale of 1.5 that is
    // 60 units.
    seq->Insert(0, engine::Tweens::LocalMove(
                       frame, m_picOriginalPos + engine::Vector3(0, 40 * scale, 0), 0.3f));
    if (engine::UIImage* bg = m_bgImg.Get()) {
        seq->Insert(0, PictureShowcase::AlphaTo(bg, 1, 0.1f));
    }
    // The back button's background pops: from 0.2 s it grows to 1.2 for 0.3 s, so the settle
    // inserted at 0.5 s begins just as the growth ends and brings it back to 1.0 by 0.6 s.
    // Changing one of these times means changing the other.
    if (backBg != nullptr) {
        auto grow = engine::Tweens::LocalScale(backBg->transform(), 1.2f, 0.3f);
        grow->SetEase(engine::Ease::OutQuad);
        seq->Insert(0.2f, grow);
        auto settle = engine::Tweens::LocalScale(backBg->transform(), 1.0f, 0.1f);
        settle->SetEase(engine::Ease::OutQuad);
        seq->Insert(0.5f, settle);
    }
    const int showing = m_showing;
    seq->OnComplete([this, showing] {
        if (m_showing != showing) {
            return;
        }
        // The finished sequence is released before the flag is set, so a later KillTweens finds
        // nothing to stop here.
        m_openTween.reset();
        m_isTweenFinish = true;
        engine::WeakRef<Panel_Detail1> self(this);
        // Preparation waits for the end of the flight. Its answer may come after the window has
        // closed or been reopened, hence the weak reference and the showing number.
        PaintPlaybackHelper::Preprocess(m_picName, PaintPlaybackType::Normal,
                                        [self, showing](bool ready) {
                                            Panel_Detail1* w = self.Get();
                                            // Not prepared: the painted picture stays.
                                            if (ready && w != nullptr && w->m_showing == showing) {
                                                w->m_isPreprocessFinish = true;
                                            }
                                        });
    });
    m_openTween = seq;
}

// Starts the replay, despite the question in its name. It expects Preprocess to have succeeded for
// m_picName; the waiting job and OnClickRecordBtn both call it only after that.
void Panel_Detail1::IsCanPlayRecord() {
    m_isRecordEnd = false;
    // Set before the texture is swapped, so that still-picture loads yet to finish leave pic_high
    // alone.
    m_showingReplay = true;
    if (engine::UIRawImage* high = m_picHigh.Get()) {
        high->SetTexture(PaintPlaybackHelper::GetPlaybackTexture());
        high->gameObject()->SetActive(true);
    }
    if (m_picLow)
        m_picLow->gameObject()->SetActive(false);
    const int showing = m_showing;
    engine::WeakRef<Panel_Detail1> self(this);
    PaintPlaybackHelper::Play(m_picName, [self, showing] {
        if (Panel_Detail1* w = self.Get(); w && w->m_showing == showing) {
            // From here on PlayToEndEvent ignores taps on the picture, until a new replay clears
            // the flag.
            w->m_isRecordEnd = true;
        }
    });
}

void Panel_Detail1::OnClickRecordBtn() {
    // The cool-down is taken before the flight check, so a press during the flight also uses it
    // up.
    if (!m_coolDowns.record.TryAccept()) {
        return;
    }
    m_isRecordEnd = false;
    if (!m_isTweenFinish) {
        return;
    }
    // The running playback is reset before preparing the same picture again. This path needs no
    // waiting job: the flight has already ended, so the callback starts the replay directly.
    PaintPlaybackHelper::BreakAndResetPlayback();
    const int showing = m_showing;
    engine::WeakRef<Panel_Detail1> self(this);
    PaintPlaybackHelper::Preprocess(m_picName, PaintPlaybackType::Normal,
                                    [self, showing](bool ready) {
                                        if (Panel_Detail1* w = self.Get();
                                            ready && w && w->m_showing == showing && w->IsShown()) {
                                            w->IsCanPlayRecord();
                                        }
                                    });
}

void Panel_Detail1::PlayToEndEvent() {
    // Skipping ahead makes sense only after the flight and before the replay has reached its end.
    if (m_isTweenFinish && !m_isRecordEnd) {
        PaintPlaybackHelper::PlayToEnd();
    }
}

// Ends both the wait for a replay and a replay already running, then puts the painted still back
// into pic_high. Stopping the job comes first, so it cannot start playback again after the reset.
void Panel_Detail1::StopCheckCoroutine() {
    StopJob(m_checkCoroutine);
    m_checkCoroutine = {};
    PaintPlaybackHelper::BreakAndResetPlayback();
    // Must be cleared before the load, because the callback below rejects its texture while a
    // replay is marked as showing. If the player starts another replay before the texture arrives,
    // the flag is set again and the texture is dropped.
    m_showingReplay = false;
    const int showing = m_showing;
    engine::WeakRef<Panel_Detail1> self(this);
    Tintwork::CacheExtension::LoadPicture(
        m_picHigh.Get(), m_picName, Tintwork::PicTextureType::Paint_High, Priority::High,
        [self, showing](engine::Texture2D* texture) {
            Panel_Detail1* w = self.Get();
            if (w != nullptr && w->m_showing == showing && texture != nullptr && w->m_picHigh &&
                !w->m_showingReplay) {
                w->m_picHigh->SetTexture(texture);
            }
        });
}

// Resets the handles as well as killing the sequences, so calling it twice or with nothing running
// has no effect.
void Panel_Detail1::KillTweens() {
    for (engine::SequencePtr* tween : {&m_openTween, &m_closeTween}) {
        if (*tween) {
            (*tween)->Kill(false);
            tween->reset();
        }
    }
}

void Panel_Detail1::ClearTextures() {
    if (m_picLow)
        m_picLow->SetTexture(nullptr);
    if (m_picHigh)
        m_picHigh->SetTexture(nullptr);
}

void Panel_Detail1::RaiseDetail(ClickDetailBtnName name) {
    Tintwork::Hub::Raise(UIResponse::onClickDetailBtn,
                         Tintwork::ClickDetailBtnArgs{m_picName, name});
}

// A class name, when there is one, decides alone and comeFrom is ignored: "feature" with an empty
// class is looked up by view name, while "mine" with "myPaint" depends on IsThemeType("myPaint").
Tintwork::PaintStartFrom Panel_Detail1::PaintStartFromFor(const std::string& comeFrom,
                                                          const std::string& picClassName) {
    if (picClassName.empty()) {
        return Tintwork::StatisticsHelper::getPaintStartFromByViewName(comeFrom);
    }
    return Tintwork::DataHelper::IsThemeType(picClassName) ? Tintwork::PaintStartFrom::Theme
                                                           : Tintwork::PaintStartFrom::Library;
}

// Builds its arguments from members set in OnBeforeShow, which hiding the window does not clear
// here; callers can therefore hide first and raise this afterwards.
void Panel_Detail1::RaiseEnterTintwork() {
    Tintwork::EnterTintworkArgs args;
    args.nameId = m_picName;
    args.paintStartFrom = PaintStartFromFor(m_comeFrom, m_picClassName);
    args.picClassName = m_picClassName;
    args.isTopBanner = m_comeFrom == "cover";
    Tintwork::Hub::Raise(UIResponse::onEnterTintwork, std::move(args));
}

void Panel_Detail1::OnClickBackBtn() {
    // The opening sequence may still be running when the player goes back; it has to stop before
    // the closing one moves the same frame.
    KillTweens();
    StopCheckCoroutine();
    // Lets the lists react to taps again as soon as the way back begins, without waiting for the
    // flight to end.
    UIResponse::_isCanClickItem = true;
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    if (engine::UIImage* backBg = m_backBtnBg.Get()) {
        seq->Insert(0, PictureShowcase::AlphaTo(backBg, 0, 0.05f));
        seq->Insert(0, engine::Tweens::LocalScale(backBg->transform(), 0.2f, 0.1f));
    }
    InsertBarOut(seq);
    if (engine::RectTransform* frame = m_picGo.Get()) {
        // The flight back ends at the position and size stored by OnClickPainted, so the picture
        // shrinks onto its cell.
        seq->Insert(0, engine::Tweens::Move(frame, m_itemPos, tweentTime));
        seq->Insert(0, PictureShowcase::SizeTo(frame, m_itemSizeData, tweentTime));
    }
    if (engine::UIImage* bg = m_bgImg.Get()) {
        seq->Insert(0, PictureShowcase::AlphaTo(bg, 0, tweentTime));
    }
    // Hiding waits for the end of the sequence, otherwise the flight would not be seen. The cell
    // is switched on last, when the flying picture is gone, so the two do not appear side by side.
    seq->OnComplete([this] {
        ClearTextures();
        if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
            ui->HideWindow(this, true);
        }
        if (engine::GameObject* item = m_picItem.Get()) {
            item->SetActive(true);
        }
        m_closeTween.reset();
    });
    m_closeTween = seq;
    // Raised as soon as the flight begins, so listeners hear of the close while the window is
    // still visible.
    RaiseDetail(ClickDetailBtnName::clickClose);
}

void Panel_Detail1::OnAndroidBackDown() {
    OnClickBackBtn();
}

// Leaves for the painting screen without a flight back, so the cell is made visible at once and
// the window hidden directly. _gamePic is set before the events are raised, so their listeners can
// already read it.
void Panel_Detail1::OnClickGoBtn() {
    UIResponse::_isCanClickItem = true;
    KillTweens();
    if (engine::GameObject* item = m_picItem.Get()) {
        item->SetActive(true);
    }
    UIResponse::_gamePic = m_picName;
    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
        ui->HideWindow(this, true);
    }
    Tintwork::Hub::Raise(UIResponse::onClickRetryBtn,
                         Tintwork::ClickRetryBtnArgs{Tintwork::ClickRetryBtnName::tryAgain});
    RaiseEnterTintwork();
    StopCheckCoroutine();
    ClearTextures();
    RaiseDetail(ClickDetailBtnName::clickPlay);
    // A picture opened from the seasonal event leaves that event's window open underneath, so it
    // is closed as well.
    if (IsChristmasRecord()) {
        Tintwork::ShowcaseServices::Current().hideSeasonalEventWindow();
    }
}

void Panel_Detail1::OnClickTryAgainBtn() {
    UIResponse::_isCanClickItem = true;
    engine::WeakRef<Panel_Detail1> self(this);
    // Only the restart waits for the player's answer. The two calls after the confirmation stop
    // the replay and report the click whatever the answer is.
    Tintwork::ShowcaseServices::Current().confirm(
        PictureShowcase::Localized("Are you sure you want to restart?"),
        [self] {
            Panel_Detail1* w = self.Get();
            if (w == nullptr) {
                return;
            }
            if (w->m_isTweenFinish) {
                UIResponse::_gamePic = w->m_picName;
                // The restart is carried out by listeners of this event. With none registered, the
                // popup is not hidden and the painting screen is not requested.
                if (UIResponse::onClickRePaint.HasListeners()) {
                    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
                        ui->HideWindow(w, true);
                    }
                    Tintwork::ClickRePaintArgs args;
                    args.nameId = w->m_picName;
                    // The repaint event goes out before the enter event, so its listeners can
                    // reset the picture before the painting screen is asked to open it.
                    Tintwork::Hub::Raise(UIResponse::onClickRePaint, std::move(args));
                    w->RaiseEnterTintwork();
                    if (w->IsChristmasRecord()) {
                        Tintwork::ShowcaseServices::Current().hideSeasonalEventWindow();
                    }
                    Tintwork::ShowcaseServices::Current().hideHomeWindow();
                }
            }
            w->ClearTextures();
        },
        false);
    StopCheckCoroutine();
    RaiseDetail(ClickDetailBtnName::clickReplay);
}

void Panel_Detail1::OnClickDeleteBtn() {
    if (!m_isTweenFinish) {
        return;
    }
    // Reports the press itself, before the question; the deletion has its own event, raised only
    // after the player agrees.
    RaiseDetail(ClickDetailBtnName::clickDelete);
    engine::WeakRef<Panel_Detail1> self(this);
    Tintwork::ShowcaseServices::Current().confirm(
        PictureShowcase::Localized("Are you sure to delete it?"),
        [self] {
            Panel_Detail1* w = self.Get();
            if (w == nullptr) {
                return;
            }
            UIResponse::_gamePic = w->m_picName;
            // The window does not delete anything itself: it hides and passes the picture id to
            // the listeners. Without a listener, hiding and the event are both skipped.
            if (UIResponse::onClickDeleteMyPaint.HasListeners()) {
                if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
                    ui->HideWindow(w, true);
                }
                Tintwork::Hub::Raise(UIResponse::onClickDeleteMyPaint,
                                     Tintwork::ClickDeleteMyPaintArgs{w->m_picName});
                UIResponse::_isCanClickItem = true;
            }
            Tintwork::ShowcaseServices::Current().backToWindow();
            w->ClearTextures();
        },
        true);
    StopCheckCoroutine();
}

void Panel_Detail1::OnClickSaveBtn() {
    // Repeated presses within the cool-down raise nothing. The accepted press only announces the
    // picture id and the button; writing to the album is left to the listener.
    if (m_coolDowns.save.TryAccept()) {
        RaiseDetail(ClickDetailBtnName::clickSave);
    }
}

void Panel_Detail1::OnClickShareVideoBtn() {
    ShareReplayVideo(PaintPlaybackType::Normal);
}

void Panel_Detail1::OnClickShareBtn() {
    if (!m_coolDowns.share.TryAccept()) {
        return;
    }
    RaiseDetail(ClickDetailBtnName::clickShare);
    Tintwork::GameHelper::SharePicToSocial(m_picName);
}

}  // namespace Game::UI
