#pragma once
// Two small popups around locked pictures and hints.
//
// Panel_UnLockPictureTip: for a locked picture of the seasonal event, the collection items that
// unlock it, collected ones in colour, missing ones as their grey variant (sprite name + "_s").
// Its show data is a Panel_UnLockPictureTip_ShowData.
//
// Panel_WatchAdTip: offers a rewarded video for a hint on a colour group; the painting screen's
// hint logic plays the video and reports back, and the popup hides once the video paid.

#include <string>
#include <vector>

#include "engine/ui/UIImage.h"
#include "game/common/UIResponseArgs.h"
#include "ui/paint/Panel_UnlockPic.h"

namespace Tintwork::UI {

struct Panel_UnLockPictureTip_ShowData {
    std::vector<std::string> unLockImgName;
};

class Panel_UnLockPictureTip : public BodyPopup {
public:
    // Shows the popup animated for these item sprites; onShown runs when it is in.
    static Panel_UnLockPictureTip* Show(const Panel_UnLockPictureTip_ShowData& data,
                                        std::function<void()> onShown = nullptr);
    const std::vector<engine::WeakRef<engine::UIImage>>& imgItems() const { return m_imgItems; }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;

private:
    std::vector<engine::WeakRef<engine::UIImage>> m_imgItems;
};

class Panel_WatchAdTip : public BodyPopup {
public:
    void SetArgs(int groupId) { args.groupId = groupId; }
    const ClickHelpGameArgs& Args() const { return args; }
    bool isRemind() const { return m_isRemind; }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnAndroidBackDown() override;

private:
    void ShowTick();
    void OnVideoResult(bool ok);

    ClickHelpGameArgs args;
    bool m_isRemind = false;
};

}  // namespace Tintwork::UI
