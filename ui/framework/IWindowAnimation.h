#pragma once
// IWindowAnimation: a window's own enter and exit movement, which UIManager waits for.
//
//   class Panel_Setting : public BaseWindow, public IWindowAnimation {
//       void EnterAnimation(const UIWindowContextDataPtr& showData,
//                           std::function<void()> onComplete) override { ...tween..., then
//                           onComplete(); }
//   };
//
// The manager calls EnterAnimation after OnShow (window active, shown, locked, already in the
// shown set) and ExitAnimation after OnBeforeHide (window locked, out of the shown set), but
// only for shows and hides asked with animation. Each must call onComplete exactly once when
// its movement ends; until then the window stays locked (it ignores taps and cannot be shown
// or hidden again). onComplete does nothing once the window has been destroyed, so a tween
// killed with its window may leave it uncalled.

#include <functional>

#include "ui/framework/UIWindowContextData.h"

namespace Game::UI {

class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;
    virtual void EnterAnimation(const UIWindowContextDataPtr& showData,
                                std::function<void()> onComplete) = 0;
    virtual void ExitAnimation(const UIWindowContextDataPtr& hideData,
                               std::function<void()> onComplete) = 0;
};

}  // namespace Game::UI
