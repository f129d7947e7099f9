/*
 * Tells the component registry how to build the painting screen's components from template JSON.
 * Register is the one entry point. ScrollRect and ParticleSystem get hand-written functions that
 * read each key and leave a setting alone when its key is absent, while the screen's own types
 * bring a table from Fields(). CheckAd and TurnGray share one helper, as both have just a button
 * to fill in.
 */
#include "ui/paint/PaintScreenTemplates.h"

#include <stdexcept>
#include <string>

#include "engine/templates/ComponentFields.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "ui/home/ChristmasActivityBanner.h"
#include "ui/paint/GameScrollViewItem.h"
#include "ui/paint/PanelGame.h"
#include "ui/paint/PopVideoController.h"
#include "ui/paint/PopVideoController_New.h"
#include "ui/paint/UIDesignSpace.h"

namespace Game::UI {

namespace {

using engine::ComponentRegistry;
using engine::TemplateContext;
using engine::TemplateJson;
using nlohmann::json;

// An array of exactly two is read as minimum and maximum, so [1, 2.5] gives 1 and 2.5. Anything
// else, a list of one or three included, goes whole to ToFloat.
engine::MinMax Range(const json& v) {
    if (v.is_array() && v.size() == 2) {
        return {TemplateJson::ToFloat(v[0]), TemplateJson::ToFloat(v[1])};
    }
    return {TemplateJson::ToFloat(v)};
}

void ApplyScrollRect(engine::ScrollRect& s, const json& p, const TemplateContext& ctx) {
    // The component's present value is passed as the fallback, so a key the template omits changes
    // nothing.
    s.SetHorizontal(TemplateJson::Bool(p, "horizontal", s.horizontal()));
    s.SetVertical(TemplateJson::Bool(p, "vertical", s.vertical()));
    s.SetInertia(TemplateJson::Bool(p, "inertia", s.inertia()));
    if (p.contains("movementType")) {
        // A value that is not a string becomes an empty string, matches none of the names and ends
        // in the same exception as a misspelt one. The comparison is case-sensitive, so "clamped"
        // throws too.
        const std::string m =
            p["movementType"].is_string() ? p["movementType"].get<std::string>() : std::string();
        if (m == "Unrestricted") {
            s.SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        } else if (m == "Elastic") {
            s.SetMovementType(engine::ScrollRect::MovementType::Elastic);
        } else if (m == "Clamped") {
            s.SetMovementType(engine::ScrollRect::MovementType::Clamped);
        } else {
            throw std::runtime_error("movementType must be Unrestricted, Elastic or Clamped");
        }
    }
    if (auto* content = ctx.Ref<engine::RectTransform>(p, "content")) {
        s.SetContent(content);
    }
    if (auto* viewport = ctx.Ref<engine::RectTransform>(p, "viewport")) {
        s.SetViewport(viewport);
    }
}

void ApplyParticles(engine::ParticleSystem& ps, const json& p, const TemplateContext&) {
    // Writes straight into the field through the reference, and does so just when the key is
    // present.
    auto number = [&p](const char* key, float& out) {
        if (p.contains(key)) {
            out = TemplateJson::ToFloat(p[key]);
        }
    };
    number("duration", ps.duration);
    number("gravity", ps.gravity);
    number("shapeRadius", ps.shapeRadius);
    number("shapeAngle", ps.shapeAngle);
    number("rateOverTime", ps.rateOverTime);
    if (p.contains("startLifetime")) {
        ps.startLifetime = Range(p["startLifetime"]);
    }
    if (p.contains("startSpeed")) {
        ps.startSpeed = Range(p["startSpeed"]);
    }
    if (p.contains("startSize")) {
        ps.startSize = Range(p["startSize"]);
    }
    if (p.contains("burst")) {
        // The integer test comes first because get<int> would throw its own error on a string and
        // cut 2.5 down to 2. A count of 0 passes; -1 does not.
        if (!p["burst"].is_number_integer() || p["burst"].get<int>() < 0) {
            throw std::runtime_error("burst must be a count");
        }
        // Replaces the whole list with one burst at time 0, so bursts the component had before are
        // dropped.
        ps.bursts = {{0, p["burst"].get<int>()}};
    }
    if (p.contains("sizeAtEnd")) {
        // Giving sizeAtEnd also turns the size change on; there is no separate key for the switch.
        ps.sizeOverLifetimeEnabled = true;
        ps.sizeAtEnd = TemplateJson::ToFloat(p["sizeAtEnd"]);
    }
    ps.looping = TemplateJson::Bool(p, "looping", ps.looping);
    ps.playOnAwake = TemplateJson::Bool(p, "playOnAwake", ps.playOnAwake);
    if (p.contains("sortingOrder")) {
        // The cast drops the fraction towards zero, so 2.9 becomes 2.
        ps.SetSortingOrder(static_cast<int>(TemplateJson::ToFloat(p["sortingOrder"])));
    }
}

// A component whose one setting is its button "_btn" ({"ref": id}).
template <class T>
void RegisterButtonWatcher(const char* name) {
    ComponentRegistry::Register<T>(name, [](T& t, const json& p, const TemplateContext& ctx) {
        if (auto* button = ctx.Ref<engine::Button>(p, "_btn")) {
            t._btn = engine::WeakRef<engine::Button>(button);
        }
    });
    ComponentRegistry::AddReference<T>(
        name, "_btn", [](const T& t) -> engine::Object* { return t._btn.Get(); },
        [](T& t, engine::Object* o) {
            // The cast gives null for an object that is not a Button, which leaves _btn empty
            // instead of pointing at the wrong type.
            t._btn = engine::WeakRef<engine::Button>(dynamic_cast<engine::Button*>(o));
        });
}

}  // namespace

// A name has to be registered before a template that uses it is loaded. PanelGame.cpp sees to this
// by calling here from a static initialiser.
void PaintScreenTemplates::Register() {
    ComponentRegistry::Register<engine::ScrollRect>("ScrollRect", ApplyScrollRect);
    ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem", ApplyParticles);
    GameScrollViewItem::Fields().Register("GameScrollViewItem");
    UIDesignSpace::Fields().Register("UIDesignSpace");
    PanelGame::Fields().Register("PanelGame");
    PopVideoController_New::Fields().Register("PopVideoController_New");
    PopVideoController::Fields().Register("PopVideoController");
    // The painting screen carries the strip of collected seasonal items.
    Tintwork::UI::ChristmasActivityBanner::RegisterTemplate();
    RegisterButtonWatcher<CheckAd>("CheckAd");
    RegisterButtonWatcher<TurnGray>("TurnGray");
}

}  // namespace Game::UI
