/*
 * Keeps one table of named developer actions and shows it as a column of buttons in a window.
 * Registrars can fill the table before main, and each Add or successful Remove raises its
 * generation number. The window remembers the generation it built from and rebuilds its buttons on
 * show only when the number has moved on. A click on an entry button goes back to the table by
 * name, while the fixed buttons arrive through OnClickButton. Paint events, subscribed in OnInit
 * and dropped in OnDestroyWindow, show and hide the paint button.
 */
#include "ui/framework/Panel_Test.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/GameHelper.h"
#include "game/common/DataHelper.h"
#include "game/common/GameResponse.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork::UI::_Test {

namespace {

// The entries stay sorted by name without duplicates, which the binary search in Add relies on.
// The generation only counts changes; it says nothing of how many entries there are.
struct Registry {
    std::vector<TestEntry> entries;
    int generation = 0;
};

// The static is built on first use, so registrars in other source files can call Add during static
// initialisation whatever order those files start in.
Registry& R() {
    static Registry registry;
    return registry;
}

// Vertical gap between entry buttons.
constexpr float kEntryGap = 16;

}  // namespace

void TestEntries::Add(std::string name, std::function<void()> action) {
    Registry& r = R();
    // Raised for a replaced action as well as for a new entry, so a window built earlier rebuilds
    // on its next show either way.
    ++r.generation;
    // Finds the first entry whose name is not less than the new one: either the entry to replace
    // or the place to insert before. With "A" and "C" in the table, adding "B" lands on "C" and
    // goes in ahead of it.
    auto it = std::lower_bound(r.entries.begin(), r.entries.end(), name,
                               [](const TestEntry& e, const std::string& n) { return e.name < n; });
    if (it != r.entries.end() && it->name == name) {
        it->action = std::move(action);
        return;
    }
    r.entries.insert(it, TestEntry{std::move(name), std::move(action)});
}

bool TestEntries::Remove(std::string_view name) {
    Registry& r = R();
    const auto removed =
        std::erase_if(r.entries, [name](const TestEntry& e) { return e.name == name; });
    // An unknown name leaves the generation alone, so it causes no rebuild.
    if (removed > 0) {
        ++r.generation;
    }
    return removed > 0;
}

// This is the live table, not a copy: an Add or Remove during a loop over it can invalidate the
// loop's iterators.
const std::vector<TestEntry>& TestEntries::List() {
    return R().entries;
}

bool TestEntries::Run(std::string_view name) {
    for (const TestEntry& e : R().entries) {
        if (e.name != name) {
            continue;
        }
        // Copied: the action may add or remove entries.
        const std::function<void()> action = e.action;
        try {
            if (action) {
                action();
            }
        } catch (const std::exception& ex) {
            engine::Log::Error("Panel_Test: the entry \"" + std::string(name) +
                               "\" failed: " + ex.what());
        }
        // The loop must end here: the action may have changed the table, so neither e nor the
        // loop's iterators can be used again. The result means "found", so it is true even for an
        // entry with an empty or failed action.
        return true;
    }
    return false;
}

int TestEntries::Generation() {
    return R().generation;
}

// ---- the window ---------------------------------------------------------------------------

void Panel_Test::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Bottom;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::None;
    property.allowBecomeTopWindow = false;
}

void Panel_Test::OnInit() {
    auto find = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        // A missing child is logged and its pointer stays null, so the window still opens without
        // it.
        if (!t) {
            engine::Log::Error(std::string("Panel_Test: the template has no ") + path);
        }
        return t ? t->gameObject() : nullptr;
    };
    btn_PaintAll = find("Card/btn_PaintAll");
    btn_AddDays = find("Card/btn_AddDays");
    btn_ClearVykClientData = find("Card/btn_ClearVykClientData");
    if (engine::GameObject* content = find("Card/Entries/Viewport/Content")) {
        m_entryContent = content->GetComponent<engine::RectTransform>();
    }
    m_entryTemplate = find("Card/Entries/Viewport/Content/EntryItem");
    if (m_entryTemplate) {
        // The template sits in the same content as its copies, so it is hidden here and
        // BuildEntries activates each copy.
        m_entryTemplate->SetActive(false);
    }
    for (engine::GameObject* go : {btn_PaintAll, btn_ClearVykClientData}) {
        if (go) {
            go->SetActive(false);
        }
    }
    GameResponse::Paint::onPaintInitFinish.AddWeak(this, &Panel_Test::OnPaintInitFinish);
    GameResponse::Paint::onFinishAllPaint.AddWeak(this, &Panel_Test::OnFinishAllPaint);
    GameResponse::Paint::onExitPaint.AddWeak(this, &Panel_Test::OnExitPaint);
    // Has to follow the lookups above, which supply the content and the template. It also records
    // the generation, so the first show does not build the same list twice.
    BuildEntries();
}

void Panel_Test::OnDestroyWindow() {
    GameResponse::Paint::onPaintInitFinish.Remove(this, &Panel_Test::OnPaintInitFinish);
    GameResponse::Paint::onFinishAllPaint.Remove(this, &Panel_Test::OnFinishAllPaint);
    GameResponse::Paint::onExitPaint.Remove(this, &Panel_Test::OnExitPaint);
}

void Panel_Test::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    if (m_builtGeneration != TestEntries::Generation()) {
        BuildEntries();
    }
}

void Panel_Test::OnPaintInitFinish(PaintInitFinishArgs&) {
    if (btn_PaintAll) {
        btn_PaintAll->SetActive(true);
    }
}

void Panel_Test::OnFinishAllPaint(FinishAllPaintArgs&) {
    if (btn_PaintAll) {
        btn_PaintAll->SetActive(false);
    }
}

void Panel_Test::OnExitPaint(ExitPaintArgs&) {
    if (btn_PaintAll) {
        btn_PaintAll->SetActive(false);
    }
}

void Panel_Test::OnClickButton(engine::GameObject* go) {
    // Null is turned away first because a button missing from the template is null too and would
    // match a comparison below.
    if (go == nullptr) {
        return;
    }
    if (go == btn_PaintAll) {
        GameHelper::AutoPaintAll();
    } else if (go == btn_AddDays) {
        GameHelper::AddActiveDay(1);
    } else if (go == btn_ClearVykClientData) {
        DataHelper::TestCmd_DelAllVykClientKey();
    }
}

// Replaces the old buttons with one copy of the template per entry. The generation is stored
// before the template check, so a window without a template does not try again on each show, only
// after the table changes.
void Panel_Test::BuildEntries() {
    m_builtGeneration = TestEntries::Generation();
    for (engine::Button* b : m_entryButtons) {
        engine::Destroy(b->gameObject());
    }
    m_entryButtons.clear();
    if (!m_entryContent || !m_entryTemplate) {
        return;
    }
    auto* templateRect = m_entryTemplate->GetComponent<engine::RectTransform>();
    // The drawn height: templates may scale a button down from the design size.
    const float step =
        (templateRect ? templateRect->sizeDelta().y * templateRect->localScale().y : 0) + kEntryGap;
    float y = templateRect ? templateRect->anchoredPosition().y : 0;
    for (const TestEntry& entry : TestEntries::List()) {
        engine::GameObject* copy = engine::Instantiate(m_entryTemplate);
        copy->SetName(entry.name);
        copy->transform()->SetParent(m_entryContent, false);
        copy->SetActive(true);
        if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition({templateRect->anchoredPosition().x, y});
        }
        if (engine::Transform* label = copy->transform()->Find("Label")) {
            if (auto* text = label->gameObject()->GetComponent<engine::UIText>()) {
                text->SetText(entry.name);
            }
        }
        auto* button = copy->GetComponent<engine::Button>();
        // The copies share one template, so a missing Button would be missing from each of them:
        // one error is logged and the loop ends.
        if (!button) {
            engine::Log::Error("Panel_Test: the entry template has no Button");
            engine::Destroy(copy);
            break;
        }
        // Wired here rather than through OnClickButton: entries come and go after start-up.
        const std::string name = entry.name;
        // The handler holds a copy of the name, not a reference into the table. Run looks the name
        // up at the click, so a replaced action takes effect at once and a removed entry does
        // nothing.
        button->onClick().AddWeak(this, [this, name] {
            if (!IsLock()) {
                TestEntries::Run(name);
            }
        });
        m_entryButtons.push_back(button);
        y -= step;
    }
    // y has run one step past the last button and is negative, so -y is the height, with a gap
    // left at the bottom.
    m_entryContent->SetSizeDelta({m_entryContent->sizeDelta().x, -y});
}

HUEBERRY_UI_WINDOW(Panel_Test);

}  // namespace Tintwork::UI::_Test
