/*
 * Draws a developer overlay with Dear ImGui and fills it from two event subscriptions that last
 * while it is enabled. Log messages arrive through OnLog and are stored with a time and a kind;
 * Update turns counted frames into a rate. On each GUI event OnGui sets the scale, places the
 * window and hands over to DrawWindowContent, which draws either one small button or a row of page
 * buttons with the chosen page below. Clicks change the same members that the next draw reads, so
 * no other view state is passed around.
 */
#include "ui/framework/VisualDebugger.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/DeviceFacts.h"
#include "ui/framework/Panel_Test.h"

namespace Game {

namespace {

// A number with a fixed count of decimals, whatever the C locale says.
std::string Fixed(double v, int decimals) {
    char buf[64];
    // to_chars writes no terminating null, so the string is cut at r.ptr. 59.94 with one decimal
    // gives "59.9".
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string LocalClock() {
    const std::time_t t = std::chrono::system_clock::to_time_t(engine::Time::Now());
    std::tm local{};
    // localtime_r fills the caller's struct, where plain localtime would return a buffer shared by
    // the whole process.
    localtime_r(&t, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}

// These words are more than labels: they are the keys of m_LogTypeCounts and are compared in
// KindColour, IsShown, SetShowLogType and the console filters. A changed spelling has to change in
// all of them.
const char* KindName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "error";
        case engine::LogType::Warning:
            return "warning";
        default:
            return "info";
    }
}

ImVec4 KindColour(const std::string& type) {
    if (type == "error") {
        return ImVec4(1, 0, 0, 1);
    }
    if (type == "warning") {
        return ImVec4(1, 0.92f, 0.016f, 1);
    }
    return ImVec4(1, 1, 1, 1);
}

// Takes the text as it is, so a percent sign in a device or product name is printed and not read
// as a format.
void Line(const std::string& text) {
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
}

std::string MB(double v) {
    return Fixed(v, 1) + " MB";
}

}  // namespace

// ---- GUI transform ------------------------------------------------------------------------

float VisualDebugger::GUIResizingTool::Scale(engine::Vector2 screen) {
    // The smaller ratio wins, so the whole design area fits. A 1440 x 1920 screen gives 2 and 1.5,
    // hence 1.5.
    return std::min(screen.x / m_DesignResolution.x, screen.y / m_DesignResolution.y);
}

// Half of the space left over on each axis. For 1440 x 1920 the scaled design is 1080 x 1920, so
// the offset is 180 across and 0 down.
engine::Vector2 VisualDebugger::GUIResizingTool::Offset(engine::Vector2 screen) {
    const float k = Scale(screen);
    return {(screen.x - m_DesignResolution.x * k) / 2, (screen.y - m_DesignResolution.y * k) / 2};
}

// The old scale goes into a static that all callers share, so pairs of Begin and End must not
// nest: a second Begin would overwrite the value that End has to put back.
void VisualDebugger::GUIResizingTool::Begin() {
    ImGuiIO& io = ImGui::GetIO();
    m_OldMatrix = io.FontGlobalScale;
    io.FontGlobalScale = Scale({io.DisplaySize.x, io.DisplaySize.y});
}

void VisualDebugger::GUIResizingTool::End() {
    ImGui::GetIO().FontGlobalScale = m_OldMatrix;
}

// ---- life -----------------------------------------------------------------------------------

void VisualDebugger::OnEnable() {
    // The returned ids are kept because OnDisable needs them to unsubscribe.
    m_logHandler = engine::Application::onLogMessage().AddWeak(this, &VisualDebugger::OnLog);
    m_guiHandler = engine::DebugGui::onGui().AddWeak(this, &VisualDebugger::OnGui);
    // Restarts the measurement, so time spent disabled does not drag down the first rate. m_FPS
    // keeps its previous value until an interval has passed.
    m_LastFPSTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    m_FrameCount = 0;
}

void VisualDebugger::OnDisable() {
    engine::Application::onLogMessage().Remove(m_logHandler);
    engine::DebugGui::onGui().Remove(m_guiHandler);
}

// Averages over an interval and divides by the time that really passed, since the last frame
// usually overshoots it: 31 frames in 0.52 s give 59.6, not 62.
void VisualDebugger::Update() {
    ++m_FrameCount;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    const float passed = now - m_LastFPSTime;
    // The floor of 0.05 keeps the divisor above zero even with an interval of 0.
    if (passed >= std::max(0.05f, m_FPSInterval)) {
        m_FPS = static_cast<float>(m_FrameCount) / passed;
        m_FrameCount = 0;
        m_LastFPSTime = now;
    }
}

void VisualDebugger::OnLog(const engine::LogEntry& entry) {
    LogData data{LocalClock(), KindName(entry.type), entry.message, {}};
    // Counted before the move below, which empties data. The count ignores the filters, so a
    // hidden kind still shows its number.
    ++m_LogTypeCounts[data.type];
    // New entries go to the end, so m_SelectedLogIndex keeps pointing at the same entry.
    m_LogDatas.push_back(std::move(data));
}

int VisualDebugger::LogTypeCount(const std::string& type) const {
    // Uses find because operator[] would insert unknown kinds and cannot be called in a const
    // method.
    const auto it = m_LogTypeCounts.find(type);
    return it == m_LogTypeCounts.end() ? 0 : it->second;
}

// ---- actions ------------------------------------------------------------------------------

void VisualDebugger::OpenDetail() {
    m_ShowDetailWindow = true;
    // Sizes are in design units; OnGui scales them on each draw. The position is left alone, so
    // the window opens where the small one stood.
    m_WindowRect.width = 600;
    m_WindowRect.height = 360;
}

void VisualDebugger::CloseDetail() {
    m_ShowDetailWindow = false;
    m_WindowRect.width = 100;
    m_WindowRect.height = 60;
}

void VisualDebugger::ClearLogs() {
    m_LogDatas.clear();
    // The index refers to the emptied list. Kept, it would select whichever new entry later landed
    // in that place.
    m_SelectedLogIndex = -1;
    // Sets the counts to zero but keeps the keys; the filter switches are not touched.
    for (auto& [type, count] : m_LogTypeCounts) {
        count = 0;
    }
}

// The conditional yields the chosen member itself, so the assignment lands in that flag. A string
// other than "error" or "warning" reaches the info flag, the same fallback as in IsShown.
void VisualDebugger::SetShowLogType(const std::string& type, bool on) {
    (type == "error" ? m_ShowErrorLog : type == "warning" ? m_ShowWarningLog : m_ShowInfoLog) = on;
}

bool VisualDebugger::IsShown(const LogData& log) const {
    return log.type == "error"     ? m_ShowErrorLog
           : log.type == "warning" ? m_ShowWarningLog
                                   : m_ShowInfoLog;
}

// ---- drawing ------------------------------------------------------------------------------

void VisualDebugger::OnGui() {
    // ImGui calls need a current context. Leaving before Begin also means there is no font scale
    // to restore.
    if (!ImGui::GetCurrentContext()) {
        return;
    }
    GUIResizingTool::Begin();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float k = GUIResizingTool::Scale({display.x, display.y});
    const engine::Vector2 offset = GUIResizingTool::Offset({display.x, display.y});
    // Applied only when the window first appears; from then on the user may drag it.
    ImGui::SetNextWindowPos(ImVec2(offset.x + m_WindowRect.x * k, offset.y + m_WindowRect.y * k),
                            ImGuiCond_FirstUseEver);
    // Applied on each draw, because opening and closing the detail view changes the size. At scale
    // 1.5 the small 100 x 60 window becomes 150 x 90.
    ImGui::SetNextWindowSize(ImVec2(m_WindowRect.width * k, m_WindowRect.height * k),
                             ImGuiCond_Always);
    // One window whose title follows the view ("###" keeps its identity, so its place stays).
    const char* title = m_ShowDetailWindow ? "Detail###VisualDebugger" : "FPS###VisualDebugger";
    if (ImGui::Begin(title, nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar)) {
        const ImVec2 pos = ImGui::GetWindowPos();
        // The reverse of the placement above, back to design units: with offset 180 and scale 1.5,
        // a window at 330 is stored as 100.
        m_WindowRect.x = (pos.x - offset.x) / k;
        m_WindowRect.y = (pos.y - offset.y) / k;
        DrawWindowContent();
    }
    // ImGui wants End whatever Begin returned, so it stands outside the condition.
    ImGui::End();
    GUIResizingTool::End();
}

void VisualDebugger::DrawWindowContent() {
    // Reads back the scale set by GUIResizingTool::Begin, so this must run between Begin and End.
    const float k = ImGui::GetIO().FontGlobalScale;
    if (!m_ShowDetailWindow) {
        // ImGui takes the button's identity from "###fps" alone. Without it the changing number
        // would make a new button, and a press held across a change would be lost.
        const bool tapped =
            ImGui::Button(("FPS:" + Fixed(m_FPS, 1) + "###fps").c_str(), ImVec2(80 * k, 30 * k));
        // Has to follow the button directly, because it asks for the rectangle of the last item
        // drawn. The tap is therefore acted on afterwards.
        NoteViewButton();
        if (tapped) {
            OpenDetail();
        }
        return;
    }
    // The cast drops the decimals here: 59.9 shows as 59.
    const bool tapped =
        ImGui::Button(("FPS:" + std::to_string(static_cast<int>(m_FPS)) + "###fps").c_str());
    NoteViewButton();
    if (tapped) {
        CloseDetail();
        return;
    }
    // The index is cast to DetailWindowType, so the names must follow the enum's order. A new page
    // also needs the loop bound and the switch below extended.
    static const char* kPages[] = {"Console", "Memory",  "System",
                                   "Screen",  "Quality", "Environment"};
    for (int i = 0; i < 6; ++i) {
        ImGui::SameLine();
        const bool selected = static_cast<int>(m_DetailWindowType) == i;
        ImGui::PushStyleColor(ImGuiCol_Button,
                              selected ? ImVec4(1, 1, 1, 1) : ImVec4(0.5f, 0.5f, 0.5f, 1));
        ImGui::PushStyleColor(ImGuiCol_Text, selected ? ImVec4(0, 0, 0, 1) : ImVec4(1, 1, 1, 1));
        if (ImGui::Button(kPages[i])) {
            // The switch below already draws the new page in this frame; the button colours follow
            // in the next one.
            SelectPage(static_cast<DetailWindowType>(i));
        }
        // Takes off both colours pushed above; ImGui's style stack must balance.
        ImGui::PopStyleColor(2);
    }
    switch (m_DetailWindowType) {
        case DetailWindowType::Console:
            DrawConsole();
            break;
        case DetailWindowType::Memory:
            DrawMemory();
            break;
        case DetailWindowType::System:
            DrawSystem();
            break;
        case DetailWindowType::Screen:
            DrawScreen();
            break;
        case DetailWindowType::Quality:
            DrawQuality();
            break;
        case DetailWindowType::Environment:
            DrawEnvironment();
            break;
    }
}

void VisualDebugger::NoteViewButton() {
    const ImVec2 a = ImGui::GetItemRectMin();
    const ImVec2 b = ImGui::GetItemRectMax();
    m_ViewButtonRect = engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

void VisualDebugger::DrawConsole() {
    if (ImGui::Button("Clear")) {
        ClearLogs();
    }
    struct Filter {
        const char* label;
        const char* type;
        bool* on;
    };
    // Each filter points at the member flag, so the checkbox changes it directly and IsShown sees
    // the result in the list below.
    const Filter filters[] = {{"Info", "info", &m_ShowInfoLog},
                              {"Warning", "warning", &m_ShowWarningLog},
                              {"Error", "error", &m_ShowErrorLog}};
    for (const Filter& f : filters) {
        ImGui::SameLine();
        // The part after "###" keeps the checkbox's identity while the count in its label changes.
        const std::string label =
            std::string(f.label) + " [" + std::to_string(LogTypeCount(f.type)) + "]###" + f.type;
        ImGui::Checkbox(label.c_str(), f.on);
    }
    const float boxHeight = ImGui::GetTextLineHeightWithSpacing() * 4;
    // A negative height leaves that much room underneath, here four text lines for the box with
    // the selected message.
    ImGui::BeginChild("console", ImVec2(0, -boxHeight), true);
    for (int i = 0; i < static_cast<int>(m_LogDatas.size()); ++i) {
        const LogData& log = m_LogDatas[static_cast<size_t>(i)];
        if (!IsShown(log)) {
            continue;
        }
        ImGui::PushStyleColor(ImGuiCol_Text, KindColour(log.type));
        // The index in the id keeps rows apart when the same message is logged twice in one
        // second. It counts in the full list, so a selection survives a change of filters.
        const std::string row =
            "[" + log.time + "] [" + log.type + "] " + log.message + "###log" + std::to_string(i);
        if (ImGui::Selectable(row.c_str(), m_SelectedLogIndex == i)) {
            SelectLog(i);
        }
        ImGui::PopStyleColor();
    }
    ImGui::EndChild();
    ImGui::BeginChild("selected", ImVec2(0, 0), true);
    // Minus one means that nothing is selected.
    if (m_SelectedLogIndex >= 0 && m_SelectedLogIndex < static_cast<int>(m_LogDatas.size())) {
        const LogData& log = m_LogDatas[static_cast<size_t>(m_SelectedLogIndex)];
        // Passed through "%s", so percent signs inside a message are not read as a format.
        ImGui::TextWrapped("%s", log.message.c_str());
        ImGui::TextWrapped("%s", log.stackTrace.c_str());
    }
    ImGui::EndChild();
}

void VisualDebugger::DrawMemory() {
    // Read before the buttons are handled, so a trim can show in the figures from the next draw at
    // the earliest.
    const engine::MemoryFacts m = engine::DeviceFacts::Memory();
    Line("Total memory: " + MB(m.totalMB));
    Line("Used memory: " + MB(m.usedMB));
    Line("Free memory: " + MB(m.freeMB));
    Line("Heap total: " + MB(m.heapTotalMB));
    Line("Heap used: " + MB(m.heapUsedMB));
    if (ImGui::Button("Release unused resources")) {
        engine::DeviceFacts::TrimHeap();
    }
    ImGui::SameLine();
    if (ImGui::Button("Collect garbage")) {
        engine::DeviceFacts::TrimHeap();
    }
}

void VisualDebugger::DrawSystem() {
    const engine::SystemFacts s = engine::DeviceFacts::System();
    // The child scrolls by itself when the list is taller than the window, which is flagged
    // NoScrollbar.
    ImGui::BeginChild("system", ImVec2(0, 0), false);
    Line("Operating system: " + s.operatingSystem);
    Line("System memory: " + MB(s.systemMemoryMB));
    Line("Processor: " + s.processor);
    Line("Processor count: " + std::to_string(s.processorCount));
    Line("Graphics device: " + s.graphicsDeviceName);
    Line("Graphics device type: " + s.graphicsDeviceType);
    Line("Graphics memory: " + MB(s.graphicsMemoryMB));
    Line("Graphics device id: " + std::to_string(s.graphicsDeviceId));
    Line("Graphics vendor: " + s.graphicsVendor);
    Line("Graphics vendor id: " + std::to_string(s.graphicsVendorId));
    Line("Device model: " + s.deviceModel);
    Line("Device name: " + s.deviceName);
    Line("Device type: " + s.deviceType);
    Line("Device id: " + s.deviceUniqueId);
    ImGui::EndChild();
}

void VisualDebugger::DrawScreen() {
    const int w = engine::Application::screenWidth();
    const int h = engine::Application::screenHeight();
    Line("DPI: " + Fixed(engine::DeviceFacts::ScreenDpi(), 0));
    Line("Resolution: " + std::to_string(w) + " x " + std::to_string(h));
    if (ImGui::Button("Full screen")) {
        engine::DeviceFacts::RequestFullScreen(!engine::DeviceFacts::FullScreen());
    }
}

void VisualDebugger::DrawQuality() {
    // The host renders one way; there is no level to lower or raise.
    Line("Quality: Default (highest, lowest)");
    // Items up to EndDisabled are greyed and take no clicks, so the buttons' results are not read.
    ImGui::BeginDisabled();
    ImGui::Button("Decrease");
    ImGui::SameLine();
    ImGui::Button("Increase");
    ImGui::EndDisabled();
}

void VisualDebugger::DrawEnvironment() {
    const engine::AppIdentity& id = engine::DeviceFacts::Identity();
    Line("Product name: " + id.productName);
    Line("Identifier: " + id.identifier);
    Line("Version: " + id.version);
    Line("Engine version: " + id.engineVersion);
    Line("Company name: " + id.companyName);
    if (ImGui::Button("Quit")) {
        engine::Application::Quit();
    }
}

namespace {
void ToggleOverlay() {
    // Comes first because the overlay draws only in answer to DebugGui's event.
    engine::DebugGui::Install();
    if (VisualDebugger* overlay = VisualDebugger::Instance()) {
        overlay->SetEnabled(!overlay->enabled());
    }
}
}  // namespace

HUEBERRY_TEST_ENTRY("Frame-rate overlay", &ToggleOverlay);

}  // namespace Game
