#pragma once
// The gallery's pack and theme rows: strips of covers, one per pack or theme of the
// catalogue; tapping a cover opens that pack's or theme's category page. The pack row's title
// icon plays a frame animation when the row comes into view; the theme row has none.
//
// Template fields: PackPictureList titleAniPlayer (+ the PictureList fields); PackPictureItem
// btn, packPicRawImage, tagNew; ThemePictureItem rawImage, img_titleBg, lb_themeName, tagNew,
// tagPay.

#include <string>

#include "data/config/ConfigRecords.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/home/PictureList.h"

namespace engine {
class Button;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Game::UI {
class FrameAnimationPlayer;
}

namespace Tintwork {

// What the two cover cells share: the cover's load and the guarded tap.
class CoverPictureItem : public Game::UI::CircleViewItem {
public:
    void OnInitData(int index, const std::any& data) override;
    void OnRefreshData(int index, const std::any& data) override;
    void OnRefresh() override;

protected:
    virtual void __RefreshData(int index) = 0;
    // The cover image of `name` into `image` (a packed cover or the downloaded one).
    void LoadCover(engine::UIRawImage* image, const std::string& name);
    // Refused within the global click cool-down; otherwise opens the category page.
    bool OpenCategory(const std::string& name);
    static void SetActive(engine::GameObject* go, bool on);
};

class PackPictureItem : public CoverPictureItem {
public:
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::UIRawImage> packPicRawImage;
    engine::WeakRef<engine::GameObject> tagNew;

    const PackClass* packClass() const { return _hasPack ? &_packClass : nullptr; }
    void OnInit(int index) override;
    void __OnBtnClick();

    static const engine::ComponentFields<PackPictureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void __RefreshData(int index) override;

private:
    PackClass _packClass;
    bool _hasPack = false;
};

class ThemePictureItem : public CoverPictureItem {
public:
    engine::WeakRef<engine::UIRawImage> rawImage;
    engine::WeakRef<engine::RectTransform> img_titleBg;
    engine::WeakRef<engine::UIText> lb_themeName;
    engine::WeakRef<engine::GameObject> tagNew;
    engine::WeakRef<engine::GameObject> tagPay;

    const ThemeClass* themeClass() const { return _hasTheme ? &_themeClass : nullptr; }
    void OnInit(int index) override;
    void __OnBtnClick();

    static const engine::ComponentFields<ThemePictureItem>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void __RefreshData(int index) override;

private:
    ThemeClass _themeClass;
    bool _hasTheme = false;
    engine::WeakRef<engine::Button> _btn;
};

// A strip of covers: the count comes from the catalogue, the cells read their own entry.
class CoverPictureList : public PictureList {
public:
    void OnRefresh() override;

protected:
    void CreateCells(int count);
};

class PackPictureList : public CoverPictureList {
public:
    engine::WeakRef<Game::UI::FrameAnimationPlayer> titleAniPlayer;

    void OnInit(int index) override;
    void OnInitData(int index, const std::any& data) override;

    static const engine::ComponentFields<PackPictureList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnPlayTitleAni() override;
    void OnFinishTitleAni() override;
    void OnKillTitleAni() override;
};

class ThemePictureList : public CoverPictureList {
public:
    void OnInitData(int index, const std::any& data) override;

    static const engine::ComponentFields<ThemePictureList>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

}  // namespace Tintwork
