#pragma once
// What the completion screen and the picture detail popup share: both show one picture in a
// frame that flies in from where the picture was, grows to the window's width less a side
// margin, plays the picture's replay inside it and flies back; both lay out an interface-theme
// description under the picture and hold the same tap cool-downs.
//
// The windows' measures are given at the design width of 1080 units; the frame's margins and
// offsets scale with the canvas's width, so the picture keeps its share of the screen whatever
// size the root canvas has.
//
// The services other parts of the game provide (video export, the tutorial, the confirmation
// box, the way home) are reached through ShowcaseServices; each answers as a run without that
// part would until it is connected, and none ever leaves a window waiting.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/common/HubEnums.h"
#include "paint/replay/PaintPlaybackController.h"
#include "ui/framework/UIClickInterval.h"

namespace engine {
class Graphic;
class UIRawImage;
class UIText;
}  // namespace engine

namespace Tintwork {

struct ShowcaseServices {
    // The video export can build videos on this device (the share-video button is shown).
    std::function<bool()> canCreateVideo;
    // Exports the picture's replay as a video and shares it; onFinish(success) once, always.
    std::function<void(const std::string& picName, engine::UIRawImage* image,
                       PaintPlaybackType type, std::function<void(bool)> onFinish)>
        shareReplayVideo;
    // The tutorial's finish step: true once, when the step is due (it is then marked done).
    std::function<bool()> checkAndSetFinishPaint;
    // Shows the finish step (no target, at the origin, no action) and sends its guide event.
    std::function<void(const std::string& picName)> showFinishPaintGuide;
    // Every button tap of the completion screen, for the tutorial.
    std::function<void(engine::GameObject* button)> onGuideUIClick;
    // The confirmation box: text, the confirm action, closed by either button. forDelete: the
    // box is reshaped for the delete question and destroyed after it.
    std::function<void(const std::string& text, std::function<void()> onOk, bool forDelete)>
        confirm;
    // Returns the player to the window the picture was opened from.
    std::function<void()> backToWindow;
    // Hides the seasonal event window at once; hides the home window (animated).
    std::function<void()> hideSeasonalEventWindow;
    std::function<void()> hideHomeWindow;
    // Opens the theme tip popup with its text and theme name.
    std::function<void(const std::string& text, const std::string& themeName)> showThemeTip;

    // The services in use: the connected ones, each missing one with its stand-in. A copy, so
    // a service may be replaced while one of them runs.
    static ShowcaseServices Current();
    static void Set(ShowcaseServices services);
    // The stand-ins: videos can be built (the bridge's answer), a video share fails at once with
    // a log line, no tutorial step is due, no confirmation box is shown (so nothing is
    // confirmed), and the other calls only log.
    static ShowcaseServices StandIns();
};

class PictureShowcase {
public:
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kCoolDown = 2.0f;  // seconds between accepted taps of a work button

    // The component of the template element at the path under the window's root; none, with
    // an error line naming the window, when the template lacks it.
    template <class T>
    static T* Find(engine::GameObject* root, std::string_view path, std::string_view window) {
        engine::GameObject* go = engine::PrefabLoader::FindChild(root, path);
        if (go == nullptr) {
            engine::Log::Error(std::string(window) + ": the template has no " + std::string(path));
            return nullptr;
        }
        return go->GetComponent<T>();
    }

    // The player's text for a localisation key; the key itself without a language table.
    static std::string Localized(const std::string& key);

    // Units of the canvas per design unit.
    static float DesignScale(float canvasWidth);
    // The frame's side margin in design units: 243 on screens wider than 0.65 of their height
    // (tablets), else 90.
    static float ItemPadding(float screenWidth, float screenHeight);

    // Places the frame over the picture whose corners (interface world positions) are given:
    // its local position and size in its parent's space cover the corners exactly.
    static void CoverCorners(engine::RectTransform* frame, engine::Vector3 bottomLeft,
                             engine::Vector3 topLeft, engine::Vector3 bottomRight);

    // Places the active ones of a row of buttons side by side, `spacing` apart (canvas units),
    // centred on x = 0 of their parent; hidden buttons leave no gap.
    static void ArrangeRow(const std::vector<engine::GameObject*>& buttons, float spacing);

    // Tweens the frame, the bar and the graphics move with.
    static engine::TweenPtr SizeTo(engine::RectTransform* rt, engine::Vector2 size, float duration);
    static engine::TweenPtr AnchoredYTo(engine::RectTransform* rt, float y, float duration);
    static engine::TweenPtr AlphaTo(engine::Graphic* graphic, float alpha, float duration);
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    static void SetAnchoredY(engine::RectTransform* rt, float y);

    // The interface-theme description under the picture: shown with its text when the picture
    // belongs to a theme with a finish description (picture root scaled to 0.8 and lifted by
    // 280, the title, when given, by 160, in design units), else hidden and the template's
    // layout restored. True when shown.
    struct ThemeLayout {
        engine::GameObject* holder = nullptr;   // uiTheamDes
        engine::GameObject* element = nullptr;  // the description element in use
        engine::UIText* elementText = nullptr;  // its text
        engine::RectTransform* picRoot = nullptr;
        engine::Vector2 picRootOrigin;
        engine::RectTransform* title = nullptr;  // none: the title stays
        engine::Vector2 titleOrigin;
        float designScale = 1.0f;
    };
    static bool ShowThemeDescription(const std::string& picName, const ThemeLayout& layout);
    // The tap on a description element: the theme tip with the picture's enter text.
    static void OnThemeDescriptionClick(const std::string& picName);
};

// The two share buttons of a window share one cool-down; save and replay have one each.
struct ShowcaseCoolDowns {
    Game::UI::UIClickInterval save{PictureShowcase::kCoolDown};
    Game::UI::UIClickInterval record{PictureShowcase::kCoolDown};
    Game::UI::UIClickInterval share{PictureShowcase::kCoolDown};
};

}  // namespace Tintwork
