/*
 * Sells one picture for pencils and offers a limited number of videos a day that pay free pencils.
 * ShowUnlockPicPanel passes the picture name and the list item through context data, OnShow loads
 * the record into m_picData, and the preview, prices and buttons are derived from it. A purchase
 * is only requested here; its result returns through onTokenPaySuccess to OnPaySuccess, which
 * hides the dialog, refreshes the item and calls the opener back. The hooks added in OnInit live
 * until OnDestroyWindow, and callbacks that may outlive the window hold it weakly. The second
 * dialog shows the pencils a video has paid.
 */
#include "ui/paint/Panel_UnlockPic.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "data/config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "game/common/CacheExtension.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/PlayerMissionData.h"
#include "game/common/UIResponseArgs.h"
#include "platform/AdManager.h"
#include "platform/StatisticsHelper.h"
#include "runtime/Format.h"
#include "ui/framework/FrameAnimationPlayer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITools.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/framework/UIWindowRegistry.h"
#include "ui/home/DailyTaskAttentionBox.h"
#include "ui/home/PictureItem.h"
#include "ui/paint/MessageDialogs.h"

namespace Tintwork::UI {

namespace {

using Game::UI::UITools;
using Stats = StatisticsHelper;

// Reads the object's own flag, not the hierarchy's, so SetBtns gets the right answer even while a
// parent is switched off.
bool IsActive(const engine::GameObject* go) {
    return go != nullptr && go->activeSelf();
}

void SetPrice(engine::UIText* label, int price, bool affordable, engine::Color normal) {
    if (label != nullptr) {
        label->SetText(DataHelper::ConverIntToKMBStr(price));
        label->SetColor(affordable ? normal : Panel_UnlockPic::kRedColor);
    }
}

// Accepts a text only when the whole of it is a number in int range: "12" gives 12, while "12x", "
// 12" and an empty text give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The key a free-pencils video pays under: the day and the number of the day's video, so one
// video pays once however often its answer arrives.
std::string FreePencilsGrantKey(int todaysCount) {
    return "catCoin:" + DataHelper::GetNowTime().ToShortDateString() + ":" +
           std::to_string(todaysCount);
}

// Asks for the purchase without touching the dialog, so the discount video can call it after the
// window has closed. Whether it was paid is learned only from onTokenPaySuccess.
void RequestPicPurchase(const PictureData& picture, int tokenNum, bool isSale) {
    TokenPurchaseProductArgs args;
    args.type = ProductType::pic;
    args.id = picture.c_id;
    args.nameId = picture.nameID;
    args.tokenNum = tokenNum;
    args.tokenType = TokenType::pencil;
    args.isSale = isSale;
    DataHelper::RequestTokenBuyProduct(args);
}

// Pays the free pencils of the day's video number `todaysCount` (the count when the video was
// asked for) and counts the video; true when this answer paid. An answer for a video already
// paid pays nothing. When the stored count fell behind the paid keys (the player save lost
// its last write while the wallet kept its own), the count catches up and the video pays under
// the next free number.
bool PayFreePencils(int todaysCount, int amount) {
    // An amount of zero would leave the balance unchanged, which the loop reads as a video already
    // paid.
    if (amount <= 0) {
        return false;
    }
    // Tries at most eight numbers. Example: the video was asked for at count 3 and key 3 is
    // already used. If the stored count is 4, that video was counted and the answer is a repeat,
    // so nothing is paid. If it is still 3, the count is behind: it goes up to 4 and key 4 is
    // tried.
    for (int n = todaysCount; n < todaysCount + 8; ++n) {
        const int before = DataHelper::GetToken(TokenType::pencil);
        if (!DataHelper::AddTokenOnce(FreePencilsGrantKey(n), TokenType::pencil, amount)) {
            engine::Log::Error("Panel_UnlockPic: the free pencils could not be paid");
            return false;
        }
        // AddTokenOnce also succeeds for a key that was used before, so only a changed balance
        // shows that this call paid.
        if (DataHelper::GetToken(TokenType::pencil) != before) {
            DataHelper::ADCatCount_Add_One();
            return true;
        }
        if (DataHelper::GetADCatCount() != n) {
            return false;  // this video's answer came before
        }
        DataHelper::ADCatCount_Add_One();
    }
    return false;
}

}  // namespace

// ---- BodyPopup ----------------------------------------------------------------------------

void BodyPopup::FindBody(const char* name) {
    m_body = engine::WeakRef(UITools::FindDeepChild<engine::RectTransform>(transform(), name));
}

void BodyPopup::SetActiveOf(engine::GameObject* go, bool on) {
    // Null is accepted, so a part missing from the template is skipped; an object already in the
    // wanted state is left alone.
    if (go != nullptr && go->activeSelf() != on) {
        go->SetActive(on);
    }
}

engine::GameObject* BodyPopup::Child(const char* name) const {
    engine::Transform* t = UITools::FindDeepChild(transform(), name);
    return t != nullptr ? t->gameObject() : nullptr;
}

void BodyPopup::EnterAnimation(const Game::UI::UIWindowContextDataPtr&,
                               std::function<void()> onComplete) {
    engine::RectTransform* body = m_body.Get();
    Game::UI::UITweenHelper::PopupOpen2(body != nullptr ? body->gameObject() : nullptr,
                                        bgMaskImage(), std::move(onComplete));
}

void BodyPopup::ExitAnimation(const Game::UI::UIWindowContextDataPtr&,
                              std::function<void()> onComplete) {
    engine::RectTransform* body = m_body.Get();
    Game::UI::UITweenHelper::PopupClose2(body != nullptr ? body->gameObject() : nullptr,
                                         bgMaskImage(), std::move(onComplete));
}

// ---- Panel_UnlockPic ----------------------------------------------------------------------

Panel_UnlockPic* Panel_UnlockPic::ShowUnlockPicPanel(const std::string& PicName, PictureItem* item,
                                                     std::function<void(bool)> action) {
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    if (ui == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("UnlockPic");
    data->Set("PicName", PicName);
    // Held weakly: the list may drop the item while the dialog is open, and OnPaySuccess then just
    // skips the refresh.
    data->Set("PictureItem", engine::WeakRef<PictureItem>(item));
    Panel_UnlockPic* panel = ui->ShowWindow<Panel_UnlockPic>(true, data);
    if (panel != nullptr) {
        // Set on each opening, also to an empty action, so a callback left by an earlier opening
        // that ended without a purchase cannot fire for this one.
        panel->PaySuccessCallBack = std::move(action);
    }
    Stats::Send_Pic_Convert("", Stats::PicConvertType::show, PriceType::free, 0);
    return panel;
}

void Panel_UnlockPic::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_UnlockPic::OnInit() {
    FindBody("rootPanel");
    picRawImage = engine::WeakRef(ChildComponent<engine::UIRawImage>("picRawImage"));
    desTxt = engine::WeakRef(ChildComponent<engine::UIText>("desTxt"));
    buttonPanel = engine::WeakRef(ChildComponent<engine::RectTransform>("buttonPanel"));
    bigTokenBtn = engine::WeakRef(Child("bigTokenBtn"));
    bigTokenBtnTxt = engine::WeakRef(ChildComponent<engine::UIText>("bigTokenBtnTxt"));
    tokenRow = engine::WeakRef(Child("tokenRow"));
    tokenBtn = engine::WeakRef(Child("tokenBtn"));
    tokenBtnTxt = engine::WeakRef(ChildComponent<engine::UIText>("tokenBtnTxt"));
    tokenDisCountBtn = engine::WeakRef(Child("tokenDisCountBtn"));
    tokenDisCountBtnTxt = engine::WeakRef(ChildComponent<engine::UIText>("tokenDisCountBtnTxt"));
    ADPanel = engine::WeakRef(Child("ADPanel"));
    ADBtn = engine::WeakRef(Child("ADBtn"));
    ADAmountTxt = engine::WeakRef(ChildComponent<engine::UIText>("bubbleTxt"));
    catAni = engine::WeakRef(ChildComponent<Game::UI::FrameAnimationPlayer>("catAni"));
    bubble = engine::WeakRef(UITools::FindDeepChild(transform(), "bubble"));

    // The design heights are read before SetBtns resizes anything; its results are computed from
    // these two, so they do not add up over repeated refreshes.
    if (engine::RectTransform* body = Body()) {
        orgin_panelHeight = body->rect().height;
    }
    if (engine::RectTransform* panel = buttonPanel.Get()) {
        orgin_btnPanelHeight = panel->rect().height;
        // The rows stack from the top, centred, one spacing step apart.
        auto* layout = panel->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
        if (layout == nullptr) {
            layout = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
            layout->SetSpacing(24);
            layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
        }
    }
    // Read before a price can be painted red; this one colour serves all three price labels.
    if (engine::UIText* label = tokenBtnTxt.Get()) {
        orginTxtColor = label->color();
    }
    if (engine::UIText* des = desTxt.Get()) {
        des->SetText("");
    }

    m_canWatchVidio = AdManager::CanWatchVideoAD();
    ApplyVideoState();
    // The listeners keep only a weak reference, so an event that arrives after the panel is gone
    // does nothing.
    const engine::WeakRef<Panel_UnlockPic> self(this);
    m_payHook = GameResponse::Common::onTokenPaySuccess.Add([self](TokenPaySuccessArgs& args) {
        Panel_UnlockPic* panel = self.Get();
        // The event also reports other products and pictures, so only a payment for the picture
        // shown now ends the dialog.
        if (panel == nullptr || args.type != ProductType::pic || !panel->m_picData ||
            args.nameId != panel->m_picData->nameID) {
            return;
        }
        panel->OnPaySuccess(args.isSale);
    });
    m_balanceHook = GameResponse::Data::onTokenNumChange.Add([self](TokenNumChangeArgs&) {
        Panel_UnlockPic* panel = self.Get();
        if (panel != nullptr && panel->IsShown() && panel->m_picData) {
            panel->SetBtns();
        }
    });
    m_videoHook = AdManager::AddVideoStateChangedListener([self](bool available) {
        if (Panel_UnlockPic* panel = self.Get()) {
            panel->m_canWatchVidio = available;
            panel->ApplyVideoState();
        }
    });

    // A missing, empty or unreadable setting leaves the cap at the value it already has.
    if (const auto cap = DataHelper::GetGlobalConfigStr(kMaxADTokenCountConfig);
        cap && !cap->empty()) {
        if (const auto value = ParseInt(*cap)) {
            m_MaxADTokenCount = *value;
        }
    }
}

void Panel_UnlockPic::OnDestroyWindow() {
    GameResponse::Common::onTokenPaySuccess.Remove(m_payHook);
    GameResponse::Data::onTokenNumChange.Remove(m_balanceHook);
    AdManager::RemoveVideoStateChangedListener(m_videoHook);
    StopCatAni();
}

void Panel_UnlockPic::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    // CheckShowCatAni starts only while the cat is off, so switching it off here lets it start,
    // and be counted, again for the new showing.
    if (Game::UI::FrameAnimationPlayer* cat = catAni.Get()) {
        SetActiveOf(cat->gameObject(), false);
    }
}

void Panel_UnlockPic::OnShow(const Game::UI::UIWindowContextDataPtr& showData) {
    // Forgotten first, so a show without an item cannot later refresh the one of the previous
    // show.
    pictureItem = {};
    if (showData == nullptr) {
        return;
    }
    if (const auto* item = showData->Value<engine::WeakRef<PictureItem>>("PictureItem")) {
        pictureItem = *item;
    }
    if (const auto* picId = showData->Value<std::string>("PicName")) {
        RefreshForPic(*picId);
    }
}

void Panel_UnlockPic::OnAfterShow(const Game::UI::UIWindowContextDataPtr&) {
    CheckShowCatAni();
}

void Panel_UnlockPic::OnAfterHide(const Game::UI::UIWindowContextDataPtr&) {
    StopCatAni();
}

void Panel_UnlockPic::OnClickBgMask() {
    Hide();
}

void Panel_UnlockPic::OnAndroidBackDown() {
    BodyPopup::OnAndroidBackDown();
    Hide();
}

void Panel_UnlockPic::OnClickButton(engine::GameObject* go) {
    const std::string& name = go->GetName();
    if (name == "tokenBtn" || name == "bigTokenBtn") {
        OnTokenBtnClick();
    } else if (name == "tokenDisCountBtn") {
        OnTokenDisCountBtnClick();
    } else if (name == "ADBtn") {
        OnADBtnClick();
    } else if (name == "closeBtn") {
        Hide();
    }
}

void Panel_UnlockPic::RefreshForPic(const std::string& picId) {
    if (picId.empty()) {
        return;
    }
    std::shared_ptr<PictureData> record = DataHelper::GetPicData(picId);
    if (!record) {
        engine::Log::Warning("Panel_UnlockPic: no catalogue entry for " + picId);
        return;
    }
    // The record has to be in place first: the picture, the prices and the sale are all looked up
    // through m_picData.
    m_picData = std::move(record);
    ShowPicture();
    SetBtns();
    SetADDPanel();
}

void Panel_UnlockPic::ShowPicture() {
    engine::UIRawImage* raw = picRawImage.Get();
    if (raw == nullptr || !m_picData) {
        return;
    }
    // Hidden until the new texture arrives, so the previous picture is not shown with the new
    // price.
    SetActiveOf(raw->gameObject(), false);
    // Each request gets its own number. If one picture asked with 1 and the next with 2, the first
    // one's late texture compares 1 with 2 and is dropped, whatever the order of arrival.
    const int ticket = ++m_loadTicket;
    const engine::WeakRef<Panel_UnlockPic> self(this);
    auto done = [self, ticket](engine::Texture2D* texture) {
        Panel_UnlockPic* panel = self.Get();
        if (panel == nullptr || texture == nullptr || ticket != panel->m_loadTicket) {
            return;
        }
        if (engine::UIRawImage* image = panel->picRawImage.Get()) {
            CacheExtension::SetTexture(image, texture);
            SetActiveOf(image->gameObject(), true);
        }
    };
    const std::string& picId = m_picData->nameID;
    // A picture found in the player's own list is loaded by LoadPictureSmart; any other gets the
    // low unpainted texture.
    if (DataHelper::GetOnePicInMyPic(picId) != nullptr) {
        CacheExtension::LoadPictureSmart(raw, picId, false, done);
    } else {
        CacheExtension::LoadPicture(raw, picId, PicTextureType::NoPaint_Low,
                                    FD::LoadPriority::Normal, done);
    }
}

const PicPayClass* Panel_UnlockPic::PencilPrice() const {
    // Null when no picture is set or it has no pencil price, so callers must check.
    return m_picData ? m_picData->GetPicPayInfo(PriceType::pencil) : nullptr;
}

const SalePictureInfo* Panel_UnlockPic::Sale() const {
    // A sale counts only beside a pencil price; the check also guarantees that m_picData is set
    // before its name is read.
    return PencilPrice() != nullptr ? DataHelper::GetSalePicture(m_picData->nameID) : nullptr;
}

void Panel_UnlockPic::SetBtns() {
    const PicPayClass* price = PencilPrice();
    const SalePictureInfo* sale = Sale();
    const int balance = DataHelper::GetToken(TokenType::pencil);
    if (price != nullptr) {
        const bool affordable = balance >= price->tokenNum;
        SetPrice(bigTokenBtnTxt.Get(), price->tokenNum, affordable, orginTxtColor);
        SetPrice(tokenBtnTxt.Get(), price->tokenNum, affordable, orginTxtColor);
        if (sale != nullptr) {
            const int salePrice = sale->GetSalePrice(price->tokenNum);
            SetPrice(tokenDisCountBtnTxt.Get(), salePrice, balance >= salePrice, orginTxtColor);
        }
    }
    if (engine::UIText* des = desTxt.Get()) {
        des->SetText(price != nullptr ? Game::Format(DataHelper::GetLocalizationText(
                                                         "You can get this picture by {0}."),
                                                     DataHelper::GetLocalizationText("Pencils"))
                                      : std::string());
    }
    // Without a sale the large button stands alone; with one the row offers the full price beside
    // the reduced one. Without a pencil price all of them are off, because Sale() is null as well.
    SetActiveOf(bigTokenBtn.Get(), price != nullptr && sale == nullptr);
    SetActiveOf(tokenBtn.Get(), sale != nullptr);
    SetActiveOf(tokenDisCountBtn.Get(), sale != nullptr);
    SetActiveOf(tokenRow.Get(), IsActive(tokenBtn.Get()) || IsActive(tokenDisCountBtn.Get()));

    engine::RectTransform* panel = buttonPanel.Get();
    engine::RectTransform* body = Body();
    if (panel == nullptr || body == nullptr) {
        return;
    }
    auto* layout = panel->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = layout != nullptr ? layout->spacing() : 0;
    // Adds up the active direct children with one spacing between neighbours, then gives the body
    // its design height plus the difference. Example with spacing 24, rows of 100 and 120, a
    // design panel of 200 and a design body of 800: 24 + 100 + 24 + 120 = 268, less 24 is 244, and
    // the body becomes 244 - 200 + 800 = 844.
    float h = 0;
    for (int i = 0; i < panel->childCount(); ++i) {
        engine::Transform* child = panel->GetChild(i);
        if (!child->gameObject()->activeSelf()) {
            continue;
        }
        auto* rt = child->gameObject()->GetComponent<engine::RectTransform>();
        h += spacing + (rt != nullptr ? rt->rect().height : 0);
    }
    if (h > 0) {
        h -= spacing;
    }
    body->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    h - orgin_btnPanelHeight + orgin_panelHeight);
    if (layout != nullptr) {
        layout->ApplyLayout();
    }
}

void Panel_UnlockPic::SetADDPanel() {
    // The offer has to pass three tests in turn, and a failed one spares the later lookups: the
    // day's count is below the cap (with a cap of 5, a count of 5 fails), the catSeek entry reads
    // "1", and a catCoin entry exists to give the amount.
    bool show = DataHelper::GetADCatCount() < m_MaxADTokenCount;
    std::optional<RandomConfig> seek;
    std::optional<RandomConfig> coin;
    if (show) {
        seek = DataHelper::RandomOneConfig(RandomConfigType::catSeek);
        // The table's parameter is a number; the offer is on when it reads "1".
        show = seek && Game::Format("{0}", seek->c_param1) == "1";
    }
    if (show) {
        coin = DataHelper::RandomOneConfig(RandomConfigType::catCoin);
        show = coin.has_value();
    }
    if (show) {
        // A fraction would be cut off, 12.9 becoming 12; the label and the later payment use this
        // same value.
        m_ADGetToken = static_cast<int>(coin->c_param1);
        if (engine::UIText* amount = ADAmountTxt.Get()) {
            amount->SetText("+" + DataHelper::ConverIntToKMBStr(m_ADGetToken));
        }
    }
    SetActiveOf(ADPanel.Get(), show);
}

void Panel_UnlockPic::ApplyVideoState() {
    SetActiveOf(ADBtn.Get(), m_canWatchVidio);
    CheckShowCatAni();
}

bool Panel_UnlockPic::catShown() const {
    Game::UI::FrameAnimationPlayer* cat = catAni.Get();
    return cat != nullptr && cat->gameObject()->activeInHierarchy() && cat->isPlaying();
}

void Panel_UnlockPic::CheckShowCatAni() {
    engine::GameObject* button = ADBtn.Get();
    Game::UI::FrameAnimationPlayer* cat = catAni.Get();
    // Ends here when a part is missing, the button cannot be seen, or the cat is already switched
    // on. The last case keeps repeated calls from restarting it and sending the statistic twice in
    // one showing.
    if (button == nullptr || cat == nullptr || !button->activeInHierarchy() ||
        cat->gameObject()->activeSelf()) {
        return;
    }
    cat->gameObject()->SetActive(true);
    PlayCatAni();
    Stats::Send_CatSeek(Stats::CatSeekType::show, 0);
}

void Panel_UnlockPic::PlayCatAni() {
    StopCatAni();
    Game::UI::FrameAnimationPlayer* cat = catAni.Get();
    engine::Transform* b = bubble.Get();
    if (cat != nullptr) {
        cat->loopType = Game::UI::LoopType::StraightLoop;
        cat->Play(0);
    }
    if (b == nullptr) {
        return;
    }
    b->SetLocalScale({0, 0, 0});
    // The bubble waits 1.2 seconds and grows to 0.8 in 0.2 seconds; only then does the completion
    // callback build the endless wave, so that it starts from 0.8.
    catTween = engine::Tweens::LocalScale(b, 0.8f, 0.2f);
    catTween->SetDelay(1.2f);
    const engine::WeakRef<Panel_UnlockPic> self(this);
    catTween->OnComplete([self] {
        Panel_UnlockPic* panel = self.Get();
        engine::Transform* target = panel != nullptr ? panel->bubble.Get() : nullptr;
        if (target == nullptr) {
            return;
        }
        engine::SequencePtr wave = engine::Tweens::NewSequence(target);
        auto pop = engine::Tweens::LocalScale(target, 1.0f, 0.2f);
        // Six runs of 0.2 seconds go from 0.8 to 1 and back three times and end at 0.8. Begun at
        // 0.3 they last until 1.5, and with 5 seconds of rest a round takes 6.5.
        pop->SetLoops(6, engine::LoopType::Yoyo);
        wave->Insert(0.3f, pop);
        wave->AppendInterval(5.0f);
        // Runs until killed, which is why the sequence is kept in catTween1 for StopCatAni.
        wave->SetLoops(-1);
        panel->catTween1 = wave;
    });
}

void Panel_UnlockPic::StopCatAni() {
    if (Game::UI::FrameAnimationPlayer* cat = catAni.Get()) {
        cat->Stop(false);
    }
    // Both tweens are killed: the first could otherwise complete after the stop and start the
    // wave.
    if (catTween) {
        catTween->Kill();
        catTween.reset();
    }
    if (catTween1) {
        catTween1->Kill();
        catTween1.reset();
    }
}

void Panel_UnlockPic::ToastNotEnough() {
    MessageTips::Show(
        Game::Format(DataHelper::GetLocalizationText("{0} is not enough for this picture."),
                     DataHelper::GetLocalizationText("Pencils")),
        kToastSeconds, kToastFadeSeconds, kToastFadeSeconds);
}

void Panel_UnlockPic::ToastAdNotReady() {
    MessageTips::Show(DataHelper::GetLocalizationText("The Ad is not ready."), kToastSeconds,
                      kToastFadeSeconds, kToastFadeSeconds);
}

void Panel_UnlockPic::OnTokenBtnClick() {
    const PicPayClass* price = PencilPrice();
    if (price == nullptr) {
        return;
    }
    if (DataHelper::GetToken(TokenType::pencil) < price->tokenNum) {
        ToastNotEnough();
        return;
    }
    // The record and the price are copied out before the request, because its answer may reach
    // OnPaySuccess, and through it the opener's callback, before the call returns.
    const std::shared_ptr<PictureData> picture = m_picData;
    const int tokenNum = price->tokenNum;
    RequestPicPurchase(*picture, tokenNum, false);
    Stats::Send_Pic_Convert(picture->nameID, Stats::PicConvertType::convert, PriceType::pencil,
                            tokenNum);
}

void Panel_UnlockPic::OnTokenDisCountBtnClick() {
    const PicPayClass* price = PencilPrice();
    const SalePictureInfo* sale = Sale();
    if (price == nullptr || sale == nullptr) {
        return;
    }
    const int salePrice = sale->GetSalePrice(price->tokenNum);
    // Tested before the video, so nobody watches one for a picture they cannot pay for.
    if (DataHelper::GetToken(TokenType::pencil) < salePrice) {
        ToastNotEnough();
        return;
    }
    if (!AdManager::CanWatchVideoAD()) {
        ToastAdNotReady();
        return;
    }
    // The answer buys the picture the video was started for, also when the dialog has moved on.
    const std::shared_ptr<PictureData> picture = m_picData;
    // The price is fixed at the click too; the sale is not looked up again after the video.
    AdManager::WatchVideoAD([picture, salePrice](bool ok) {
        if (!ok) {
            return;
        }
        RequestPicPurchase(*picture, salePrice, true);
        Stats::Send_Pic_Convert(picture->nameID, Stats::PicConvertType::convert_sale,
                                PriceType::pencil, salePrice);
    });
}

void Panel_UnlockPic::OnADBtnClick() {
    Stats::Send_CatSeek(Stats::CatSeekType::click, 0);
    if (!AdManager::CanWatchVideoAD()) {
        ToastAdNotReady();
        return;
    }
    const engine::WeakRef<Panel_UnlockPic> self(this);
    // Amount and count are taken before the video: the dialog may be refreshed or gone when the
    // answer comes, and the count decides the key under which it pays.
    const int amount = m_ADGetToken;
    const int todaysCount = DataHelper::GetADCatCount();
    AdManager::WatchVideoAD([self, amount, todaysCount](bool ok) {
        if (ok && PayFreePencils(todaysCount, amount)) {
            Stats::Send_CatSeek(Stats::CatSeekType::reward, amount);
            Panel_GetTokenTipView::ShowGetTokenTipView(amount);
        }
        if (Panel_UnlockPic* panel = self.Get()) {
            SetActiveOf(panel->ADPanel.Get(), false);
        }
    });
}

void Panel_UnlockPic::OnPaySuccess(bool isSale) {
    Hide();
    const PicPayClass* price = PencilPrice();
    const SalePictureInfo* sale = Sale();
    // The price and the name below are read before the callback, which may open the dialog for
    // another picture and replace m_picData.
    int paid = price != nullptr ? price->tokenNum : 0;
    if (isSale && price != nullptr && sale != nullptr) {
        paid = sale->GetSalePrice(price->tokenNum);
    }
    if (PictureItem* item = pictureItem.Get()) {
        item->GetAndShowPicPayInfo();
    }
    pictureItem = {};
    const std::string picId = m_picData ? m_picData->nameID : std::string();
    if (PaySuccessCallBack) {
        // Moved out and cleared before the call, so it runs once and a callback that opens the
        // dialog again keeps the new action it sets.
        std::function<void(bool)> callback = std::move(PaySuccessCallBack);
        PaySuccessCallBack = nullptr;
        callback(isSale);
    }
    Stats::Send_Pic_Convert(picId, Stats::PicConvertType::pay, PriceType::pencil, paid);
}

// ---- Panel_GetTokenTipView ----------------------------------------------------------------

Panel_GetTokenTipView* Panel_GetTokenTipView::ShowGetTokenTipView(int count) {
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    if (ui == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<Game::UI::UIWindowContextData>("GetTokenTip");
    // The type must stay int, since OnShow reads the value back as int.
    data->Set("count", count);
    return ui->ShowWindow<Panel_GetTokenTipView>(true, data);
}

void Panel_GetTokenTipView::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_GetTokenTipView::OnInit() {
    FindBody("rootPanel");
}

void Panel_GetTokenTipView::OnShow(const Game::UI::UIWindowContextDataPtr& showData) {
    const int* count = showData ? showData->Value<int>("count") : nullptr;
    // Without data or a count the tip shows zero instead of failing.
    m_count = count != nullptr ? *count : 0;
    DailyTaskAttentionItem(Child("item")).ShowToken(TokenType::pencil, m_count);
    if (auto* title = ChildComponent<engine::UIText>("titleTxt")) {
        title->SetText(Game::Format(DataHelper::GetLocalizationText("ui_event_reward"), m_count));
    }
}

void Panel_GetTokenTipView::OnClickButton(engine::GameObject* go) {
    if (go->GetName() == "okBtn") {
        Hide();
    }
}

void Panel_GetTokenTipView::OnClickBgMask() {
    BodyPopup::OnClickBgMask();
    Hide();
}

void Panel_GetTokenTipView::OnAndroidBackDown() {
    Hide();
}

HUEBERRY_UI_WINDOW(Panel_UnlockPic);
HUEBERRY_UI_WINDOW(Panel_GetTokenTipView);

}  // namespace Tintwork::UI
