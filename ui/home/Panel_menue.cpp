/*
 * Drives a three-tab bottom menu whose images grow and change colour as tabs open and close. Start
 * builds the clips, hooks the buttons and opens the gallery tab. Every tap goes through Open,
 * which plays the closing clip of the current tab, raises the menu event, plays the opening clip
 * and then records the new tag in temp. That tag also decides whether a gallery-shown report has
 * to restore the look of the mine tab.
 */
#include "ui/home/Panel_menue.h"

#include <memory>

#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "game/common/UIResponse.h"
#include "ui/framework/UILook.h"

namespace Tintwork::UI {

using engine::AnimationClip;
using engine::GameObject;
using engine::PrefabLoader;

namespace {

struct TabParts {
    const char* button;
    const char* image;
    const char* tag;
    const char* name;  // in the clip names
    int munueIndex;
};
// The order must match Panel_menue::Tab, since its values index this table. The name column
// completes the clip names, so "Gallery" has to agree with the literal "OpenGallery" played in
// Start.
constexpr TabParts kTabs[] = {
    {"galleyBtn", "galleyBtn/galley1", Panel_menue::kGalleryTag, "Gallery", 0},
    {"dailyBtn", "dailyBtn/dailyImg", Panel_menue::kDailyTag, "Daily", 1},
    {"mineBtn", "mineBtn/mine", Panel_menue::kMineTag, "Mine", 2}};

const TabParts& Parts(Panel_menue::Tab tab) {
    return kTabs[static_cast<int>(tab)];
}

// An opening clip grows the image and turns it to the accent colour; a closing clip returns
// it to its resting size and the muted colour.
std::shared_ptr<AnimationClip> TabClip(const std::string& name, bool open) {
    const engine::Color rest = Game::UI::UILook::GetColor("text-muted");
    const engine::Color on = Game::UI::UILook::GetColor("primary");
    const engine::Color from = open ? rest : on;
    const engine::Color to = open ? on : rest;
    const float s0 = open ? 1.0f : 1.15f;
    const float s1 = open ? 1.15f : 1.0f;
    const float t = Panel_menue::kClipTime;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    using P = AnimationClip::Property;
    clip->AddCurve("", P::ScaleX, {{0, s0}, {t, s1}});
    clip->AddCurve("", P::ScaleY, {{0, s0}, {t, s1}});
    clip->AddCurve("", P::ColorR, {{0, from.r}, {t, to.r}});
    clip->AddCurve("", P::ColorG, {{0, from.g}, {t, to.g}});
    clip->AddCurve("", P::ColorB, {{0, from.b}, {t, to.b}});
    return clip;
}

}  // namespace

void Panel_menue::Start() {
    temp = kGalleryTag;
    for (int i = 0; i < 3; ++i) {
        const auto tab = static_cast<Tab>(i);
        const TabParts& parts = Parts(tab);
        if (GameObject* b = PrefabLoader::FindChild(gameObject(), parts.button)) {
            if (auto* button = b->GetComponent<engine::Button>()) {
                button->onClick().AddWeak(this, [this, tab] { Open(tab); });
            }
        }
        GameObject* image = PrefabLoader::FindChild(gameObject(), parts.image);
        // A tab without an image keeps an empty animator reference. Its button still works, and
        // Play skips the animation.
        if (image == nullptr) {
            continue;
        }
        auto* animator = image->GetOrAddComponent<engine::Animation>();
        // Clips run just when Play asks for them; otherwise adding them could set a tab moving
        // that is not open.
        animator->playAutomatically = false;
        animator->AddClip(TabClip(std::string("Open") + parts.name, true));
        animator->AddClip(TabClip(std::string("Close") + parts.name, false));
        m_animators[i] = animator;
    }
    // These clips have the same curves as "CloseGallery" and "OpenMine" but names of their own, so
    // playingClip can tell a restored look from a tap.
    if (engine::Animation* gallery = Animator(Tab::Gallery)) {
        gallery->AddClip(TabClip("closedGallery", false));
        gallery->Play("OpenGallery");
    }
    if (engine::Animation* mine = Animator(Tab::Mine)) {
        mine->AddClip(TabClip("openedMine", true));
    }
    m_galleryShowHook = UIResponse::onGalleryShow.AddWeak(this, [this] {
        // The gallery page can report itself shown while mine is the open tab. The mine image is
        // then shown open and the gallery image closed, and temp stays as it is.
        if (temp == kMineTag) {
            Play(Tab::Mine, "openedMine");
            Play(Tab::Gallery, "closedGallery");
        }
    });
}

void Panel_menue::OnDestroy() {
    UIResponse::onGalleryShow.Remove(m_galleryShowHook);
}

engine::Animation* Panel_menue::Animator(Tab tab) const {
    return m_animators[static_cast<int>(tab)].Get();
}

void Panel_menue::Play(Tab tab, const std::string& clip) {
    if (engine::Animation* animator = Animator(tab)) {
        animator->Play(clip);
    }
}

std::string Panel_menue::playingClip(Tab tab) const {
    engine::Animation* animator = Animator(tab);
    // The current clip is read just while something plays, so an idle animator yields an empty
    // name.
    return animator != nullptr && animator->isPlaying() ? animator->currentClip()->name
                                                        : std::string();
}

void Panel_menue::OnGalleyBtn() {
    Open(Tab::Gallery);
}

void Panel_menue::OnDailyBtn() {
    Open(Tab::Daily);
}

void Panel_menue::OnMineBtn() {
    Open(Tab::Mine);
}

void Panel_menue::Open(Tab tab) {
    // Taps are accepted only while isPlayTween is -1; at any other value they are dropped, not
    // queued.
    if (UIResponse::isPlayTween != -1) {
        return;
    }
    const TabParts& parts = Parts(tab);
    if (temp == parts.tag) {
        return;
    }
    // The tab to close is the one this menu has open: the hub's last menu index is written by
    // no one, so closing by it would leave the open tab looking open.
    for (int i = 0; i < 3; ++i) {
        // Going from mine to daily plays "CloseMine", raises index 1, then plays "OpenDaily".
        if (temp == kTabs[i].tag) {
            Play(static_cast<Tab>(i), std::string("Close") + kTabs[i].name);
        }
    }
    if (UIResponse::onClickBottomMenue.Count() > 0) {
        ClickBottomMenueArgs args;
        args.munueIndex = parts.munueIndex;
        UIResponse::onClickBottomMenue.Raise(args);
    }
    Play(tab, std::string("Open") + parts.name);
    // Set last, so handlers of the event above still see the previous tab in openTab().
    temp = parts.tag;
}

// The copy gets no state from this object; its own Start finds its buttons and opens the gallery
// tab.
engine::Component* Panel_menue::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<Panel_menue>();
}

}  // namespace Tintwork::UI
