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

template <class T>
T* Find(engine::GameObject* root, std::string_view path) {
    return PictureShowcase::Find<T>(root, path, "Panel_finish1");
}

}  // namespace

void Panel_finish1::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

engine::GameObject* Panel_finish1::shareBtn() const {
    return engine::PrefabLoader::FindChild(gameObject(), "handelGo/shareBtn");
}

float Panel_finish1::DesignScale() const {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return PictureShowcase::DesignScale(ui != nullptr ? ui->GetCanvasActiveSize().x
                                                      : PictureShowcase::kDesignWidth);
}

void Panel_finish1::Bind(const char* path, void (Panel_finish1::*handler)()) {
    if (auto* button = Find<engine::Button>(gameObject(), path)) {
        button->onClick().AddWeak(this, [this, handler] {
            if (!IsLock()) {
                (this->*handler)();
            }
        });
    }
}

void Panel_finish1::OnInit() {
    engine::GameObject* root = gameObject();
    m_picRoot = Find<engine::RectTransform>(root, "picRoot");
    m_handelGo = Find<engine::RectTransform>(root, "handelGo");
    m_picGo = Find<engine::RectTransform>(root, "picRoot/picGo");
    m_bgImg = Find<engine::UIImage>(root, "bgImg");
    m_picHigh = Find<engine::UIRawImage>(root, "picRoot/picGo/pic_high");
    m_title = Find<engine::RectTransform>(root, "lb_title");
    if (auto* holder = Find<engine::RectTransform>(root, "picRoot/uiTheamDes")) {
        m_uiTheamDes = holder->gameObject();
    }
    if (auto* des = Find<engine::RectTransform>(root, "picRoot/uiTheamDes/defaultUITheamDes")) {
        m_defaultUITheamDes = des->gameObject();
    }
    m_defaultUITheamDesText =
        Find<engine::UIText>(root, "picRoot/uiTheamDes/defaultUITheamDes/lb_des");

    if (m_picRoot)
        m_picRootOrginPos = m_picRoot->anchoredPosition();
    if (m_title)
        m_titleOrginPos = m_title->anchoredPosition();
    if (m_picGo) {
        m_picOriginalPos = m_picGo->localPosition();
        m_picGo->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    if (m_handelGo)
        m_handelGoOriginalPos = m_handelGo->anchoredPosition();

    if (engine::GameObject* share = shareBtn()) {
        share->SetActive(Tintwork::ShowcaseServices::Current().canCreateVideo());
    }
    PictureShowcase::ArrangeRow(
        {engine::PrefabLoader::FindChild(root, "handelGo/saveBtn"),
         engine::PrefabLoader::FindChild(root, "handelGo/recordBtn"), shareBtn()},
        220 * DesignScale());
    Bind("handelGo/saveBtn", &Panel_finish1::OnClickSaveBtn);
    Bind("handelGo/recordBtn", &Panel_finish1::OnClickRecordBtn);
    Bind("handelGo/shareBtn", &Panel_finish1::OnClickShareVideoBtn);
    Bind("handelGo/goBtn", &Panel_finish1::OnClickGoBtn);
    Bind("picRoot/picGo/playToend", &Panel_finish1::PlayToEndEvent);

    m_itemPadding =
        PictureShowcase::ItemPadding(static_cast<float>(engine::Application::screenWidth()),
                                     static_cast<float>(engine::Application::screenHeight()));
}

void Panel_finish1::OnInitEnd() {
    // The built-in description element opens the theme tip when tapped. A downloaded theme's
    // own element is not offered yet.
    if (engine::GameObject* des = m_defaultUITheamDes.Get()) {
        if (auto* button = des->GetComponent<engine::Button>()) {
            button->onClick().AddWeak(this, [this] {
                if (!IsLock()) {
                    PictureShowcase::OnThemeDescriptionClick(m_picName);
                }
            });
        }
    }
}

Tintwork::PictureShowcase::ThemeLayout Panel_finish1::ThemeLayout() const {
    PictureShowcase::ThemeLayout layout;
    layout.holder = m_uiTheamDes.Get();
    layout.element = m_defaultUITheamDes.Get();
    layout.elementText = m_defaultUITheamDesText.Get();
    layout.picRoot = m_picRoot.Get();
    layout.picRootOrigin = m_picRootOrginPos;
    layout.title = m_title.Get();
    layout.titleOrigin = m_titleOrginPos;
    layout.designScale = DesignScale();
    return layout;
}

void Panel_finish1::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    m_isRecordFinish = false;
    m_isTweenFinish = false;
    m_isFinish = false;
    m_closing = false;
    m_showingReplay = false;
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
            if (texture != nullptr && !window->m_showingReplay) {
                window->m_picHigh->SetTexture(texture);
            }
            if (afterSet)
                afterSet();
        });
}

void Panel_finish1::CheckAndShowDynamicUI() {
    PictureShowcase::ShowThemeDescription(m_picName, ThemeLayout());
}

void Panel_finish1::GetPicPos() {
    engine::RectTransform* frame = m_picGo.Get();
    engine::RectTransform* bar = m_handelGo.Get();
    if (frame == nullptr || bar == nullptr) {
        return;
    }
    const float scale = DesignScale();
    if (const std::optional<Tintwork::CornerInfo> corners =
            PaintPlaybackHelper::ConvertScenePaintTexCornerToUIPos()) {
        PictureShowcase::CoverCorners(frame, corners->bottomLeft, corners->topLeft,
                                      corners->bottomRight);
    } else {
        // No painting on screen: the picture grows from the middle at thumbnail size.
        frame->SetLocalPosition(engine::Vector3(0, 0, 0));
        frame->SetSizeDelta(engine::Vector2(460, 460) * scale);
    }
    const float width = UIManager::Instance() ? UIManager::Instance()->GetCanvasActiveSize().x
                                              : PictureShowcase::kDesignWidth;
    const float side = width - 2 * m_itemPadding * scale;
    const float barHeight = bar->rect().height;
    const float barY = m_handelGoOriginalPos.y;

    if (m_closeTween) {
        m_closeTween->Kill(false);
    }
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    seq->Insert(0, PictureShowcase::SizeTo(frame, engine::Vector2(side, side), tweentTime));
    seq->Insert(0, engine::Tweens::LocalMove(
                       frame, m_picOriginalPos + engine::Vector3(0, 20 * scale, 0), tweentTime));
    PictureShowcase::SetAnchoredY(bar, barY - barHeight);
    seq->Insert(0, PictureShowcase::AnchoredYTo(bar, barY, tweentTime));
    // A small upward bounce of the bar once it is in place.
    seq->Insert(tweentTime, engine::Tweens::PunchPosition(bar, engine::Vector3(0, 40 * scale, 0),
                                                          0.2f, 5, 0.5f));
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
        m_isTweenFinish = true;
        PlayFirstReplay();
    });
    m_closeTween = seq;
}

void Panel_finish1::PlayFirstReplay() {
    const int showing = m_showing;
    StartReplay([this, showing] {
        if (m_showing == showing && !m_isFinish) {
            ReportPlayFinish();
        }
    });
}

void Panel_finish1::StartReplay(std::function<void()> onEnd) {
    const int showing = m_showing;
    engine::WeakRef<Panel_finish1> self(this);
    const std::string picName = m_picName;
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
    Tintwork::ShowcaseServices& services = Tintwork::ShowcaseServices::Current();
    if (services.checkAndSetFinishPaint()) {
        services.showFinishPaintGuide(m_picName);
    }
}

void Panel_finish1::OnClickButton(engine::GameObject* go) {
    Tintwork::ShowcaseServices::Current().onGuideUIClick(go);
}

void Panel_finish1::OnClickSaveBtn() {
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
    if (m_isTweenFinish) {
        PaintPlaybackHelper::BreakAndResetPlayback();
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
    if (m_isTweenFinish && !m_isRecordFinish) {
        PaintPlaybackHelper::PlayToEnd();
    }
}

void Panel_finish1::OnClickShareVideoBtn() {
    if (!m_coolDowns.share.TryAccept()) {
        return;
    }
    const std::string picName = m_picName;
    Tintwork::ShowcaseServices::Current().shareReplayVideo(
        picName, m_picHigh.Get(), PaintPlaybackType::OnPaintFinish, [picName](bool success) {
            engine::Log::Info("Panel_finish1: share of the replay of " + picName +
                              (success ? " done" : " failed"));
        });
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
    if (!m_isFinish) {
        ReportPlayFinish();
    }
    if (m_closeTween) {
        m_closeTween->Kill(false);
        m_closeTween.reset();
    }
    Tintwork::Hub::Raise(UIResponse::onRefreshViewData,
                         Tintwork::RefreshViewDataArgs{UIResponse::refreshViewName});
    PaintPlaybackHelper::BreakAndResetPlayback();
    m_showingReplay = false;
    LoadHigh(Tintwork::FD::LoadPriority::High);
    Tintwork::Hub::Raise(
        UIResponse::onClickFinshBtn,
        Tintwork::ClickFinshBtnArgs{m_picName, Tintwork::ClickFinshBtnName::clickClose});
    PlayCloseTween();
}

void Panel_finish1::OnAndroidBackDown() {
    BaseWindow::OnAndroidBackDown();
    OnClickGoBtn();
}

void Panel_finish1::PlayCloseTween() {
    m_closing = true;
    const float scale = DesignScale();
    const std::shared_ptr<Tintwork::ClickPaintedArgs> record = UIResponse::clickPaintedArgs;
    m_itemPos = record ? record->pos : engine::Vector3(0, 0, 0);
    if (UIResponse::lastMenueIndex == 2 ||
        engine::PlayerPrefs::GetInt(Game::PrefKeys::Filled, 0) == 1) {
        m_itemPos = engine::Vector3(0, 0, 0);
    }
    m_itemSizeData = engine::Vector2(460, 460) * scale;
    if (record) {
        if (engine::GameObject* thumb = record->go.Get()) {
            if (auto* rt = thumb->GetComponent<engine::RectTransform>()) {
                m_itemSizeData = rt->size();
            }
        }
    }
    engine::SequencePtr seq = engine::Tweens::NewSequence(gameObject());
    if (engine::RectTransform* bar = m_handelGo.Get()) {
        auto down =
            PictureShowcase::AnchoredYTo(bar, m_handelGoOriginalPos.y - bar->rect().height, 0.2f);
        down->SetEase(engine::Ease::InCubic);
        seq->Insert(0, down);
    }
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
