#pragma once
// The gallery's rows. PictureList is the base of every row: a title with its icon and a
// horizontal wrap-around strip of cells; the row knows whether it is in view and plays its
// title animation when it comes into view. CommonPictureList is the row of an ordinary
// category: its strip shows the category's pictures, a "more" button opens the category page,
// and a hint label fades in while the strip is dragged.
//
// Template fields: circleView, prefab_pictureItem (template path of the cell), lb_title,
// icon_title; CommonPictureList also btn_more, lb_btnTip.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/framework/CircleView.h"

namespace engine {
class Button;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

class CommonPictureItem;
struct PictureClass;

// The hint label beside a row's button: it fades in when a drag of the strip begins; when the
// drag ends it shows fully, stays kHoldSeconds and fades out over kFadeSeconds, then hides.
class DragHint {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.0f;

    // Shows `key` on the (hidden) label and follows the strip's drags for as long as `owner`.
    void Bind(engine::UIText* label, const std::string& key, Game::UI::CircleView* strip,
              const engine::Component* owner);
    void Hide();
    void Kill();

private:
    void Begin();
    void End();

    engine::WeakRef<engine::UIText> _label;
    engine::TweenPtr _tween;
};

class PictureList : public Game::UI::ScrollViewItem {
public:
    engine::WeakRef<Game::UI::CircleView> circleView;
    std::string prefab_pictureItem;
    engine::WeakRef<engine::UIText> lb_title;
    engine::WeakRef<engine::UIImage> icon_title;

    bool isView() const { return _isView; }
    void SetIsView(bool on) { _isView = on; }
    const std::string& title() const { return _title; }
    bool isPlayingTitleAni() const { return _isPlayingTitleAni; }

    virtual void SetTitle(const std::string& text);
    // Runs OnPlayTitleAni only when no title animation plays.
    void PlayTitleAni();
    void FinishTitleAni() { OnFinishTitleAni(); }
    void KillTitleAni() { OnKillTitleAni(); }

    void OnInit(int index) override;

    static const engine::ComponentFields<PictureList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    virtual void OnPlayTitleAni() { _isPlayingTitleAni = true; }
    virtual void OnFinishTitleAni() { _isPlayingTitleAni = false; }
    virtual void OnKillTitleAni() { _isPlayingTitleAni = false; }
    virtual void OnChangeItem(const Game::UI::ChangeItemArgs& args);
    engine::GameObject* cellTemplate();
    // Kills and forgets a title sequence and puts the title icon back upright at scale 1.
    void KillTitleSequence(engine::SequencePtr& seq);

private:
    std::string _title;
    bool _isPlayingTitleAni = false;
    bool _isView = false;
    engine::WeakRef<engine::GameObject> _cellTemplate;
};

class CommonPictureList : public PictureList {
public:
    engine::WeakRef<engine::Button> btn_more;
    engine::WeakRef<engine::UIText> lb_btnTip;

    const std::vector<engine::WeakRef<CommonPictureItem>>& items() const { return _itemList; }

    void OnInit(int index) override;
    void OnInitData(int index, const std::any& data) override;
    void OnReLoadData() override;
    void OnRefresh() override;
    void OnRefreshData(int index, const std::any& data) override;

    // The "more" button's tap (public so that a test can tap without a pointer).
    void __OnBtnMoreClick();

    // The title animation of a title: shake, spin, punch scale, or none.
    enum class TitleAni { none, shake, spin, punch };
    static TitleAni TitleAniOf(const std::string& title);

    static const engine::ComponentFields<CommonPictureList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnPlayTitleAni() override;
    void OnKillTitleAni() override;
    void OnChangeItem(const Game::UI::ChangeItemArgs& args) override;
    void OnDestroy() override;

private:
    void __LoadPicClass();
    void __CreateItems();
    void __InitTitleAni();

    std::string _className;
    std::vector<engine::WeakRef<CommonPictureItem>> _itemList;
    engine::SequencePtr _seq_title;
    DragHint _hint;
};

}  // namespace Tintwork
