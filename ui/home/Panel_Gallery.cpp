#include "ui/home/Panel_Gallery.h"

#include "engine/core/Log.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork {

void Panel_Gallery::Init() {
    if (_isInit) {
        return;
    }
    _isInit = true;
    PageViewItem::Init();
    if (engine::Button* b = btn_setting.Get()) {
        b->onClick().AddWeak(this, &Panel_Gallery::OnClickSetting);
    }
    _tokenSub =
        GameResponse::Data::onTokenNumChange.AddWeak(this, &Panel_Gallery::OnTokenNumChange);
    RefreshTokenNum();
    if (Game::UI::ScrollView* list = scrollView.Get()) {
        list->Init();
    }
}

void Panel_Gallery::Refresh() {
    PageViewItem::Refresh();
    RefreshTokenNum();
}

void Panel_Gallery::ReLoadData() {
    PageViewItem::ReLoadData();
    RefreshTokenNum();
}

void Panel_Gallery::ReLoadDataWithOutFeature() {
    RefreshTokenNum();
}

void Panel_Gallery::RefreshTokenNum() {
    if (engine::UIText* text = tokenNum.Get()) {
        text->SetText(DataHelper::GetTokenShowStr(TokenType::pencil));
    }
}

void Panel_Gallery::OnTokenNumChange(TokenNumChangeArgs&) {
    RefreshTokenNum();
}

void Panel_Gallery::OnClickSetting() {
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    const Game::UI::UIWindowClass* cls = Game::UI::UIWindowRegistry::FindByName(kSettingWindow);
    if (ui == nullptr || cls == nullptr) {
        engine::Log::Error(std::string("Panel_Gallery: no window class ") + kSettingWindow);
        return;
    }
    ui->Base_ShowWindow(*cls, true, nullptr, nullptr);
}

void Panel_Gallery::OnDestroy() {
    if (_tokenSub != 0) {
        GameResponse::Data::onTokenNumChange.Remove(_tokenSub);
        _tokenSub = 0;
    }
}

const engine::ComponentFields<Panel_Gallery>& Panel_Gallery::Fields() {
    using G = Panel_Gallery;
    auto ref = [](auto G::*member) {
        return [member](G& g, auto* target) { (g.*member) = target; };
    };
    static const auto fields = engine::ComponentFields<G>()
                                   .Reference("scrollView", &G::scrollView, ref(&G::scrollView))
                                   .Reference("btn_setting", &G::btn_setting, ref(&G::btn_setting))
                                   .Reference("headPanle", &G::headPanle, ref(&G::headPanle))
                                   .Reference("tokenNum", &G::tokenNum, ref(&G::tokenNum));
    return fields;
}

engine::Component* Panel_Gallery::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
