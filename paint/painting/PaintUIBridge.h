#pragma once
// The link from the painting screen's commands (hub events) to the paint controller: it holds
// the selected colour group, shows its highlight, resets the view and runs the exit from the
// painting screen with its save, exit event, reset and interstitial ad. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/common/UIResponseArgs.h"

namespace Tintwork {

class IPaintRuntimeData;

// What the bridge needs of the paint controller and of the services around it.
class IPaintBridgeHost {
public:
    virtual ~IPaintBridgeHost() = default;
    virtual bool IsReady() const = 0;
    virtual void ShowHighlightRoomGroup(int groupID, bool isNewGroup) = 0;
    // The pan-and-zoom component runs its focus or its reset animation.
    virtual bool IsViewAnimating() const = 0;
    virtual void TweenResetView() = 0;
    virtual void SendImageClickShrink(const std::string& picNameID) = 0;
    virtual void SavePicDataIfNeed() = 0;
    virtual std::string GetPicNameID() const = 0;
    virtual bool IsPaintDirty() const = 0;
    virtual bool GetIsFinishAllPaint() const = 0;
    virtual IPaintRuntimeData* GetCurrentRuntimeData() = 0;
    virtual void Hide() = 0;
    virtual void ResetPaint() = 0;
    // The interstitial rule.
    virtual bool IsAdEnable() const = 0;
    virtual bool ShouldShowInterstitialOnExit() const = 0;
    virtual float GetDurationFromPaintStart() const = 0;
    virtual std::optional<std::string> GetExtraConfigNoSubKey(const std::string& key) const = 0;
    virtual void ShowInterstitialAD() = 0;
};

class PaintUIBridge : public engine::Lifetime {
public:
    static constexpr const char* kLeaveIntervalKey = "timeInterval_leavePic";
    static constexpr int kDefaultLeaveInterval = 30;

    PaintUIBridge() = default;
    PaintUIBridge(const PaintUIBridge&) = delete;
    PaintUIBridge& operator=(const PaintUIBridge&) = delete;
    ~PaintUIBridge() { Destroy(); }

    // Subscribes the four palette and screen commands.
    void Init(IPaintBridgeHost* pc);
    void Destroy();
    void Reset() { selectedGroupID = -1; }

    void OnClickColorBlock(ClickColorBlockArgs& args);
    void OnClickResetEvent(ClickResetEventArgs& args);
    void OnClickBackMenue(ClickBackMenueArgs& args);
    void OnClickFinshBtn(ClickFinshBtnArgs& args);

    void ExitPaint();
    void _CallExitEvent();
    // The seconds a painting must last before leaving it shows an interstitial.
    int LeaveInterval() const;

    int selectedGroupID = -1;

private:
    IPaintBridgeHost* m_PaintController = nullptr;
    engine::HandlerId m_colorBlock = 0;
    engine::HandlerId m_reset = 0;
    engine::HandlerId m_back = 0;
    engine::HandlerId m_finish = 0;
};

}  // namespace Tintwork
