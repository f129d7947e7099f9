#pragma once
// The three-tab bottom menu of the earlier home screen (gallery, daily, mine) whose tab images
// animate open and closed. A tab tap tells the event hub which page to show and plays the
// closing clip of the open tab and the opening clip of the tapped one; tapping the open tab
// again does nothing. The open tab is remembered by its tag ("图库2", "每日2", "我的2").
//
// A scene component; the current home window carries none. Children found by name under its
// object: the buttons "galleyBtn", "dailyBtn", "mineBtn", each holding its image ("galley1",
// "dailyImg", "mine"). Each image gets an animator with the clips "OpenGallery",
// "CloseGallery", "OpenDaily", "CloseDaily", "OpenMine", "CloseMine", and the gallery and mine
// images also "closedGallery" and "openedMine" (played when the gallery page reports itself
// shown while the mine tab is open).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animation;
}

namespace Tintwork::UI {

class Panel_menue : public engine::Component {
public:
    static constexpr const char* kGalleryTag = "图库2";
    static constexpr const char* kDailyTag = "每日2";
    static constexpr const char* kMineTag = "我的2";
    static constexpr float kClipTime = 0.2f;
    enum class Tab { Gallery = 0, Daily = 1, Mine = 2 };

    const std::string& openTab() const { return temp; }
    // The clip the tab image's animator plays now; empty when none plays.
    std::string playingClip(Tab tab) const;

    void OnGalleyBtn();
    void OnDailyBtn();
    void OnMineBtn();

    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Open(Tab tab);
    engine::Animation* Animator(Tab tab) const;
    void Play(Tab tab, const std::string& clip);

    std::string temp;
    engine::WeakRef<engine::Animation> m_animators[3];
    engine::HandlerId m_galleryShowHook = 0;
};

}  // namespace Tintwork::UI
