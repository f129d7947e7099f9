/*
 * Runs a row of featured pictures, the cells in it and the marks on each cell. The row copies the
 * current picture group into _pictureDatas, and the cells are filled from that list by their
 * logical index, both when they are built and when the strip reuses them. A tap on the refresh
 * button starts a sequence that fades out, swaps the list and fades in, with a shared flag locking
 * thumbnail taps meanwhile. In each cell, marks are cleared before new data arrives and set once
 * the picture has loaded.
 */
#include "ui/home/FeaturePictureList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "game/common/UIResponse_KW.h"
#include "ui/framework/UITweenHelper.h"
#include "ui/home/HomeText.h"
#include "ui/home/PictureItem.h"

namespace Tintwork {

namespace {

// Makes a setter that stores a raw component pointer in the given member, for use in the Fields()
// tables. C is named explicitly at each call.
template <class C>
auto RefSetter(auto C::*member) {
    return [member](C& c, auto* target) { (c.*member) = target; };
}

void SetActive(engine::Component* c, bool on) {
    if (c != nullptr && c->gameObject()->activeSelf() != on) {
        c->gameObject()->SetActive(on);
    }
}

// Gives null both for a null component and for one whose transform is no RectTransform, so callers
// need just one check.
engine::RectTransform* RectOf(engine::Component* c) {
    return c != nullptr ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

// Maps 0..255 to 0..1, so a byte of 158 becomes about 0.62 and 255 becomes exactly 1.
engine::Color FromBytes(engine::Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Sizes the text background once the label has laid its text out (one frame later).
engine::Routine FitTextBg(engine::WeakRef<engine::UIImage> bg,
                          engine::WeakRef<engine::UIText> label, float extra) {
    co_yield nullptr;
    // The references are resolved only after the wait, because the cell may have been destroyed
    // during that frame.
    engine::RectTransform* b = RectOf(bg.Get());
    engine::UIText* l = label.Get();
    engine::RectTransform* lr = RectOf(l);
    if (b != nullptr && l != nullptr && lr != nullptr) {
        // The background has to reach from the left edge past the marks to the end of the text.
        // With the label at x 40, a text 60 wide and 20 extra, the width is 120.
        b->SetWidth(lr->anchoredPosition().x + l->preferredWidth() + extra);
    }
}

}  // namespace

// ---- FeatureItem ------------------------------------------------------------------------

const std::vector<FeatureItem::MarkText>& FeatureItem::markTexts() {
    static const std::vector<MarkText> table = {
        {FeatureType::feature, "Feature", {158, 232, 253, 255}},
        {FeatureType::hot, "Hot", {251, 169, 153, 255}},
        {FeatureType::like, "You may like", {255, 167, 252, 255}},
    };
    return table;
}

// Overwrites an earlier record, so it must run only while the marks stand at their rest position;
// after a shift it would store the shifted place as the origin.
void FeatureItem::Init() {
    if (engine::RectTransform* rt = RectOf(this)) {
        _orginPos = rt->anchoredPosition();
        _hasOrigin = true;
    }
}

void FeatureItem::SetTansPos(float x, float y) {
    if (engine::RectTransform* rt = RectOf(this)) {
        rt->SetAnchoredPosition({x, y});
    }
}

void FeatureItem::Reset() {
    // Covers a Reset that comes before Awake: without a recorded origin the marks would jump to
    // the default position.
    if (!_hasOrigin) {
        Init();
    }
    SetTansPos(_orginPos.x, _orginPos.y);
    SetActive(img_feature.Get(), false);
    SetActive(img_hot.Get(), false);
    SetActive(img_like.Get(), false);
    SetActive(img_textBg.Get(), false);
    SetActive(lb_feature.Get(), false);
}

engine::UIImage* FeatureItem::ImageOf(FeatureType type) const {
    switch (type) {
        case FeatureType::feature:
            return img_feature.Get();
        case FeatureType::hot:
            return img_hot.Get();
        case FeatureType::like:
            return img_like.Get();
        // A type without an image gives null, which SetActive and RectOf both accept.
        default:
            return nullptr;
    }
}

// The steps depend on each other: Reset hides the old marks, the new ones are switched on, and
// only then can LineUpMarks see which to place. The text comes last because its background is
// measured from the label position set there.
void FeatureItem::SetFeature(const std::vector<FeatureType>* types, int otherTagCount) {
    if (types == nullptr || types->empty()) {
        return;
    }
    Reset();
    for (const FeatureType type : *types) {
        SetActive(ImageOf(type), true);
    }
    LineUpMarks();
    // The list's length is compared, not the number of shown images: {hot} with no other tag gets
    // its text, while {hot, like}, or {hot} beside a theme tag, shows images only.
    if (otherTagCount == 0 && types->size() == 1) {
        __SetFeatureText(types->front());
    }
}

// The shown mark images stand side by side from the left, in type order, and the text (when
// one shows) follows the last of them.
void FeatureItem::LineUpMarks() {
    // With marks 36 and 50 wide and a spacing of 4, the first stands at 0, the second at 40 and
    // the label at 94. The y of each element is kept.
    float x = 0;
    for (const FeatureType type : {FeatureType::feature, FeatureType::hot, FeatureType::like}) {
        engine::UIImage* image = ImageOf(type);
        engine::RectTransform* rt = RectOf(image);
        // A non-null rt implies a non-null image, which makes the second test valid. Hidden marks
        // take up no room.
        if (rt == nullptr || !image->gameObject()->activeSelf()) {
            continue;
        }
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        x += rt->width() + kMarkSpacing;
    }
    if (engine::RectTransform* label = RectOf(lb_feature.Get())) {
        label->SetAnchoredPosition({x, label->anchoredPosition().y});
    }
}

void FeatureItem::__SetFeatureText(FeatureType type) {
    const auto& table = markTexts();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [type](const MarkText& m) { return m.type == type; });
    // A type that has no entry in the table keeps its image but gets neither text nor background.
    if (it == table.end()) {
        return;
    }
    engine::UIImage* bg = img_textBg.Get();
    engine::UIText* label = lb_feature.Get();
    SetActive(bg, true);
    SetActive(label, true);
    if (bg != nullptr) {
        bg->SetColor(FromBytes(it->background));
    }
    if (label != nullptr) {
        label->SetText(HomeText(it->key));
    }
    // The fit needs a running job. While the item is inactive in the hierarchy none is started,
    // and the background keeps the width it had.
    if (gameObject()->activeInHierarchy()) {
        StartJob(FitTextBg(img_textBg, lb_feature, kTextBgExtra));
    }
}

const engine::ComponentFields<FeatureItem>& FeatureItem::Fields() {
    using F = FeatureItem;
    static const auto fields =
        engine::ComponentFields<F>()
            .Reference("img_textBg", &F::img_textBg, RefSetter<F>(&F::img_textBg))
            .Reference("lb_feature", &F::lb_feature, RefSetter<F>(&F::lb_feature))
            .Reference("img_hot", &F::img_hot, RefSetter<F>(&F::img_hot))
            .Reference("img_feature", &F::img_feature, RefSetter<F>(&F::img_feature))
            .Reference("img_like", &F::img_like, RefSetter<F>(&F::img_like));
    return fields;
}

engine::Component* FeatureItem::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

// ---- FeaturePictureItem -----------------------------------------------------------------

void FeaturePictureItem::OnInit(int index) {
    CommonPictureItem::OnInit(index);
    if (PictureItem* item = picItem()) {
        const engine::WeakRef<FeaturePictureItem> self(this);
        // The picture item calls back whenever its load ends, perhaps after this cell is gone,
        // hence the weak reference.
        item->finishPicLoadHandle = [self](bool success) {
            if (FeaturePictureItem* cell = self.Get()) {
                cell->__OnFinishPicLoad(success);
            }
        };
    }
}

void FeaturePictureItem::OnBeforeInitData(int index, const std::any& data) {
    CommonPictureItem::OnBeforeInitData(index, data);
    // A reused cell would otherwise show the previous picture's marks until the new picture has
    // loaded, and keep them if the load fails or the picture has none.
    if (FeatureItem* marks = featureItem.Get()) {
        marks->Reset();
    }
}

void FeaturePictureItem::OnBeforeRefreshData(int index, const std::any& data) {
    CommonPictureItem::OnBeforeRefreshData(index, data);
    if (FeatureItem* marks = featureItem.Get()) {
        marks->Reset();
    }
}

void FeaturePictureItem::__OnPicItemClick(PictureItem*) {
    viewName = "feature";
}

void FeaturePictureItem::__OnFinishPicLoad(bool success) {
    PictureItem* item = picItem();
    if (item == nullptr) {
        engine::Log::Error("FeaturePictureItem._picItem is null");
        return;
    }
    item->SetTagNew(false);
    FeatureItem* marks = featureItem.Get();
    if (marks == nullptr) {
        engine::Log::Error("FeaturePictureItem.featureItem is null");
        return;
    }
    if (!success) {
        return;
    }
    const engine::UIImage* themeTag = item->uiTheamTag.Get();
    // The shown theme tag counts as one other tag. It suppresses the mark text in SetFeature and
    // moves the marks 75 to the right, so an origin x of 10 becomes 85.
    const int other = themeTag != nullptr && themeTag->gameObject()->activeSelf() ? 1 : 0;
    marks->SetFeature(picData() ? &picData()->feature : nullptr, other);
    const engine::Vector2 origin = marks->orginPos();
    // Must follow SetFeature, whose Reset puts the marks back at the origin. Starting from the
    // recorded origin rather than the present position keeps repeated loads from adding up shifts.
    marks->SetTansPos(origin.x + FeatureItem::kOtherTagShift * static_cast<float>(other), origin.y);
}

const engine::ComponentFields<FeaturePictureItem>& FeaturePictureItem::Fields() {
    using F = FeaturePictureItem;
    static const auto fields = engine::ComponentFields<F>().Reference(
        "featureItem", &F::featureItem, RefSetter<F>(&F::featureItem));
    return fields;
}

engine::Component* FeaturePictureItem::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    // viewName is not in the Fields() table, so it is carried over by hand.
    copy->viewName = viewName;
    CopyItemTo(copy);
    return copy;
}

// ---- FeaturePictureList -----------------------------------------------------------------

void FeaturePictureList::OnInit(int index) {
    PictureList::OnInit(index);
    if (Game::UI::CircleView* strip = circleView.Get()) {
        if (engine::RectTransform* content = strip->content()) {
            // The fade in __OpenChangeAni works on this group; without it the refresh button has
            // no effect.
            _contentCanvas = content->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
        }
    }
    __InitTitleAni();
    __PlayBtnMoreAni();
    __SetChangeAniStatus(false);
    _hint.Bind(lb_btnTip.Get(), "refresh", circleView.Get(), this);
    if (engine::Button* more = btn_more.Get()) {
        more->onClick().AddWeak(this, &FeaturePictureList::__OnBtnMoreClick);
    }
}

// Prepares the title shake and leaves it paused; OnPlayTitleAni starts it. Without an icon
// _seq_title stays empty, and OnPlayTitleAni tries again.
void FeaturePictureList::__InitTitleAni() {
    engine::RectTransform* icon = RectOf(icon_title.Get());
    if (icon == nullptr) {
        return;
    }
    const engine::WeakRef<FeaturePictureList> self(this);
    _seq_title = Game::UI::UITweenHelper::DoShake(icon, [self] {
        if (FeaturePictureList* row = self.Get()) {
            row->FinishTitleAni();
        }
    });
    if (_seq_title) {
        // Kept for restarts each time the row comes into view.
        _seq_title->SetKeepAlive(true);
        _seq_title->Pause();
    }
}

void FeaturePictureList::__PlayBtnMoreAni() {
    // Keeps a second call from running two rotations on the same icon.
    if (_seq_btnMore && _seq_btnMore->IsActive()) {
        return;
    }
    _seq_btnMore = Game::UI::UITweenHelper::DoRotate(img_btn.Get(), nullptr);
    if (_seq_btnMore) {
        _seq_btnMore->SetDelay(kBtnAniDelaySeconds);
        _seq_btnMore->SetLoops(-1);
    }
}

// Keeps the row's own flag and the shared thumbnail flag opposite to each other. Every switch to
// true needs a later switch to false, or thumbnails outside this row stay locked as well; the last
// step of the change sequence and OnDestroy take care of that.
void FeaturePictureList::__SetChangeAniStatus(bool on) {
    _isPlayingChangeAni = on;
    UIResponse_KW::IsCanClickPicItem = !on;
}

// The title comes first because __CreateItems looks the class up by title(), and the pictures are
// loaded before the cells because they set the strip's capacity.
void FeaturePictureList::OnInitData(int index, const std::any& data) {
    PictureList::OnInitData(index, data);
    const std::string name = DynamicDataHelper::GetSpecialClassName();
    SetTitle(name);
    _pictureClass = DataHelper::GetPicClass(name);
    _isCanClickBtn = _pictureClass != nullptr && _pictureClass->isLoaded;
    __LoadPicDatas();
    __CreateItems();
}

void FeaturePictureList::__LoadPicDatas() {
    const auto group = DynamicDataHelper::GetCurGroupFeaturePicDatas();
    // The row keeps its own list of shared pointers; a missing group becomes an empty list.
    _pictureDatas = group ? *group : std::vector<std::shared_ptr<PictureData>>{};
}

std::shared_ptr<PictureData> FeaturePictureList::PictureAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_pictureDatas.size())) {
        return nullptr;
    }
    return _pictureDatas[static_cast<size_t>(index)];
}

// Rebuilds the strip from nothing. With the class loaded there is one place per picture; before
// that, the configured view count gives blank cells with a null picture, and the row subscribes to
// the end of the load.
void FeaturePictureList::__CreateItems() {
    Game::UI::CircleView* strip = circleView.Get();
    if (strip == nullptr) {
        return;
    }
    strip->ClearAllItem();
    strip->ResetPos();
    // Looked up again: a reload of the catalogue may have rebuilt its category list.
    _pictureClass = DataHelper::GetPicClass(title());
    const bool loaded = _pictureClass != nullptr && _pictureClass->isLoaded;
    if (loaded) {
        strip->SetCapacity(static_cast<int>(_pictureDatas.size()));
    } else {
        strip->SetCapacity(DynamicDataHelper::GetFeaturePicViewCount());
        // A _loadSub of 0 means not subscribed, so repeated rebuilds before the load ends add only
        // one handler.
        if (_loadSub == 0) {
            _loadSub = GameResponse::Common::onFinishLoadPicClass.AddWeak(
                this, &FeaturePictureList::__OnFinishLoadPicClass);
        }
    }
    engine::GameObject* prefab = cellTemplate();
    const std::string name = title();
    // The loop ends at the capacity or as soon as the strip accepts no more children, so there can
    // be fewer cells than pictures. OnChangeItem fills cells for the remaining places.
    for (int i = 0; prefab != nullptr && i < strip->capacity() && strip->IsCanAddChild(); ++i) {
        const UIPictureData data(loaded ? PictureAt(i) : nullptr, name);
        if (strip->AddChild(prefab, data, false) == nullptr) {
            break;
        }
    }
    strip->InitAllItemPos();
}

// Setting the id back to 0 makes a repeated call harmless and lets __CreateItems subscribe again.
void FeaturePictureList::Unsubscribe() {
    if (_loadSub != 0) {
        GameResponse::Common::onFinishLoadPicClass.Remove(_loadSub);
        _loadSub = 0;
    }
}

void FeaturePictureList::__OnFinishLoadPicClass(FinishLoadPicClassArgs& args) {
    if (args.picClassName == title()) {
        __LoadPicDatas();
        __RefreshPictures(_pictureDatas);
        _isCanClickBtn = true;
    }
    Unsubscribe();
}

// Children without a FeaturePictureItem are left out, so a position in the result need not equal
// the child's position in the strip.
std::vector<FeaturePictureItem*> FeaturePictureList::cells() const {
    std::vector<FeaturePictureItem*> out;
    Game::UI::CircleView* strip = circleView.Get();
    for (int i = 0; strip != nullptr && i < strip->childCount(); ++i) {
        if (auto* cell = strip->ChildAt(i)->gameObject()->GetComponent<FeaturePictureItem>()) {
            out.push_back(cell);
        }
    }
    return out;
}

void FeaturePictureList::__RefreshPictures(
    const std::vector<std::shared_ptr<PictureData>>& pictures) {
    Game::UI::CircleView* strip = circleView.Get();
    if (strip == nullptr) {
        return;
    }
    strip->SetCapacity(static_cast<int>(pictures.size()));
    strip->ClearRedundantChilds();
    // Read after the surplus children are removed, since the removal may change which child comes
    // first.
    const int first = strip->firstChildLogicIndex();
    const std::string name = title();
    for (int i = 0; i < strip->childCount(); ++i) {
        // Children are numbered from the first logical place: with first at 3, child 2 takes
        // picture 5. If the list has only 5 pictures, index 5 is out of range and that cell is
        // passed over.
        const int index = first + i;
        if (index < 0 || index >= static_cast<int>(pictures.size())) {
            continue;
        }
        if (auto* cell =
                strip->ChildAt(i)->gameObject()->GetComponent<Game::UI::ScrollViewItem>()) {
            cell->RefreshData(index, UIPictureData(pictures[static_cast<size_t>(index)], name));
        }
    }
}

void FeaturePictureList::__OnBtnMoreClick() {
    // The second test keeps a tap during a running change from starting another sequence on the
    // same canvas group.
    if (!_isCanClickBtn || _isPlayingChangeAni) {
        return;
    }
    __OpenChangeAni();
}

void FeaturePictureList::__OpenChangeAni() {
    engine::CanvasGroup* group = _contentCanvas.Get();
    // Checked before the lock is set; returning after it would leave the thumbnails locked with no
    // sequence to free them.
    if (group == nullptr) {
        return;
    }
    __SetChangeAniStatus(true);
    const engine::WeakRef<FeaturePictureList> self(this);
    auto fade = [group](float to) {
        return engine::Tweens::To<float>([group] { return group->alpha(); },
                                         [group](const float& a) { group->SetAlpha(a); }, to,
                                         kChangeFadeSeconds, group);
    };
    // Fades to 0 in half a second, swaps the pictures while the strip is invisible, fades back to
    // 1 in another half second and then releases the lock, about one second in all.
    auto seq = engine::Tweens::NewSequence(this);
    seq->Append(fade(0));
    seq->AppendCallback([self] {
        if (FeaturePictureList* row = self.Get()) {
            row->__DoChangeFeaturePictures();
        }
    });
    seq->Append(fade(1));
    seq->AppendCallback([self] {
        if (FeaturePictureList* row = self.Get()) {
            row->__SetChangeAniStatus(false);
        }
    });
    _tweener_change = seq;
}

void FeaturePictureList::__DoChangeFeaturePictures() {
    const auto next = DynamicDataHelper::GetNextGroupFeaturePicDatas();
    _pictureDatas = next ? *next : std::vector<std::shared_ptr<PictureData>>{};
    // The strip goes back to its start before the cells take the new group, so that each cell
    // shows the picture of the place it now stands at.
    if (Game::UI::CircleView* strip = circleView.Get()) {
        strip->ResetPos();
        strip->InitAllItemPos();
    }
    __RefreshPictures(_pictureDatas);
}

// Gives a cell that has moved to a new place the picture of that place. Indexes outside the list
// are ignored, which covers blank cells while the list is still empty.
void FeaturePictureList::OnChangeItem(const Game::UI::ChangeItemArgs& args) {
    if (args.item == nullptr || args.curIndex < 0 ||
        args.curIndex >= static_cast<int>(_pictureDatas.size())) {
        return;
    }
    if (auto* cell = args.item->gameObject()->GetComponent<Game::UI::ScrollViewItem>()) {
        cell->RefreshData(args.curIndex, UIPictureData(PictureAt(args.curIndex), title()));
    }
}

void FeaturePictureList::OnRefresh() {
    for (FeaturePictureItem* cell : cells()) {
        cell->Refresh();
    }
}

// Passes the call to the base class only; the picture list is read anew in OnReLoadData.
void FeaturePictureList::OnRefreshData(int index, const std::any& data) {
    PictureList::OnRefreshData(index, data);
}

void FeaturePictureList::OnReLoadData() {
    PictureList::OnReLoadData();
    __LoadPicDatas();
    __CreateItems();
}

void FeaturePictureList::OnPlayTitleAni() {
    PictureList::OnPlayTitleAni();
    // Makes the sequence again when it is empty, for instance because the icon was missing during
    // OnInit. __InitTitleAni leaves it paused, so Restart is needed for a new one too.
    if (!_seq_title) {
        __InitTitleAni();
    }
    if (_seq_title) {
        _seq_title->Restart();
    }
}

void FeaturePictureList::OnKillTitleAni() {
    KillTitleSequence(_seq_title);
    PictureList::OnKillTitleAni();
}

void FeaturePictureList::OnDestroy() {
    // The row's event subscription, hint and animations all act on it from outside, so each is
    // ended here before the row goes away.
    Unsubscribe();
    _hint.Kill();
    for (engine::SequencePtr* seq : {&_seq_title, &_seq_btnMore}) {
        if (*seq) {
            (*seq)->Kill(false);
        }
    }
    if (_tweener_change) {
        _tweener_change->Kill(false);
    }
    // A row that goes away in the middle of a change gives the thumbnails their taps back.
    if (_isPlayingChangeAni) {
        __SetChangeAniStatus(false);
    }
}

const engine::ComponentFields<FeaturePictureList>& FeaturePictureList::Fields() {
    using F = FeaturePictureList;
    static const auto fields =
        engine::ComponentFields<F>()
            .Base(PictureList::Fields())
            .Reference("btn_more", &F::btn_more, RefSetter<F>(&F::btn_more))
            .Reference("lb_btnTip", &F::lb_btnTip, RefSetter<F>(&F::lb_btnTip))
            .Reference("img_btn", &F::img_btn, RefSetter<F>(&F::img_btn));
    return fields;
}

engine::Component* FeaturePictureList::CloneInto(engine::GameObject* target) const {
    auto* copy = Fields().Clone(*this, target);
    CopyItemTo(copy);
    return copy;
}

}  // namespace Tintwork
