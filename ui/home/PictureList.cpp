/*
 * Builds a category row: a title with an animated icon and a scrolling strip of thumbnails.
 * PictureList holds the shared part (title, cell template, strip wiring) and CommonPictureList
 * fills it: logicIndex() picks a class, and the name of that class is the key for its pictures.
 * The strip gets as many cells as it accepts, and OnChangeItem gives a cell new data when the
 * strip moves it to another index. OnInit has to come before OnInitData, because it prepares the
 * strip that the cells go into. DragHint fades a label in during a drag and out after it.
 */
#include "ui/home/PictureList.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTemplates.h"
#include "game/common/DataHelper.h"
#include "game/common/UIResponse_KW.h"
#include "platform/StatisticsHelper.h"
#include "runtime/ResourceManager.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/HomeText.h"
#include "ui/home/Panel_PictureTypeList.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

namespace {

template <class C>
auto RefSetter(auto C::*member) {
    return [member](C& c, auto* target) { (c.*member) = target; };
}

// Rejects a cell path that is not a string, so the mistake surfaces while the template is read and
// not later as an empty row.
std::string ReadPath(const nlohmann::json& v) {
    if (!v.is_string()) {
        throw std::runtime_error("a cell template must be a template path");
    }
    return v.get<std::string>();
}

}  // namespace

// ---- DragHint ---------------------------------------------------------------------------

void DragHint::Bind(engine::UIText* label, const std::string& key, Game::UI::CircleView* strip,
                    const engine::Component* owner) {
    _label = label;
    if (label != nullptr) {
        label->SetText(HomeText(key));
        label->gameObject()->SetActive(false);
    }
    if (strip != nullptr) {
        // The handlers capture the DragHint by bare pointer and are tied to owner alone, so the
        // hint must live as long as owner, as _hint does inside CommonPictureList. A null label is
        // accepted: Begin and End then return early.
        strip->OnTouchScrollBegin.AddWeak(
            owner, std::function<void(engine::Vector2)>([this](engine::Vector2) { Begin(); }));
        strip->OnTouchScrollEnd.AddWeak(owner,
                                        std::function<void(engine::Vector2, engine::Vector2)>(
                                            [this](engine::Vector2, engine::Vector2) { End(); }));
    }
}

void DragHint::Hide() {
    if (engine::UIText* label = _label.Get()) {
        label->gameObject()->SetActive(false);
    }
}

void DragHint::Kill() {
    if (_tween) {
        _tween->Kill(false);
        _tween.reset();
    }
}

void DragHint::Begin() {
    // Ends a fade-out still pending from the last drag, whose completion would otherwise hide the
    // label in the middle of this one.
    Kill();
    engine::UIText* hint = _label.Get();
    if (hint == nullptr) {
        return;
    }
    hint->gameObject()->SetActive(true);
    // The tween may outlive the label, so both of its functions go through a weak reference; the
    // getter then answers with a default colour and the setter does nothing.
    const engine::WeakRef<engine::UIText> label(hint);
    _tween = engine::Tweens::Alpha([label] { return label ? label->color() : engine::Color(); },
                                   [label](const engine::Color& c) {
                                       if (label) {
                                           label->SetColor(c);
                                       }
                                   },
                                   1.0f, kFadeSeconds, hint);
}

void DragHint::End() {
    Kill();
    engine::UIText* hint = _label.Get();
    if (hint == nullptr) {
        return;
    }
    // The drag may end while the fade-in is still under way: with alpha at 0.4 the label jumps to
    // 1, holds for kHoldSeconds and then fades to 0 over kFadeSeconds.
    engine::Color c = hint->color();
    c.a = 1;
    hint->SetColor(c);
    hint->gameObject()->SetActive(true);
    const engine::WeakRef<engine::UIText> label(hint);
    auto fade = engine::Tweens::Alpha([label] { return label ? label->color() : engine::Color(); },
                                      [label](const engine::Color& col) {
                                          if (label) {
                                              label->SetColor(col);
                                          }
                                      },
                                      0.0f, kFadeSeconds, hint);
    fade->SetDelay(kHoldSeconds);
    fade->OnComplete([label] {
        if (label) {
            label->gameObject()->SetActive(false);
        }
    });
    _tween = fade;
}

// ---- PictureList ------------------------------------------------------------------------

engine::GameObject* PictureList::cellTemplate() {
    // Loaded on first use and then kept. An empty path gives null without a log line; a failed
    // load is logged and tried again on the next call.
    if (!_cellTemplate && !prefab_pictureItem.empty()) {
        if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
            _cellTemplate = resources->Load<engine::GameObject>(prefab_pictureItem);
        }
        if (!_cellTemplate) {
            engine::Log::Error("PictureList: cannot load the cell template \"" +
                               prefab_pictureItem + "\"");
        }
    }
    return _cellTemplate.Get();
}

void PictureList::OnInit(int index) {
    ScrollViewItem::OnInit(index);
    auto* self = rectTransform();
    auto* parent = self != nullptr ? dynamic_cast<engine::RectTransform*>(self->parent()) : nullptr;
    if (self != nullptr && parent != nullptr) {
        SetWidth(parent->size().x);
    }
    if (Game::UI::CircleView* strip = circleView.Get()) {
        strip->Init();
        strip->OnChangeItem.AddWeak(
            this, std::function<void(const Game::UI::ChangeItemArgs&)>(
                      [this](const Game::UI::ChangeItemArgs& args) { OnChangeItem(args); }));
    }
    OnKillTitleAni();
}

// Keeps the raw name in _title, since the icon and TitleAniOf go by it; the label alone gets the
// HomeText form.
void PictureList::SetTitle(const std::string& text) {
    _title = text;
    if (engine::UIText* label = lb_title.Get()) {
        label->SetText(HomeText(text));
    }
    if (engine::UIImage* icon = icon_title.Get()) {
        // A served category may have no icon in the packaged atlas: it keeps the default one.
        const std::string name =
            std::string("ui_main/") + UIResponse_KW::ImgResPrefix_pictureListTitle + text;
        try {
            icon->SetSprite(engine::UiTemplates::ReadSprite(nlohmann::json(name)));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("PictureList: ") + e.what());
            icon->SetSprite(engine::UiTemplates::ReadSprite(
                nlohmann::json(std::string("ui_main/") +
                               UIResponse_KW::ImgResPrefix_pictureListTitle + "default")));
        }
    }
}

// Takes the pointer by reference and empties it. The icon is put back to no rotation and scale 1,
// because a sequence stopped midway can leave it tilted or stretched.
void PictureList::KillTitleSequence(engine::SequencePtr& seq) {
    if (seq) {
        seq->Kill(false);
        seq.reset();
    }
    if (engine::UIImage* icon = icon_title.Get()) {
        icon->transform()->SetLocalEulerAngles({0, 0, 0});
        icon->transform()->SetLocalScale({1, 1, 1});
    }
}

void PictureList::PlayTitleAni() {
    if (!_isPlayingTitleAni) {
        OnPlayTitleAni();
    }
}

// Passes on the new index with an empty std::any; the CommonPictureList version sends the picture
// data along.
void PictureList::OnChangeItem(const Game::UI::ChangeItemArgs& args) {
    if (args.item == nullptr) {
        return;
    }
    if (auto* cell = args.item->gameObject()->GetComponent<Game::UI::ScrollViewItem>()) {
        cell->RefreshData(args.curIndex, std::any());
    }
}

const engine::ComponentFields<PictureList>& PictureList::Fields() {
    using P = PictureList;
    static const auto fields =
        engine::ComponentFields<P>()
            .Reference("circleView", &P::circleView, RefSetter<P>(&P::circleView))
            .Add(
                "prefab_pictureItem", &P::prefab_pictureItem,
                [](P& p, std::string s) { p.prefab_pictureItem = std::move(s); }, ReadPath)
            .Reference("lb_title", &P::lb_title, RefSetter<P>(&P::lb_title))
            .Reference("icon_title", &P::icon_title, RefSetter<P>(&P::icon_title));
    return fields;
}

engine::Component* PictureList::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

// ---- CommonPictureList ------------------------------------------------------------------

CommonPictureList::TitleAni CommonPictureList::TitleAniOf(const std::string& title) {
    // Matched by exact, case-sensitive class name and not by the displayed title: "Gourmet" gives
    // spin, "gourmet" gives none. A class that is not in the table gets no title animation.
    static const std::vector<std::pair<std::string, TitleAni>> table = {
        {"Others", TitleAni::shake},      {"Mosaic", TitleAni::shake},
        {"Hearts", TitleAni::shake},      {"Animals", TitleAni::shake},
        {"Flower", TitleAni::shake},      {"Gourmet", TitleAni::spin},
        {"New Arrivals", TitleAni::spin}, {"Cartoon", TitleAni::spin},
        {"Character", TitleAni::punch},   {"Holidays", TitleAni::punch},
    };
    for (const auto& [name, ani] : table) {
        if (name == title) {
            return ani;
        }
    }
    return TitleAni::none;
}

void CommonPictureList::OnInit(int index) {
    PictureList::OnInit(index);
    _itemList.clear();
    _hint.Bind(lb_btnTip.Get(), "more", circleView.Get(), this);
    if (engine::Button* more = btn_more.Get()) {
        more->onClick().AddWeak(this, &CommonPictureList::__OnBtnMoreClick);
    }
}

void CommonPictureList::OnInitData(int index, const std::any& data) {
    PictureList::OnInitData(index, data);
    // The class comes first, as __CreateItems finds its pictures by the _className that
    // __LoadPicClass sets.
    __LoadPicClass();
    __CreateItems();
}

void CommonPictureList::OnReLoadData() {
    __LoadPicClass();
    __CreateItems();
}

void CommonPictureList::__LoadPicClass() {
    std::vector<PictureClass>* classes = DataHelper::GetAllPicClass();
    const int i = logicIndex();
    // With no class list or an index outside it, the row keeps its former name and title.
    if (classes == nullptr || i < 0 || i >= static_cast<int>(classes->size())) {
        return;
    }
    _className = (*classes)[static_cast<size_t>(i)].name;
    // Title before animation: __InitTitleAni picks the sequence by title().
    SetTitle(_className);
    __InitTitleAni();
}

// Rebuilds the strip from nothing. Capacity is the full picture count, but the loop stops as soon
// as IsCanAddChild() refuses: with 40 pictures and room for 6, cells 0 to 5 are made and the other
// pictures arrive later through OnChangeItem. Without pictures the count is 0, and the loop does
// not reach the null list. InitAllItemPos comes last, once the cells it places exist.
void CommonPictureList::__CreateItems() {
    _itemList.clear();
    Game::UI::CircleView* strip = circleView.Get();
    if (strip == nullptr) {
        return;
    }
    strip->ClearAllItem();
    strip->ResetPos();
    const auto pictures = DataHelper::GetPicDatas(_className);
    const int count = pictures ? static_cast<int>(pictures->size()) : 0;
    strip->SetCapacity(count);
    engine::GameObject* prefab = cellTemplate();
    for (int i = 0; prefab != nullptr && i < strip->capacity() && strip->IsCanAddChild(); ++i) {
        const UIPictureData data((*pictures)[static_cast<size_t>(i)], _className);
        engine::GameObject* cell = strip->AddChild(prefab, data, false);
        if (cell == nullptr) {
            break;
        }
        _itemList.emplace_back(cell->GetComponent<CommonPictureItem>());
    }
    strip->InitAllItemPos();
}

// Asks for the picture list again instead of keeping it, so the index is checked against the list
// as it is now. An index outside it leaves the cell with its old data.
void CommonPictureList::OnChangeItem(const Game::UI::ChangeItemArgs& args) {
    const auto pictures = DataHelper::GetPicDatas(_className);
    if (args.item == nullptr || !pictures || args.curIndex < 0 ||
        args.curIndex >= static_cast<int>(pictures->size())) {
        return;
    }
    if (auto* cell = args.item->gameObject()->GetComponent<Game::UI::ScrollViewItem>()) {
        cell->RefreshData(
            args.curIndex,
            UIPictureData((*pictures)[static_cast<size_t>(args.curIndex)], _className));
    }
}

// A reference can be empty when its cell is gone or had no CommonPictureItem, and is then skipped.
void CommonPictureList::OnRefresh() {
    for (const auto& ref : _itemList) {
        if (CommonPictureItem* cell = ref.Get()) {
            cell->Refresh();
        }
    }
}

void CommonPictureList::OnRefreshData(int index, const std::any& data) {
    PictureList::OnRefreshData(index, data);
    // A row reused for another index must not show the hint from its former drag.
    _hint.Hide();
}

// Runs again whenever the class is loaded, so the old sequence is dropped first. A class with no
// table entry, or an icon without a RectTransform, leaves _seq_title empty, which the other title
// methods accept.
void CommonPictureList::__InitTitleAni() {
    if (_seq_title) {
        _seq_title->Kill(false);
        _seq_title.reset();
    }
    engine::UIImage* icon = icon_title.Get();
    auto* rt = icon != nullptr ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr;
    if (rt == nullptr) {
        return;
    }
    const engine::WeakRef<CommonPictureList> self(this);
    auto done = [self] {
        if (CommonPictureList* row = self.Get()) {
            row->FinishTitleAni();
        }
    };
    switch (TitleAniOf(title())) {
        case TitleAni::shake:
            _seq_title = Game::UI::UITweenHelper::DoShake(rt, done);
            break;
        case TitleAni::spin:
            _seq_title = Game::UI::UITweenHelper::DoRotate(rt, done);
            break;
        case TitleAni::punch:
            _seq_title = Game::UI::UITweenHelper::DoPunchScale(rt, done);
            break;
        case TitleAni::none:
            return;
    }
    if (_seq_title) {
        // Kept for restarts each time the row comes into view.
        _seq_title->SetKeepAlive(true);
        _seq_title->Pause();
    }
}

void CommonPictureList::OnPlayTitleAni() {
    PictureList::OnPlayTitleAni();
    if (_seq_title) {
        _seq_title->Restart();
    }
    // Sent even when the row has no title sequence, so the report does not depend on an animation
    // being there.
    StatisticsHelper::Send_Library_Show(_className, StatisticsHelper::PicClassType::common, -1);
}

void CommonPictureList::OnKillTitleAni() {
    KillTitleSequence(_seq_title);
    PictureList::OnKillTitleAni();
}

// The panel is asked for before the event is raised, so listeners run after that call; the
// arguments are built just when somebody listens.
void CommonPictureList::__OnBtnMoreClick() {
    if (!DataHelper::CheckAndSetClickGolalCD()) {
        return;
    }
    Panel_PictureTypeList::Show_PictureTypeListPanel(_className, true);
    if (UIResponse_KW::onPicClassItemClick.HasListeners()) {
        PicClassItemClickArgs args;
        args.picClassName = _className;
        UIResponse_KW::onPicClassItemClick.Raise(args);
    }
}

void CommonPictureList::OnDestroy() {
    // Stops the hint fade and the title sequence, which could otherwise go on without the row.
    _hint.Kill();
    if (_seq_title) {
        _seq_title->Kill(false);
    }
}

const engine::ComponentFields<CommonPictureList>& CommonPictureList::Fields() {
    using C = CommonPictureList;
    static const auto fields =
        engine::ComponentFields<C>()
            .Base(PictureList::Fields())
            .Reference("btn_more", &C::btn_more, RefSetter<C>(&C::btn_more))
            .Reference("lb_btnTip", &C::lb_btnTip, RefSetter<C>(&C::lb_btnTip));
    return fields;
}

// Repeats the base version with its own Fields(), so the clone is a CommonPictureList that also
// carries btn_more and lb_btnTip.
engine::Component* CommonPictureList::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

}  // namespace Tintwork
