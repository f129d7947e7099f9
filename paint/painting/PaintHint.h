#pragma once
// The painting screen's two helps: the hint, which zooms the view onto an unpainted area of the
// selected colour, and the paint pot, a mode in which one tap fills every remaining area of a
// colour. A hint spends one from the player's hint count (a tutorial hint is free); the paint
// pot's mode is switched here and spent by the paint controller. A rewarded video earns one more
// of either. Sits on the paint controller's object; answers only while enabled. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/common/UIResponseArgs.h"

namespace Tintwork {

class PaintController;
class Room;

class PaintHint final : public engine::Component {
public:
    // The smallest remaining area of the colour group, preferring areas whose centre is on the
    // main camera's screen; the first in the group's order wins a tie. None outside Ready and
    // Finished, or when the group has no remaining area.
    const Room* FindHintRoom(int groupID) const;

    void OnClickHelpGame(ClickHelpGameArgs& args);
    void OnClickHelpGameAdHint(ClickHelpGameAdHintArgs& args);
    void OnPopVideoClick(PopVideoClickArgs& args);
    void OnClickPopVideoAd(PopVideoClickAdArgs& args);

    void _DoHint(const Room& hintRoom);
    // Plays a rewarded video; a watched one earns a hint. onFinish hears the result (false at
    // once when no video can be shown).
    void _AddHelpCountByWatchAD(const Room* hintRoom, std::function<void(bool)> onFinish);
    // The same for a paint-pot use; the caller hears a success before the count changes.
    void AddPopVideoCountWatchAD(std::function<void(bool)> onPlayVideo);
    // Adds to the player's paint-pot uses; nothing without player data.
    static void AddPopVideoCount(int delta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string CurrentPicNameID() const;

    PaintController* m_PaintController = nullptr;
    engine::HandlerId m_helpGame = 0;
    engine::HandlerId m_helpAdHint = 0;
    engine::HandlerId m_popVideoClick = 0;
    engine::HandlerId m_popVideoAdClick = 0;
};

}  // namespace Tintwork
