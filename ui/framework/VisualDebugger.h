#pragma once
// VisualDebugger: the developer overlay drawn with the immediate-mode debug GUI
// (engine/debug/DebugGui.h, installed by whoever adds the overlay): a frame-rate button that
// opens into a detail window with a log console and pages of memory, system, screen, quality
// and app facts. No code of the game creates it; a scene (or the developer test window) may.
//
// The GUI is laid out at a 720 x 1280 design resolution and scaled uniformly to fit the
// screen, centred on the axis with room to spare; the GUI transform in use before is put back
// after drawing. While enabled it hears the engine's log-message event (delivered on the main
// thread) and keeps each line with its local time "HH:mm:ss" and its kind.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "runtime/SceneSingleton.h"

namespace Game {

class VisualDebugger : public SceneSingleton<VisualDebugger> {
public:
    enum class DetailWindowType {
        Console = 0,
        Memory = 1,
        System = 2,
        Screen = 3,
        Quality = 4,
        Environment = 5
    };

    struct LogData {
        std::string time;
        std::string type;
        std::string message;
        std::string stackTrace;
    };

    // The GUI transform from the design resolution to the screen.
    struct GUIResizingTool {
        static inline float m_OldMatrix = 1;  // the font scale in use before drawing
        static inline engine::Vector2 m_DesignResolution{720, 1280};
        // Scale and offset (GUI units) for a screen of the given GUI size.
        static float Scale(engine::Vector2 screen);
        static engine::Vector2 Offset(engine::Vector2 screen);
        static void Begin();
        static void End();
    };

    float fps() const { return m_FPS; }
    bool showDetailWindow() const { return m_ShowDetailWindow; }
    DetailWindowType detailWindowType() const { return m_DetailWindowType; }
    const engine::Rect& windowRect() const { return m_WindowRect; }
    const std::vector<LogData>& logDatas() const { return m_LogDatas; }
    int LogTypeCount(const std::string& type) const;
    int selectedLogIndex() const { return m_SelectedLogIndex; }
    // Where the view button (the "FPS:" one) was drawn last, in GUI units from the top left.
    const engine::Rect& viewButtonRect() const { return m_ViewButtonRect; }

    // The detail view's actions (what its buttons do).
    void OpenDetail();
    void CloseDetail();
    void SelectPage(DetailWindowType page) { m_DetailWindowType = page; }
    void ClearLogs();
    void SetShowLogType(const std::string& type, bool on);
    void SelectLog(int index) { m_SelectedLogIndex = index; }

protected:
    void OnInit() override {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLog(const engine::LogEntry& entry);
    void OnGui();
    void DrawWindowContent();
    void NoteViewButton();
    void DrawConsole();
    void DrawMemory();
    void DrawSystem();
    void DrawScreen();
    void DrawQuality();
    void DrawEnvironment();
    bool IsShown(const LogData& log) const;

    float m_LastFPSTime = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;
    float m_FPSInterval = 0.5f;
    bool m_ShowDetailWindow = false;
    engine::Rect m_WindowRect{0, 0, 100, 60};
    DetailWindowType m_DetailWindowType = DetailWindowType::Console;
    engine::Vector2 m_ScrollViewPos_Console;
    engine::Vector2 m_ScrollViewPos_System;
    engine::Vector2 m_ScrollViewPos_SelectedLog;
    int m_SelectedLogIndex = -1;
    std::vector<LogData> m_LogDatas;
    std::map<std::string, int> m_LogTypeCounts{{"info", 0}, {"warning", 0}, {"error", 0}};
    bool m_ShowInfoLog = true;
    bool m_ShowWarningLog = true;
    bool m_ShowErrorLog = true;

    engine::HandlerId m_logHandler = 0;
    engine::HandlerId m_guiHandler = 0;
    engine::Rect m_ViewButtonRect;
};

}  // namespace Game
