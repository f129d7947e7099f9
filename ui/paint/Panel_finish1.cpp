/*
 * Flies a just painted picture from its place on the painting screen to an enlarged square, plays
 * its replay there, and on continue flies it back to its thumbnail. OnBeforeShow starts the
 * picture load and the opening sequence; the end of that sequence starts the first replay.
 * Textures and replays arrive later through callbacks, so each show raises the counter m_showing,
 * and load and replay callbacks holding an older number are dropped. m_showingReplay tells whether
 * the image belongs to the replay or to the still picture. m_closeTween holds whichever flight is
 * running, opening or closing.
 */
#include "ui/paint/Panel_finish1.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameHelper.h"
#include "game/common/CacheExtension.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse.h"
#include "paint/replay/PaintPlaybackHelper.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Game::UI {

HUEBERRY_UI_WINDOW(Panel_finish1);

namespace {

using Tintwork::PaintPlaybackHelper;
using Tintwork::PictureShowcase;
using Tintwork::UIResponse;

}  // namespace

engine::GameObject* Panel_finish1::shareBtn() const {
    return engine::PrefabLoader::FindChild(gameObject(), "handelGo/shareBtn");
}

void Panel_finish1::OnInit() {
    BindShared();
    m_title = Find<engine::RectTransform>("lb_title");
    // Taken once at the start, so each show hands ThemeLayout the same position instead of
    // wherever the title stands by then.
    if (m_title)
        m_titleOrginPos = m_title->anchoredPosition();
    if (m_picGo)
        m_picGo->SetLocalPosition(engine::Vector3(0, 0, 0));
    if (engine::GameObject* share = shareBtn()) {
        share->SetActive(Tintwork::ShowcaseServices::Current().canCreateVideo());
    }
    PictureShowcase::ArrangeRow(
        {Element("handelGo/saveBtn"), Element("handelGo/recordBtn"), shareBtn()},
        220 * DesignScale());
    BindButton("handelGo/saveBtn", [this] { OnClickSaveBtn(); });
    BindButton("handelGo/recordBtn", [this] { OnClickRecordBtn(); });
    BindButton("handelGo/shareBtn", [this] { OnClickShareVideoBtn(); });
    BindButton("handelGo/goBtn", [this] { OnClickGoBtn(); });
    BindButton("picRoot/picGo/playToend", [this] { PlayToEndEvent(); });
}

void Panel_finish1::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    m_isRecordFinish = false;
    m_isTweenFinish = false;
    m_isFinish = false;
    m_closing = false;
    m_showingReplay = false;
    // A load begun at count 3 that answers at count 4 belongs to the earlier show and is ignored.
    ++m_showing;
    const std::string* id = showData ? showData->Value<std::string>(kPicNameKey) : nullptr;
    if (id == nullptr || id->empty()) {
        engine::Log::Error(kNoPicIdError);
        return;
    }
    m_picName = *id;
    PictureShowcase::SetAlpha(m_bgImg.Get(), 0);
    LoadHigh(Tintwork::FD::LoadPriority::Normal);
    CheckAndShowDynamicUI();
    GetPicPos();
}

// Puts the full picture into the image and then runs afterSet. afterSet also runs when the load
// gives no texture, so a waiting replay still starts; it does not run once the window is gone or
// shown anew.
void Panel_finish1::LoadHigh(Tintwork::FD::LoadPriority priority, std::function<void()> afterSet) {
    engine::UIRawImage* image = m_picHigh.Get();
    if (image == nullptr) {
        if (afterSet)
            afterSet();
        return;
    }
    const int showing = m_showing;
    engine::WeakRef<Panel_finish1> self(this);
    Tintwork::CacheExtension::LoadPicture(
        image, m_picName, Tintwork::PicTextureType::Paint_High, priority,
        [self, showing, afterSet](engine::Texture2D* texture) {
            Panel_finish1* window = self.Get();
            if (window == nullptr || window->m_showing != showing) {
                return;
            }
            // While the replay owns the image, a late still picture must not cover it.
            if (texture != nullptr && !window->m_showingReplay) {
                window->m_picHigh->SetTexture(texture);
            }
            if (afterSet)
                afterSet();
        });
}

void Panel_finish1::CheckAndShowDynamicUI() {
    PictureShowcase::ShowThemeDescription(m_picName, ThemeLayout(m_title.Get(), m_titleOrginPos));
}

void Panel_finish1::GetPicPos() {
    engine::RectTransform* frame = m_picGo.Get();
    engine::RectTransform* bar = m_handelGo.Get();
    if (frame == nullptr || bar == nullptr) {
        return;
    }
    const float scale = DesignScale();
    // Three corners are enough to place and size the frame over the painting, so the flight starts
    // from where the painting stands on screen.
    if (const std::optional<Tintwork::CornerInfo> corners =
            PaintPlaybackHelper::ConvertScenePaintTexCornerToUIPos()) {
        PictureShowcase::CoverCorners(frame, corners->bottomLeft, corners->topLeft,
                                      corners->bottomRight);
    } else {
        // No painting on screen: the picture grows from the middle at thumbnail size.
        frame->SetLocalPosition(engine::Vector3(0, 0, 0));
        // At a design scale of 1.5 this is a square of 690.
        frame->SetSizeDelta(engine::Vector2(460, 460) * scale);
    }
    const float side = EnlargedSide();
    if (m_closeTween) {
        m_closeTween->Kill(false);
    }
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    // Parts inserted at 0 run side by side, so the picture grows while it moves, and the
    // completion waits for the longest part.
    seq->Insert(0, PictureShowcase::SizeTo(frame, engine::Vector2(side, side), tweentTime));
    seq->Insert(0, engine::Tweens::LocalMove(
                       frame, m_picOriginalPos + engine::Vector3(0, 20 * scale, 0), tweentTime));
    InsertBarIn(seq, tweentTime, tweentTime);
    if (engine::UIImage* bg = m_bgImg.Get()) {
        seq->Insert(0, PictureShowcase::AlphaTo(bg, 1, 0.1f));
    }
    if (engine::RectTransform* title = m_title.Get()) {
        title->gameObject()->SetActive(true);
        if (auto* text = title->gameObject()->GetComponent<engine::UIText>()) {
            PictureShowcase::SetAlpha(text, 0);
            seq->Insert(0, PictureShowcase::AlphaTo(text, 1, 0.2f));
        }
    }
    const int showing = m_showing;
    seq->OnComplete([this, showing] {
        if (m_showing != showing) {
            return;
        }
        // From here on the record button and a tap on the picture may control the replay; before
        // this the frame is still in flight.
        m_isTweenFinish = true;
        PlayFirstReplay();
    });
    m_closeTween = seq;
}

void Panel_finish1::PlayFirstReplay() {
    const int showing = m_showing;
    StartReplay([this, showing] {
        // Continue may already have reported the finish, and m_isFinish keeps it to one report per
        // show.
        if (m_showing == showing && !m_isFinish) {
            ReportPlayFinish();
        }
    });
}

void Panel_finish1::StartReplay(std::function<void()> onEnd) {
    const int showing = m_showing;
    engine::WeakRef<Panel_finish1> self(this);
    const std::string picName = m_picName;
    // Preprocess may answer later, when the window is gone, shown anew or closing. In those cases,
    // or when the replay is not ready, onEnd never runs; the finish is then left for the continue
    // button to report.
    PaintPlaybackHelper::Preprocess(
        picName, PaintPlaybackType::OnPaintFinish,
        [self, showing, picName, onEnd = std::move(onEnd)](bool ready) {
            Panel_finish1* window = self.Get();
            if (!ready || window == nullptr || window->m_showing != showing || window->m_closing) {
                return;  // the painted picture stays
            }
            window->m_showingReplay = true;
            window->m_picHigh->SetTexture(PaintPlaybackHelper::GetPlaybackTexture());
            PaintPlaybackHelper::Play(picName, [self, onEnd] {
                if (self.Get() != nullptr) {
                    onEnd();
                }
            });
        });
}

void Panel_finish1::ReportPlayFinish() {
    m_isFinish = true;
    Tintwork::Hub::Raise(UIResponse::onPaintPlaybackHelperPlayFinish,
                         Tintwork::PaintPlaybackHelperPlayFinishArgs{m_picName});
}

void Panel_finish1::OnAfterShow(const UIWindowContextDataPtr&) {
    const Tintwork::ShowcaseServices services = Tintwork::ShowcaseServices::Current();
    if (services.checkAndSetFinishPaint()) {
        services.showFinishPaintGuide(m_picName);
    }
}

void Panel_finish1::OnClickButton(engine::GameObject* go) {
    Tintwork::ShowcaseServices::Current().onGuideUIClick(go);
}

void Panel_finish1::OnClickSaveBtn() {
    // A click that the cool-down refuses is dropped whole, with no event raised.
    if (!m_coolDowns.save.TryAccept()) {
        return;
    }
    Tintwork::Hub::Raise(
        UIResponse::onClickDetailBtn,
        Tintwork::ClickDetailBtnArgs{m_picName, Tintwork::ClickDetailBtnName::clickSave});
}

void Panel_finish1::OnClickRecordBtn() {
    if (!m_coolDowns.record.TryAccept()) {
        return;
    }
    m_isRecordFinish = false;
    // During the opening flight no replay is restarted, since the flight's end starts one anyway;
    // the click event is raised in both cases.
    if (m_isTweenFinish) {
        PaintPlaybackHelper::BreakAndResetPlayback();
        // Must be cleared before LoadHigh, which otherwise refuses the still picture. The replay
        // starts only after that load has answered, so the finished painting comes back first.
        m_showingReplay = false;
        const int showing = m_showing;
        engine::WeakRef<Panel_finish1> self(this);
        LoadHigh(Tintwork::FD::LoadPriority::Normal, [self, showing] {
            Panel_finish1* window = self.Get();
            if (window == nullptr || window->m_showing != showing || window->m_closing) {
                return;
            }
            window->StartReplay([window, showing] {
                if (window->m_showing == showing) {
                    window->m_isRecordFinish = true;
                }
            });
        });
    }
    Tintwork::Hub::Raise(
        UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{m_picName, Tintwork::ClickFinshBtnName::clickReplay});
}

void Panel_finish1::PlayToEndEvent() {
    // Only a replay started by the record button sets m_isRecordFinish, so the end of the first
    // replay does not block this.
    if (m_isTweenFinish && !m_isRecordFinish) {
        PaintPlaybackHelper::PlayToEnd();
    }
}

void Panel_finish1::OnClickShareVideoBtn() {
    ShareReplayVideo(PaintPlaybackType::OnPaintFinish);
}

void Panel_finish1::OnClickShareBtn() {
    if (!m_coolDowns.share.TryAccept()) {
        return;
    }
    Tintwork::Hub::Raise(
        UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{m_picName, Tintwork::ClickFinshBtnName::clickShare});
    Tintwork::GameHelper::SharePicToSocial(m_picName);
}

void Panel_finish1::OnClickGoBtn() {
    // A second continue while the picture flies back would start the flight again.
    if (m_closing || !IsShown()) {
        return;
    }
    // Leaving before the first replay has ended still reports the finish, so listeners need not
    // wait for the replay.
    if (!m_isFinish) {
        ReportPlayFinish();
    }
    if (m_closeTween) {
        // Stops an opening flight still running; it would pull the frame against the flight back,
        // and its end would start a replay.
        m_closeTween->Kill(false);
        m_closeTween.reset();
    }
    Tintwork::Hub::Raise(UIResponse::onRefreshViewData,
                         Tintwork::RefreshViewDataArgs{UIResponse::refreshViewName});
    PaintPlaybackHelper::BreakAndResetPlayback();
    // The flight back shows the painting, not a half-drawn replay: playback is stopped first, then
    // the flag is cleared so that LoadHigh may set the texture.
    m_showingReplay = false;
    LoadHigh(Tintwork::FD::LoadPriority::High);
    Tintwork::Hub::Raise(
        UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{m_picName, Tintwork::ClickFinshBtnName::clickClose});
    PlayCloseTween();
}

void Panel_finish1::OnAndroidBackDown() {
    BaseWindow::OnAndroidBackDown();
    // Back takes the same way out as continue, and the guard there drops repeated presses.
    OnClickGoBtn();
}

void Panel_finish1::PlayCloseTween() {
    m_closing = true;
    const float scale = DesignScale();
    const std::shared_ptr<Tintwork::ClickPaintedArgs> record = UIResponse::clickPaintedArgs;
    m_itemPos = record ? record->pos : engine::Vector3(0, 0, 0);
    // In these two cases the recorded position is not used and the picture flies to the origin.
    if (UIResponse::lastMenueIndex == 2 ||
        engine::PlayerPrefs::GetInt(Game::PrefKeys::Filled, 0) == 1) {
        m_itemPos = engine::Vector3(0, 0, 0);
    }
    m_itemSizeData = engine::Vector2(460, 460) * scale;
    if (record) {
        // The thumbnail's present size wins over the 460 square while the object still exists.
        // Position and size are chosen apart, so a flight to the origin can still end at thumbnail
        // size.
        if (engine::GameObject* thumb = record->go.Get()) {
            if (auto* rt = thumb->GetComponent<engine::RectTransform>()) {
                m_itemSizeData = rt->size();
            }
        }
    }
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    InsertBarOut(seq);
    if (engine::RectTransform* frame = m_picGo.Get()) {
        seq->Insert(0, engine::Tweens::Move(frame, m_itemPos, tweentTime));
        seq->Insert(0, PictureShowcase::SizeTo(frame, m_itemSizeData, tweentTime));
    }
    if (engine::UIImage* bg = m_bgImg.Get()) {
        seq->Insert(0, PictureShowcase::AlphaTo(bg, 0, tweentTime));
    }
    if (engine::RectTransform* title = m_title.Get()) {
        if (auto* text = title->gameObject()->GetComponent<engine::UIText>()) {
            seq->Insert(0, PictureShowcase::AlphaTo(text, 0, 0.2f));
        }
    }
    // The window is hidden only when the flight has ended, and then the list item is switched on.
    // The texture is cleared so the next show does not open with this picture.
    seq->OnComplete([this] {
        if (engine::UIRawImage* image = m_picHigh.Get()) {
            image->SetTexture(nullptr);
        }
        if (UIManager* ui = UIManager::InstanceNotAutoCreate()) {
            ui->HideWindow(this, true);
        }
        if (engine::GameObject* item = m_picItem.Get()) {
            item->SetActive(true);
        }
        m_closeTween.reset();
        m_closing = false;
    });
    m_closeTween = seq;
}

}  // namespace Game::UI
