#pragma once
// The home screen's components as templates name them: "PictureItem", "EffectButton",
// "Panel_MainView", "Panel_Gallery", "Panel_MyPainted", "MyPaintedPictureItem",
// "CommonPictureItem", "CommonPictureList",
// "Panel_PictureTypeList", "PictureTypeListItem", "FeaturePictureList", "FeaturePictureItem",
// "FeatureItem", "PackPictureList", "ThemePictureList",
// "PackPictureItem", "ThemePictureItem",
// "TipsAnimation", "TipsAnimationListener", and "RectMask2D" when the engine has not registered it.
// Registered before the home window's template is first read; safe to call more than once.

namespace Tintwork {

class HomeTemplates {
public:
    static void Register();
};

}  // namespace Tintwork
