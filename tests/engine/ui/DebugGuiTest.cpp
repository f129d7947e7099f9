/*
 * Exercises the debug overlay by reading back the pixels it draws and by sending it pointer
 * events, and checks that log lines written on another thread reach a console on the main one. The
 * tests add a gui callback that runs as part of each frame, then look at the screen or at values
 * the callback stored. ImGui measures y from the top while Pixel and the injected pointer measure
 * it from the bottom, so the tests convert with screenH - y.
 */
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <filesystem>
#include <thread>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/debug/LogConsole.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"

namespace ui_tests {
namespace {

using engine::Color32;

class DebugGuiTest : public UiTest {
protected:
    // Set in the constructor, so the size is in place before UiTest::SetUp runs.
    DebugGuiTest() {
        screenW = 320;
        screenH = 240;
    }
    void SetUp() override {
        UiTest::SetUp();
        engine::DebugGui::Install();
    }
    // Undoes SetUp in reverse, so the overlay goes before the fixture it was installed on. The
    // scale is static state and would otherwise carry over into the next test.
    void TearDown() override {
        engine::DebugGui::Uninstall();
        engine::DebugGui::SetScale(1);
        UiTest::TearDown();
    }
    std::vector<Color32> Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Clearing to black before each frame means the pixels read back come from the last
            // frame alone, and that Dark can tell untouched areas from drawn ones.
            engine::GL::Clear(true, true, engine::Color(0, 0, 0, 1));
            Frames(1);
        }
        return ReadScreen();
    }
    // One channel at 8 or more is enough for a pixel to count as drawn.
    static bool Dark(Color32 c) { return c.r < 8 && c.g < 8 && c.b < 8; }
};

TEST_F(DebugGuiTest, WindowDrawsOverTheSceneAndItsButtonTakesAPointerClick) {
    int clicks = 0;
    ImVec2 buttonCentre;
    bool check = false;
    engine::DebugGui::onGui().Add([&] {
        ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(200, 120), ImGuiCond_Always);
        ImGui::Begin("Developer");
        ImGui::Text("frame %d", engine::DebugGui::frameCount());
        if (ImGui::Button("Quit", ImVec2(80, 30))) {
            ++clicks;
        }
        // The item rectangle belongs to the widget submitted last, so it has to be read before the
        // checkbox is added.
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        buttonCentre = ImVec2((a.x + b.x) / 2, (a.y + b.y) / 2);
        ImGui::Checkbox("Grid", &check);
        ImGui::End();
    });
    // A canvas image under the window: the overlay draws on top of it.
    engine::Canvas* canvas = MakeCanvas();
    MakeImage(canvas->transform(), "Red", {0, 0}, {320, 240}, engine::Color(1, 0, 0, 1));
    auto px = Draw(2);
    EXPECT_EQ(engine::DebugGui::frameCount(), 2);
    // Inside the window (top-left origin 20,20 -> bottom-left rows): not the red underneath.
    const Color32 inside = Pixel(px, 150, screenH - 100);
    // The window covers x 20..220 and 20..140 from the top. The sample at x 150 is to the right of
    // the 80 wide button, so it hits plain background.
    EXPECT_LT(inside.r, 200) << "window background over the red image";
    EXPECT_EQ(Pixel(px, 300, 10), (Color32{255, 0, 0, 255})) << "outside the window";
    // The title bar has its own colour.
    const Color32 title = Pixel(px, 150, screenH - 26);
    EXPECT_NE(title, inside);

    const std::string dir = std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/../../build/frames";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::Screenshot::CaptureToPng(dir + "/debug_gui.png"));

    // A tap on the button (the pointer works in bottom-left pixels).
    const engine::Vector2 at{buttonCentre.x, static_cast<float>(screenH) - buttonCentre.y};
    // The centre was stored by the frames drawn above. The pointer rests there for a frame first,
    // so the overlay has claimed it before the press arrives.
    engine::Input::InjectPointerMove(at);
    Draw();
    EXPECT_TRUE(engine::DebugGui::wantsPointer());
    engine::Input::InjectPointerDown(at);
    Draw();
    EXPECT_EQ(clicks, 0) << "a button fires on release";
    engine::Input::InjectPointerUp(at);
    Draw(2);
    EXPECT_EQ(clicks, 1);
    // Released away from the button: no click.
    engine::Input::InjectPointerDown(at);
    Draw();
    // The new place is beyond the window's right edge at 220, so the overlay also gives up its
    // claim on the pointer.
    engine::Input::InjectPointerMove({300, 10});
    engine::Input::InjectPointerUp({300, 10});
    Draw(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::DebugGui::wantsPointer());
}

TEST_F(DebugGuiTest, ScaleDrawsTheSameLayoutLarger) {
    engine::DebugGui::onGui().Add([] {
        ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(60, 40), ImGuiCond_Always);
        ImGui::Begin("Small", nullptr, ImGuiWindowFlags_NoTitleBar);
        ImGui::End();
    });
    auto px = Draw(2);
    // At scale 1 the window spans 10..70; (100, 30 from the top) is outside it.
    EXPECT_TRUE(Dark(Pixel(px, 100, screenH - 30)));
    EXPECT_FALSE(Dark(Pixel(px, 40, screenH - 30)));
    // The scale multiplies position as well as size, so x 100 is now covered while 150 stays
    // outside. The sampled row, 30 from the top, is inside the window at both scales: 10..50, then
    // 20..100.
    engine::DebugGui::SetScale(2);
    px = Draw(2);
    EXPECT_FALSE(Dark(Pixel(px, 100, screenH - 30))) << "20..140 at scale 2";
    EXPECT_TRUE(Dark(Pixel(px, 150, screenH - 30)));
}

TEST_F(DebugGuiTest, LinesWrittenOnAWorkerReachTheConsoleOnTheMainThread) {
    engine::LogCapture cap;
    engine::LogConsole console(3);
    Frames(1);  // the log starts keeping lines for the event once someone listens
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread worker([] {
        engine::Log::Warning("worker warning");
        engine::Log::Error("worker error");
    });
    // Joining first means both lines are already written when the console is found empty, so it is
    // the delivery that waits for a frame, not the worker.
    worker.join();
    EXPECT_TRUE(console.lines().empty()) << "nothing is delivered off the frame loop";
    Frames(1);
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0].text, "worker warning");
    EXPECT_EQ(console.lines()[0].kind, engine::LogType::Warning);
    EXPECT_EQ(console.lines()[1].kind, engine::LogType::Error);
    for (const auto& l : console.lines()) {
        EXPECT_EQ(l.deliveredOn, mainThread);
    }
    // The oldest lines go once the capacity is reached.
    for (int i = 0; i < 3; ++i) {
        engine::Log::Info("main " + std::to_string(i));
    }
    // Two lines held and three new ones make five. The capacity of 3 pushes out both worker lines,
    // and the error count falls to 0 with them.
    Frames(1);
    ASSERT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines().front().text, "main 0");
    EXPECT_EQ(console.Count(engine::LogType::Error), 0u);

    // The console window draws through the overlay.
    engine::DebugGui::onGui().Add([&] { console.DrawWindow("Log"); });
    auto px = Draw(2);
    // The screen is cleared to black, so a pixel that is not dark comes from the overlay. The
    // limit of 1000 is a loose one out of 320 * 240 = 76800.
    int lit = 0;
    for (const Color32& c : px) {
        lit += Dark(c) ? 0 : 1;
    }
    EXPECT_GT(lit, 1000);
}

}  // namespace
}  // namespace ui_tests
