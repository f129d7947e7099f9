/*
 * Connects the list components to the template system: Register gives ComponentRegistry a name and
 * a function for each, and that function copies JSON properties onto the component. The scrolling
 * views share ApplyScrollView and the controllers ApplyControllerCommon. Optional values use the
 * component's present value as fallback, so a missing key changes nothing. Padding, object
 * references and movementType of the wrong form throw std::runtime_error.
 */
#include "ui/framework/ListViewTemplates.h"

#include <stdexcept>
#include <string>

#include "engine/templates/ComponentRegistry.h"
#include "ui/framework/CircleView.h"
#include "ui/framework/GridView.h"
#include "ui/framework/PageView.h"
#include "ui/framework/ScrollView.h"

namespace Game::UI {

namespace {

using engine::ComponentRegistry;
using engine::TemplateContext;
using engine::TemplateJson;
using nlohmann::json;

// Takes exactly four numbers and no shorter form: [10, 20, 5, 0] is left 10, right 20, top 5,
// bottom 0.
engine::RectOffset Padding(const json& p, engine::RectOffset fallback) {
    if (!p.contains("padding")) {
        return fallback;
    }
    const json& v = p["padding"];
    if (!v.is_array() || v.size() != 4) {
        throw std::runtime_error("padding must be [left, right, top, bottom]");
    }
    return {TemplateJson::ToFloat(v[0]), TemplateJson::ToFloat(v[1]), TemplateJson::ToFloat(v[2]),
            TemplateJson::ToFloat(v[3])};
}

// A reference that yields no object gives null, which the callers pass on to SetContent or
// SetViewport. An object that exists but has another kind of transform throws, with the key in the
// message.
engine::RectTransform* Rect(const json& p, const char* key, const TemplateContext& ctx) {
    engine::GameObject* go = ctx.Ref<engine::GameObject>(p, key);
    if (go == nullptr) {
        return nullptr;
    }
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    if (rt == nullptr) {
        throw std::runtime_error(std::string(key) + " must name an object with a RectTransform");
    }
    return rt;
}

void ApplyScrollView(ScrollView& v, const json& p, const TemplateContext& ctx) {
    if (p.contains("content")) {
        v.SetContent(Rect(p, "content", ctx));
    }
    if (p.contains("viewport")) {
        v.SetViewport(Rect(p, "viewport", ctx));
    }
    v.SetHorizontal(TemplateJson::Bool(p, "horizontal", v.horizontal()));
    v.SetVertical(TemplateJson::Bool(p, "vertical", v.vertical()));
    v.SetInertia(TemplateJson::Bool(p, "inertia", v.inertia()));
    if (p.contains("movementType")) {
        // A value that is not a string becomes an empty one, matches no name and ends in the same
        // throw as a misspelt name. The comparison is case-sensitive.
        const std::string m =
            p["movementType"].is_string() ? p["movementType"].get<std::string>() : std::string();
        if (m == "Elastic") {
            v.SetMovementType(engine::ScrollRect::MovementType::Elastic);
        } else if (m == "Clamped") {
            v.SetMovementType(engine::ScrollRect::MovementType::Clamped);
        } else if (m == "Unrestricted") {
            v.SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        } else {
            throw std::runtime_error("movementType must be Elastic, Clamped or Unrestricted");
        }
    }
    v.SetPadding(Padding(p, v.padding()));
    if (p.contains("space")) {
        v.SetSpace(TemplateJson::ToVector2(p["space"]));
    }
}

// A template because the controllers share field names. Only fields are written here; for the
// grid, GridViewController::__SetConfig carries them over later. It writes every one, named in the
// template or not, so a controller without a padding key still replaces the padding given to the
// GridView itself.
template <class C>
void ApplyControllerCommon(C& c, const json& p) {
    c.padding = Padding(p, c.padding);
    if (p.contains("space")) {
        c.space = TemplateJson::ToVector2(p["space"]);
    }
    c.dragX = TemplateJson::Float(p, "dragX", c.dragX);
    c.dragY = TemplateJson::Float(p, "dragY", c.dragY);
    c.TransmitScrollEvent = TemplateJson::Bool(p, "TransmitScrollEvent", c.TransmitScrollEvent);
    c.TransmitTouchEvent = TemplateJson::Bool(p, "TransmitTouchEvent", c.TransmitTouchEvent);
}

// For components without template properties: the name can be used, and whatever keys stand beside
// it are ignored.
template <class T>
void RegisterPlain(const char* name) {
    ComponentRegistry::Register<T>(name, [](T&, const json&, const TemplateContext&) {});
}

}  // namespace

void ListViewTemplates::Register() {
    ComponentRegistry::Register<ScrollView>(
        "ScrollView", [](ScrollView& v, const json& p, const TemplateContext& ctx) {
            ApplyScrollView(v, p, ctx);
        });
    ComponentRegistry::Register<CircleView>(
        "CircleView", [](CircleView& v, const json& p, const TemplateContext& ctx) {
            ApplyScrollView(v, p, ctx);
        });
    ComponentRegistry::Register<GridView>(
        "GridView", [](GridView& v, const json& p, const TemplateContext& ctx) {
            // The order matters: SetCellSize recounts rows and columns at once, so the viewport,
            // axes, padding and space must be in place, and isAutoCalculateGridCount too, since it
            // decides whether that recount happens.
            ApplyScrollView(v, p, ctx);
            v.isAutoCalculateGridCount =
                TemplateJson::Bool(p, "isAutoCalculateGridCount", v.isAutoCalculateGridCount);
            v.isAutoRefreshGridItem =
                TemplateJson::Bool(p, "isAutoRefreshGridItem", v.isAutoRefreshGridItem);
            if (p.contains("cellSize")) {
                v.SetCellSize(TemplateJson::ToVector2(p["cellSize"]));
            }
        });
    ComponentRegistry::Register<PageView>(
        "PageView", [](PageView& v, const json& p, const TemplateContext& ctx) {
            // PageView does not go through ApplyScrollView: it reads only content, viewport and
            // the two axis flags, which are plain fields here. Keys such as padding, space,
            // inertia or movementType have no effect on it.
            if (p.contains("content")) {
                v.SetContent(Rect(p, "content", ctx));
            }
            if (p.contains("viewport")) {
                v.SetViewport(Rect(p, "viewport", ctx));
            }
            v.horizontal = TemplateJson::Bool(p, "horizontal", v.horizontal);
            v.vertical = TemplateJson::Bool(p, "vertical", v.vertical);
        });
    RegisterPlain<ScrollViewItem>("ScrollViewItem");
    RegisterPlain<GridViewItem>("GridViewItem");
    RegisterPlain<CircleViewItem>("CircleViewItem");
    RegisterPlain<PageViewItem>("PageViewItem");
    ComponentRegistry::Register<ScrollViewController>(
        "ScrollViewController", [](ScrollViewController& c, const json& p, const TemplateContext&) {
            ApplyControllerCommon(c, p);
        });
    ComponentRegistry::Register<CircleViewController>(
        "CircleViewController", [](CircleViewController& c, const json& p, const TemplateContext&) {
            ApplyControllerCommon(c, p);
        });
    // Besides the common fields the grid controller has two flags of its own. They bear the same
    // names as those on GridView, and the controller's values win once __SetConfig runs.
    ComponentRegistry::Register<GridViewController>(
        "GridViewController", [](GridViewController& c, const json& p, const TemplateContext&) {
            ApplyControllerCommon(c, p);
            c.isAutoCalculateGridCount =
                TemplateJson::Bool(p, "isAutoCalculateGridCount", c.isAutoCalculateGridCount);
            c.isAutoRefreshGridItem =
                TemplateJson::Bool(p, "isAutoRefreshGridItem", c.isAutoRefreshGridItem);
        });
}

}  // namespace Game::UI
