// The painting screen's commands reach the controller through the bridge: palette selection,
// reset view, back and close; leaving saves first, tells the game flow, resets, and shows an
// interstitial only when the painting lasted long enough.

#include "paint/painting/PaintUIBridge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/common/GameResponse.h"
#include "game/common/HubEvent.h"
#include "game/common/UIResponse.h"
#include "support/EngineFixture.h"

namespace Tintwork {
namespace {

// Writes the calls that matter into one list, so a test can compare their order and not just their
// presence. The answers that tests vary are plain public members, set before a command is raised.
class FakeHost final : public IPaintBridgeHost {
public:
    std::vector<std::string> calls;
    bool ready = true;
    bool animating = false;
    bool adEnabled = true;
    bool wantInterstitial = true;
    float duration = 0;
    std::optional<std::string> leaveInterval;

    bool IsReady() const override { return ready; }
    void ShowHighlightRoomGroup(int groupID, bool isNewGroup) override {
        calls.push_back("highlight " + std::to_string(groupID) + (isNewGroup ? " new" : " repeat"));
    }
    bool IsViewAnimating() const override { return animating; }
    void TweenResetView() override { calls.push_back("resetView"); }
    void SendImageClickShrink(const std::string& id) override { calls.push_back("shrink " + id); }
    void SavePicDataIfNeed() override { calls.push_back("save"); }
    std::string GetPicNameID() const override { return "animal_02"; }
    // The painting is dirty but not finished, and the exit event is still expected to carry
    // isPainted.
    bool IsPaintDirty() const override { return true; }
    bool GetIsFinishAllPaint() const override { return false; }
    IPaintRuntimeData* GetCurrentRuntimeData() override { return nullptr; }
    void Hide() override { calls.push_back("hide"); }
    void ResetPaint() override { calls.push_back("reset"); }
    bool IsAdEnable() const override { return adEnabled; }
    bool ShouldShowInterstitialOnExit() const override { return wantInterstitial; }
    float GetDurationFromPaintStart() const override { return duration; }
    // Answers for the leave interval key alone. An empty optional means that no remote value
    // exists, which is how the tests reach the default limit.
    std::optional<std::string> GetExtraConfigNoSubKey(const std::string& key) const override {
        return key == PaintUIBridge::kLeaveIntervalKey ? leaveInterval : std::nullopt;
    }
    void ShowInterstitialAD() override { calls.push_back("interstitial"); }
};

class PaintUIBridgeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The bridge is given the address of host, so host is declared before bridge and is
        // destroyed after it.
        bridge.Init(&host);
        // The handler writes into the same list as the host, which is what pins the exit event to
        // its place between saving and hiding.
        exitHandler = GameResponse::Paint::onExitPaint.Add([this](ExitPaintArgs& a) {
            host.calls.push_back("exit " + a.picNameID + (a.isPainted ? " painted" : ""));
        });
    }
    void TearDown() override {
        // The event is static and the handler captures this; left registered, it would write into
        // a destroyed fixture when a later test leaves a painting.
        GameResponse::Paint::onExitPaint.Remove(exitHandler);
        // This also runs after the test that has destroyed the bridge itself, so Destroy has to
        // bear a second call.
        bridge.Destroy();
        EngineTest::TearDown();
    }
    FakeHost host;
    PaintUIBridge bridge;
    engine::HandlerId exitHandler = 0;
};

TEST_F(PaintUIBridgeTest, PaletteSelectionHighlightsAndIsKeptInEveryState) {
    // The first field is true for a colour that was already chosen; the host receives the opposite
    // as isNewGroup, so false arrives as "new".
    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{false, 4});
    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{true, 4});
    EXPECT_EQ(bridge.selectedGroupID, 4);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"highlight 4 new", "highlight 4 repeat"}));
    bridge.Reset();
    EXPECT_EQ(bridge.selectedGroupID, -1);
}

TEST_F(PaintUIBridgeTest, ResetViewOnlyWhenReadyAndTheViewIsStill) {
    struct Case {
        bool ready, animating;
        std::vector<std::string> expected;
    };
    // Rows two and three each change one condition from the first, so either one alone must hold
    // back both the tween and the shrink event.
    const Case cases[] = {{true, false, {"resetView", "shrink animal_02"}},
                          {false, false, {}},
                          {true, true, {}}};
    for (const Case& c : cases) {
        // The list would otherwise still hold the first row's two calls when the silent rows are
        // compared.
        host.calls.clear();
        host.ready = c.ready;
        host.animating = c.animating;
        Hub::Raise(UIResponse::onClickResetEvent, ClickResetEventArgs{});
        EXPECT_EQ(host.calls, c.expected) << c.ready << c.animating;
    }
}

TEST_F(PaintUIBridgeTest, LeavingSavesTellsTheGameHidesResetsInThatOrder) {
    // With ads off the expected list ends at "reset", whatever the duration.
    host.adEnabled = false;
    Hub::Raise(UIResponse::onClickBackMenue, ClickBackMenueArgs{});
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"save", "exit animal_02 painted", "hide", "reset"}));
    host.calls.clear();
    ClickFinshBtnArgs replay;
    replay.clickFinshBtnName = ClickFinshBtnName::clickReplay;
    // Replay and close come through the same event and differ just in the button name, so the
    // bridge must look at it before leaving.
    UIResponse::onClickFinshBtn.Raise(replay);
    EXPECT_TRUE(host.calls.empty()) << "only the close button leaves";
    ClickFinshBtnArgs close;
    close.clickFinshBtnName = ClickFinshBtnName::clickClose;
    UIResponse::onClickFinshBtn.Raise(close);
    EXPECT_EQ(host.calls.size(), 4u);
}

TEST_F(PaintUIBridgeTest, InterstitialOnExitFollowsTheAdsAndTheLeaveInterval) {
    struct Case {
        bool adEnabled, want;
        float duration;
        std::optional<std::string> interval;
        bool shown;
    };
    // A duration equal to the limit counts as reached. The two "abc" rows belong together: 40
    // alone would also pass with a limit of 0, and the silence at 20 shows that the fallback is
    // 30.
    const Case cases[] = {
        {true, true, 30, std::nullopt, true},    // default limit 30, reached
        {true, true, 29.5f, std::nullopt, false},
        {true, true, 12, "12", true},            // remote limit
        {true, true, 40, "abc", true},           // not an integer: 30
        {true, true, 20, "abc", false},
        {false, true, 100, std::nullopt, false},  // ads off
        {true, false, 100, std::nullopt, false},  // no interstitial wanted on exit
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.adEnabled = c.adEnabled;
        host.wantInterstitial = c.want;
        host.duration = c.duration;
        host.leaveInterval = c.interval;
        // The same bridge leaves once per row without a new Init, so leaving must not detach it
        // from the host.
        bridge.ExitPaint();
        // Calling back() on an empty vector is undefined, hence the first test. Looking at the
        // last entry also requires the advertisement to come after everything else, including the
        // reset.
        const bool shown = !host.calls.empty() && host.calls.back() == "interstitial";
        EXPECT_EQ(shown, c.shown) << c.duration << " " << c.interval.value_or("none");
    }
}

TEST_F(PaintUIBridgeTest, DestroyRemovesTheCommands) {
    bridge.Destroy();
    Hub::Raise(UIResponse::onClickColorBlock, ClickColorBlockArgs{false, 2});
    // The fixture's exit handler is still registered here, so an exit event that got through would
    // show up in the list along with the host's own calls.
    Hub::Raise(UIResponse::onClickBackMenue, ClickBackMenueArgs{});
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace Tintwork
