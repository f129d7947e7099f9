#pragma once
// The gallery's feature row: a strip of featured pictures shown in groups. The refresh button
// fades the strip out, swaps in the next group and fades it back in; while that runs no
// thumbnail of the gallery takes a tap. The feature list arrives after start-up: until then the
// strip shows blank cells and the refresh button does nothing. Each thumbnail carries the
// picture's marks ("Hot", "Feature", "You may like"): a single mark also gets its coloured
// text, several marks (or a theme tag on the thumbnail) only their images.
//
// Template fields: FeaturePictureList btn_more (the refresh button), lb_btnTip, img_btn (the
// refresh icon) + the PictureList fields; FeaturePictureItem featureItem; FeatureItem
// img_textBg, lb_feature, img_hot, img_feature, img_like.

#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Job.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/home/CommonPictureItem.h"
#include "ui/home/PictureList.h"

namespace engine {
class Button;
class CanvasGroup;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

struct FinishLoadPicClassArgs;

// The marks of a feature cell.
class FeatureItem : public engine::Component {
public:
    // Right shift of the marks per other tag shown on the thumbnail (the theme tag).
    static constexpr float kOtherTagShift = 75;
    static constexpr float kTextBgExtra = 20;
    static constexpr float kMarkSpacing = 4;

    engine::WeakRef<engine::UIImage> img_textBg;
    engine::WeakRef<engine::UIText> lb_feature;
    engine::WeakRef<engine::UIImage> img_hot;
    engine::WeakRef<engine::UIImage> img_feature;
    engine::WeakRef<engine::UIImage> img_like;

    // The text key and background colour of a mark that shows alone.
    struct MarkText {
        FeatureType type;
        const char* key;
        engine::Color32 background;
    };
    static const std::vector<MarkText>& markTexts();

    // Records the anchored position the marks return to.
    void Init();
    // Back to the recorded position, every mark and the text hidden.
    void Reset();
    void SetTansPos(float x, float y);
    // Shows the marks of `types` (nothing for none or an empty list: the previous marks
    // stay); a single mark with no other tag also shows its coloured text.
    void SetFeature(const std::vector<FeatureType>* types, int otherTagCount);

    engine::Vector2 orginPos() const { return _orginPos; }

    static const engine::ComponentFields<FeatureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Awake() override { Init(); }

private:
    engine::UIImage* ImageOf(FeatureType type) const;
    void __SetFeatureText(FeatureType type);
    void LineUpMarks();

    engine::Vector2 _orginPos;
    bool _hasOrigin = false;
};

class FeaturePictureItem : public CommonPictureItem {
public:
    engine::WeakRef<FeatureItem> featureItem;

    void OnInit(int index) override;
    void OnBeforeInitData(int index, const std::any& data) override;
    void OnBeforeRefreshData(int index, const std::any& data) override;

    static const engine::ComponentFields<FeaturePictureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void __OnPicItemClick(PictureItem* item) override;

private:
    void __OnFinishPicLoad(bool success);
};

class FeaturePictureList : public PictureList {
public:
    static constexpr float kChangeFadeSeconds = 0.5f;
    static constexpr float kBtnAniDelaySeconds = 5.0f;

    engine::WeakRef<engine::Button> btn_more;
    engine::WeakRef<engine::UIText> lb_btnTip;
    engine::WeakRef<engine::RectTransform> img_btn;

    void OnInit(int index) override;
    void OnInitData(int index, const std::any& data) override;
    void OnRefreshData(int index, const std::any& data) override;
    void OnRefresh() override;
    void OnReLoadData() override;

    bool isCanClickBtn() const { return _isCanClickBtn; }
    bool isPlayingChangeAni() const { return _isPlayingChangeAni; }
    const std::vector<std::shared_ptr<PictureData>>& pictureDatas() const { return _pictureDatas; }
    // The cells of the strip, in strip order.
    std::vector<FeaturePictureItem*> cells() const;
    engine::CanvasGroup* contentCanvas() const { return _contentCanvas.Get(); }

    // The refresh button's tap (public so that a test can tap without a pointer).
    void __OnBtnMoreClick();

    static const engine::ComponentFields<FeaturePictureList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnPlayTitleAni() override;
    void OnKillTitleAni() override;
    void OnChangeItem(const Game::UI::ChangeItemArgs& args) override;
    void OnDestroy() override;

private:
    void __LoadPicDatas();
    void __CreateItems();
    void __OnFinishLoadPicClass(FinishLoadPicClassArgs& args);
    void __RefreshPictures(const std::vector<std::shared_ptr<PictureData>>& pictures);
    void __OpenChangeAni();
    void __DoChangeFeaturePictures();
    void __SetChangeAniStatus(bool on);
    void __PlayBtnMoreAni();
    void __InitTitleAni();
    void Unsubscribe();

    std::shared_ptr<PictureData> PictureAt(int index) const;

    PictureClass* _pictureClass = nullptr;
    std::vector<std::shared_ptr<PictureData>> _pictureDatas;
    engine::WeakRef<engine::CanvasGroup> _contentCanvas;
    engine::TweenPtr _tweener_change;
    bool _isCanClickBtn = false;
    bool _isPlayingChangeAni = false;
    engine::SequencePtr _seq_title;
    engine::SequencePtr _seq_btnMore;
    DragHint _hint;
    engine::HandlerId _loadSub = 0;
};

}  // namespace Tintwork
