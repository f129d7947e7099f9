#pragma once
// Panel_Gallery: page 0 of the home window. Its header carries the settings button and the
// pencil counter, and below it the gallery's list of category rows lives in scrollView.
//
// Template fields: scrollView, btn_setting, headPanle, tokenNum.

#include "engine/core/Event.h"
#include "ui/framework/PageView.h"
#include "ui/framework/ScrollView.h"

namespace engine {
class Button;
class UIText;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

struct TokenNumChangeArgs;

class Panel_Gallery : public Game::UI::PageViewItem {
public:
    static constexpr const char* kSettingWindow = "Panel_Setting";

    engine::WeakRef<Game::UI::ScrollView> scrollView;
    engine::WeakRef<engine::Button> btn_setting;
    engine::WeakRef<engine::RectTransform> headPanle;
    engine::WeakRef<engine::UIText> tokenNum;

    void Init() override;
    void Refresh() override;
    // Every row reloads; every row but the feature row.
    void ReLoadData() override;
    void ReLoadDataWithOutFeature();
    // The pencil balance in its short form.
    void RefreshTokenNum();

    static const engine::ComponentFields<Panel_Gallery>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnDestroy() override;

private:
    void OnClickSetting();
    void OnTokenNumChange(TokenNumChangeArgs& args);

    bool _isInit = false;
    engine::HandlerId _tokenSub = 0;
};

}  // namespace Tintwork
