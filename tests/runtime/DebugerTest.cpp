#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "runtime/Debuger.h"
#include "support/EngineFixture.h"

namespace {

class DebugerTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Debuger::debugLevel = DebugLevel::LOG;
        Debuger::EnableDebugTime = false;
        engine::Time::SetWallClock(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(DebugerTest, LevelsDecideWhatIsWritten) {
    struct Case {
        DebugLevel level;
        size_t plain, warnings, errors;
    };
    const Case cases[] = {{DebugLevel::LOG, 1, 1, 1},
                          {DebugLevel::WARNING, 0, 1, 1},
                          {DebugLevel::ERROR, 0, 0, 1},
                          {DebugLevel::MAX, 0, 0, 0}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        Debuger::debugLevel = c.level;
        Debuger::Log("x");
        Debuger::LogWarning("y");
        Debuger::LogError("z");
        EXPECT_EQ(log.Count(engine::LogType::Log), c.plain);
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
    }
}

TEST_F(DebugerTest, DefaultLineIsTheMessageAlone) {
    engine::LogCapture log;
    Debuger::Log("x");
    Debuger::Log(12);
    Debuger::Log(nullptr);
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "x");
    EXPECT_EQ(entries[1].message, "12");
    EXPECT_EQ(entries[2].message, "");
}

TEST_F(DebugerTest, TimeStampUsesLocalTimeWithMillisecondsAfterAColon) {
    setenv("TZ", "UTC", 1);
    tzset();
    using namespace std::chrono;
    // 2024-01-31 23:59:58.007 UTC
    engine::Time::SetWallClock([] {
        return system_clock::time_point(seconds(1706745598) + milliseconds(7));
    });
    Debuger::EnableDebugTime = true;
    engine::LogCapture log;
    Debuger::LogError("msg");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "  2024-01-31 23:59:58:007  msg");
}

}  // namespace
