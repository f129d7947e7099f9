#pragma once
// Panel_Test: the developer test window, on the Bottom layer (never the top window). No code of
// the game opens it by its class; a developer's window opener does.
//
// Three fixed buttons under "Card": "btn_PaintAll" (paints the whole picture; shown only between a
// painting becoming ready and its completion or exit), "btn_AddDays" (one more active day) and
// "btn_ClearVykClientData" (kept hidden). Below them, one button per developer entry: entries
// are added where the windows they open live, so this window needs to know none of them:
//
//   // Panel_Activity_Christmas.cpp
//   HUEBERRY_TEST_ENTRY("Seasonal event", [] {
//       if (auto* ui = Game::UI::UIManager::Instance()) ui->ShowWindow<Panel_Activity_Christmas>();
//   });
//
// The entry list is sorted by name (registration order across files is not fixed). The
// buttons are copies of the template child "Card/Entries/Viewport/Content/EntryItem" (a Button with
// a "Label" text), laid out top to bottom; the list is built again on show when entries were
// added or removed since.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/BaseWindow.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Tintwork {
struct PaintInitFinishArgs;
struct FinishAllPaintArgs;
struct ExitPaintArgs;
}  // namespace Tintwork

namespace Tintwork::UI::_Test {

struct TestEntry {
    std::string name;
    std::function<void()> action;
};

// The developer entries, by name. Main thread only (registrars run before main).
class TestEntries {
public:
    // Adds an entry, or replaces the action of the entry of that name.
    static void Add(std::string name, std::function<void()> action);
    static bool Remove(std::string_view name);
    // Sorted by name.
    static const std::vector<TestEntry>& List();
    // Runs the entry's action (a throwing action is logged); false for an unknown name.
    static bool Run(std::string_view name);
    // Changes with every Add and Remove.
    static int Generation();
};

struct TestEntryRegistrar {
    TestEntryRegistrar(std::string name, std::function<void()> action) {
        TestEntries::Add(std::move(name), std::move(action));
    }
};

class Panel_Test : public Game::UI::BaseWindow {
public:
    // The entry buttons shown now, top to bottom.
    const std::vector<engine::Button*>& entryButtons() const { return m_entryButtons; }

protected:
    void OnInitProperty(Game::UI::UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) override;
    void OnClickButton(engine::GameObject* go) override;
    void OnDestroyWindow() override;

private:
    void OnPaintInitFinish(PaintInitFinishArgs& args);
    void OnFinishAllPaint(FinishAllPaintArgs& args);
    void OnExitPaint(ExitPaintArgs& args);
    void BuildEntries();

    engine::GameObject* btn_PaintAll = nullptr;
    engine::GameObject* btn_AddDays = nullptr;
    engine::GameObject* btn_ClearVykClientData = nullptr;
    engine::RectTransform* m_entryContent = nullptr;
    engine::GameObject* m_entryTemplate = nullptr;
    std::vector<engine::Button*> m_entryButtons;
    int m_builtGeneration = -1;
};

}  // namespace Tintwork::UI::_Test

#define HUEBERRY_TEST_ENTRY_CAT2(a, b) a##b
#define HUEBERRY_TEST_ENTRY_CAT(a, b) HUEBERRY_TEST_ENTRY_CAT2(a, b)
// Adds a developer entry (name, action) to the test window from any source file.
#define HUEBERRY_TEST_ENTRY(name, ...)                                                           \
    static const ::Tintwork::UI::_Test::TestEntryRegistrar HUEBERRY_TEST_ENTRY_CAT(s_testEntry_, \
                                                                                   __LINE__) {   \
        name, __VA_ARGS__                                                                        \
    }
