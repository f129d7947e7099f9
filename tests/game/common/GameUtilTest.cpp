/*
 * Checks the GameUtil helpers for time stamps, digests, weighted draws, texts, device state,
 * layers and camera conversions. Most are plain functions of their arguments, checked against
 * tables of worked values. The device and camera helpers take their surroundings from a
 * GameUtilServices set of callbacks, which a test fills and hands to SetServices() before the
 * call; callbacks left empty exercise the fallbacks. Services, wall clock and time zone are shared
 * by the whole process, so the fixture and ScopedZone put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/GameUtil.h"
#include "support/EngineFixture.h"

namespace {

using Tintwork::CameraView;
using Tintwork::GameUtil;
using Tintwork::GameUtilServices;

class GameUtilTest : public testing_support::EngineTest {
protected:
    // The callbacks may refer to a finished test's locals, and a fixed clock would leak into later
    // tests, so both go before the base fixture is taken down.
    void TearDown() override {
        GameUtil::SetServices({});
        engine::Time::SetWallClock(nullptr);
        testing_support::EngineTest::TearDown();
    }
};

// ---- time stamps -------------------------------------------------------------------------

// Sets TZ for one test and puts it back.
class ScopedZone {
public:
    // tzset() makes the C library read TZ again; changing the variable alone need not affect later
    // local time conversions.
    explicit ScopedZone(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) {
            // Copied into a string because the setenv() below may invalidate the pointer that
            // getenv() returned.
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            // TZ did not exist before, so it is removed and the system's own zone applies again.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST_F(GameUtilTest, CurrentTimestampIsTrueUnixSecondsInAnyZone) {
    using namespace std::chrono;
    // The extra 900 ms show that the fraction is cut off: rounding would give 1700000001.
    engine::Time::SetWallClock(
        [] { return system_clock::time_point(seconds(1700000000) + milliseconds(900)); });
    for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
        // Lives for one round of the loop, so the zone is undone before the next one is set.
        ScopedZone tz(zone);
        EXPECT_EQ(GameUtil::GetCurrentTimestamp(), 1700000000) << zone;
    }
}

TEST_F(GameUtilTest, LocalWallTimeBecomesUnixSecondsOfThatInstant) {
    struct Case {
        const char* zone;
        int year, month, day, hour;
        int64_t expected;
    };
    // 08:00 in Shanghai is midnight UTC, hence the same number as the first row. Midnight in New
    // York on 1 July is 04:00 UTC; taken as winter time it would be 05:00, or 3600 more.
    const Case cases[] = {
        {"UTC", 2024, 1, 1, 0, 1704067200},
        {"Asia/Shanghai", 2024, 1, 1, 8, 1704067200},     // UTC+8
        {"America/New_York", 2024, 7, 1, 0, 1719806400},  // summer time, UTC-4
    };
    for (const Case& c : cases) {
        ScopedZone tz(c.zone);
        // Zeroed, so tm_isdst is 0, which claims standard time. The New York row still expects
        // summer time, so the result must follow the zone's rules for the date and not this flag.
        std::tm local{};
        // std::tm counts years from 1900 and months from 0: July 2024 is 124 and 6.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        EXPECT_EQ(GameUtil::GetTimestampFromLocalDateTime(local), c.expected) << c.zone;
    }
}

TEST_F(GameUtilTest, TimestampAndDateTimeRoundTrip) {
    auto time = GameUtil::GetDateTimeFromTimestamp(1234567890);
    EXPECT_EQ(GameUtil::GetTimestampFromDateTime(time), 1234567890);
    // Whole seconds: a fraction before the epoch rounds down, not towards zero.
    EXPECT_EQ(GameUtil::GetTimestampFromDateTime(
                  std::chrono::system_clock::time_point(std::chrono::milliseconds(-500))),
              -1);
}

// ---- digests -----------------------------------------------------------------------------

TEST_F(GameUtilTest, Md5AsHexOrBase64) {
    std::string text = "The quick brown fox jumps over the lazy dog";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The same 16 bytes in two spellings: 32 hex digits here, 24 Base64 characters with padding
    // below.
    EXPECT_EQ(GameUtil::ComputeMD5FromBytes(bytes, false), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(GameUtil::ComputeMD5FromBytes(bytes, true), "nhB9nTcrtoJr2B01QqQZ1g==");
    // Empty input yields no digest at all, although MD5 itself is defined for zero bytes.
    EXPECT_EQ(GameUtil::ComputeMD5FromBytes({}, false), std::nullopt);
    EXPECT_EQ(GameUtil::ComputeMD5FromBytes({}, true), std::nullopt);
}

TEST_F(GameUtilTest, Md5OfAFile) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() /
               ("hueberry_gameutil_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "a.bin";
    std::ofstream(file, std::ios::binary) << "a";
    auto empty = dir / "empty.bin";
    // Opening the stream is enough to create the file; nothing is written, so its length is 0.
    std::ofstream(empty, std::ios::binary).flush();

    EXPECT_EQ(GameUtil::ComputeMD5FromFile(file, false), "0cc175b9c0f1b6a831c399e269772661");
    // An empty file, a missing one and an empty path give the same answer, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(GameUtil::ComputeMD5FromFile(empty, false), std::nullopt);
    EXPECT_EQ(GameUtil::ComputeMD5FromFile(dir / "missing.bin", false), std::nullopt);
    EXPECT_EQ(GameUtil::ComputeMD5FromFile("", true), std::nullopt);
    std::filesystem::remove_all(dir);
}

// ---- numbers -----------------------------------------------------------------------------

TEST_F(GameUtilTest, BytesCountToKBDividesByAThousandAndRounds) {
    // 1536 / 1000 = 1.536, which becomes 1.5, 1.54 or 2 with one, two or no decimal places.
    // Dividing by 1024 would give 1.5 in the first two cases.
    EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(1536, 1), 1.5f);
    EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(1536, 2), 1.54f);
    EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(1536, 0), 2.0f);
    EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(1024, -1), 1.0f);  // negative places count as 0
}

TEST_F(GameUtilTest, RandomByWeightEdgeCases) {
    // -1 means that no index can be drawn: the list is empty or holds no positive weight.
    EXPECT_EQ(GameUtil::RandomByWeight(std::vector<int>{}), -1);
    EXPECT_EQ(GameUtil::RandomByWeight(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(GameUtil::RandomByWeight(std::vector<int>{-4, -1}), -1);
    // One draw could be right by luck, so the certain outcome is checked repeatedly.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GameUtil::RandomByWeight(std::vector<int>{0, 3}), 1);
        // A negative weight neither wins nor shifts the others' ranges.
        EXPECT_EQ(GameUtil::RandomByWeight(std::vector<int>{-5, 0, 2, 0}), 2);
    }
}

TEST_F(GameUtilTest, RandomByWeightFollowsTheWeightsAndLogsTheDraw) {
    // A fixed seed makes the counts below repeatable from run to run.
    GameUtil::SetRandomSeed(7);
    std::vector<int> counts(3, 0);
    {
        engine::LogCapture cap;
        for (int i = 0; i < 4000; ++i) {
            // The cast relies on a valid index: -1 would turn into a huge one. Three positive
            // weights should give 0, 1 or 2.
            ++counts[static_cast<size_t>(GameUtil::RandomByWeight(std::vector<int>{1, 2, 5}))];
        }
        EXPECT_TRUE(cap.Contains(engine::LogType::Log, "random = "));
    }
    // Expected 500, 1000, 2500; the bounds are far outside what a fair draw strays.
    EXPECT_NEAR(counts[0], 500, 120);
    // The weights add up to 8, so index 1 expects 4000 * 2 / 8 = 1000 draws. The standard
    // deviation is about 27, so the bound of 150 is more than five of them away.
    EXPECT_NEAR(counts[1], 1000, 150);
    EXPECT_NEAR(counts[2], 2500, 200);
}

// Carries its weight behind GetWeight() for the overload that draws from items; the test itself
// does not call the method.
struct WeightedItem {
    std::string name;
    int weight;
    int GetWeight() const { return weight; }
};

TEST_F(GameUtilTest, RandomByWeightOverItemsAndRandomFromList) {
    // Just "b" has a positive weight, so the outcome is certain without a seed.
    std::vector<WeightedItem> items{{"a", 0}, {"b", 4}, {"c", 0}};
    const WeightedItem* picked = GameUtil::RandomByWeight(items);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name, "b");
    // The list is a temporary, so the result may be compared with null here but not kept or
    // dereferenced later.
    EXPECT_EQ(GameUtil::RandomByWeight(std::vector<WeightedItem>{{"z", 0}}), nullptr);

    std::vector<int> list{1, 2, 3, 4, 5, 6};
    auto three = GameUtil::RandomFromList(list, 3);
    ASSERT_EQ(three.size(), 3u);
    // adjacent_find sees equal neighbours alone, so duplicates must be sorted next to each other
    // first.
    std::sort(three.begin(), three.end());
    EXPECT_EQ(std::adjacent_find(three.begin(), three.end()), three.end());  // all different
    for (int v : three) {
        EXPECT_NE(std::find(list.begin(), list.end(), v), list.end());
    }
    // Asking for 10 out of 6 gives the 6 there are. Their order is not promised, hence the sort
    // before the comparison.
    auto all = GameUtil::RandomFromList(list, 10);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_TRUE(GameUtil::RandomFromList(list, 0).empty());
    EXPECT_TRUE(GameUtil::RandomFromList(std::vector<int>{}, 2).empty());
}

// ---- texts -------------------------------------------------------------------------------

TEST_F(GameUtilTest, TimeSecondsToString) {
    struct Case {
        int64_t seconds;
        bool showHours;
        const char* expected;
    };
    // Hours appear from 3600 seconds on even when not asked for, and they do not wrap into days:
    // 90061 = 25 * 3600 + 60 + 1 gives 25:01:01. Negative times show as zero, and 100 hours take
    // three digits.
    const Case cases[] = {
        {59, false, "00:59"},        {3599, false, "59:59"}, {3600, false, "01:00:00"},
        {59, true, "00:00:59"},      {-5, false, "00:00"},   {90061, false, "25:01:01"},
        {360000, true, "100:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::TimeSecondsToString(c.seconds, c.showHours), c.expected)
            << c.seconds << " " << c.showHours;
    }
}

TEST_F(GameUtilTest, IsNumberAcceptsOnlyPlainDigits) {
    EXPECT_TRUE(GameUtil::IsNumber("0"));
    EXPECT_TRUE(GameUtil::IsNumber("0123456789"));
    // Signs, spaces, points and letters are refused, as is the empty text. The last entry holds
    // two bytes outside ASCII.
    for (const char* text : {"", "-1", "1.5", " 1", "1a", "+2", "\xd9\xa3"}) {
        EXPECT_FALSE(GameUtil::IsNumber(text)) << text;
    }
}

TEST_F(GameUtilTest, LevelNumberInfoCountsInGroupsOfEight) {
    struct Case {
        int id, group, index;
    };
    // With the offset id - 10001, the group is offset / 8 + 1 and the index is the remainder + 1:
    // 10009 has offset 8, so group 2, index 1. For 10000 the offset is -1 and the division must
    // round down, giving group 0, index 8; rounding towards zero would give group 1, index 0.
    for (Case c : {Case{10001, 1, 1}, Case{10008, 1, 8}, Case{10009, 2, 1}, Case{10017, 3, 1},
                   Case{10000, 0, 8}}) {
        // Neither -99 is an expected result, so an output that is left unset shows up.
        int group = -99;
        int index = -99;
        GameUtil::GetLevelNumberInfo(c.id, group, index);
        EXPECT_EQ(group, c.group) << c.id;
        EXPECT_EQ(index, c.index) << c.id;
    }
}

TEST_F(GameUtilTest, Color255) {
    // The channels are divided by 255: 51 / 255 = 0.2.
    EXPECT_EQ(GameUtil::Color255(255, 0, 51, 255), engine::Color(1, 0, 0.2f, 1));
}

// ---- device ------------------------------------------------------------------------------

TEST_F(GameUtilTest, IsIPadByCanvasAspect) {
    struct Case {
        float w, h;
        bool tablet;
    };
    // Width over height decides: 0.75 and 0.7 count as a tablet, 750 / 1334 = 0.56 does not. The
    // limit lies somewhere between, and a height of 0 must give false.
    for (Case c : {Case{768, 1024, true}, Case{750, 1334, false}, Case{700, 1000, true},
                   Case{100, 0, false}}) {
        GameUtilServices services;
        // Captures c by value because the service stays installed after this round's c is gone.
        services.uiCanvasSize = [c] { return std::optional(engine::Vector2(c.w, c.h)); };
        GameUtil::SetServices(services);
        EXPECT_EQ(GameUtil::IsIPad(), c.tablet) << c.w << "x" << c.h;
    }
}

TEST_F(GameUtilTest, CanvasSizeFallsBackToTheScreen) {
    engine::Application::SetScreenSize(648, 1152);
    // No service is set here, so the size comes from the screen. 648 / 1152 = 0.5625 is too narrow
    // for a tablet.
    EXPECT_EQ(GameUtil::GetUICanvasSize(), engine::Vector2(648, 1152));
    EXPECT_FALSE(GameUtil::IsIPad());
    GameUtilServices services;
    services.uiCanvasSize = [] { return std::optional<engine::Vector2>(); };  // no canvas yet
    GameUtil::SetServices(services);
    EXPECT_EQ(GameUtil::GetUICanvasSize(), engine::Vector2(648, 1152));
}

TEST_F(GameUtilTest, Reachability) {
    using Tintwork::NetworkReachability;
    struct Case {
        NetworkReachability state;
        bool available, wifi;
    };
    // A carrier connection counts as available but not as wifi; the local area network counts as
    // both.
    for (Case c : {Case{NetworkReachability::NotReachable, false, false},
                   Case{NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
                   Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, true}}) {
        GameUtilServices services;
        services.reachability = [c] { return c.state; };
        GameUtil::SetServices(services);
        EXPECT_EQ(GameUtil::IsNetworkAvailable(), c.available);
        EXPECT_EQ(GameUtil::IsWifi(), c.wifi);
    }
}

TEST_F(GameUtilTest, ClearMemoryUnloadsAssetsOnlyWhenAsked) {
    int unloads = 0;
    GameUtilServices services;
    // Captures the local counter by reference, so the service must not be called once this test
    // has returned.
    services.unloadUnusedAssets = [&] { ++unloads; };
    GameUtil::SetServices(services);
    GameUtil::ClearMemory(false);
    EXPECT_EQ(unloads, 0);
    GameUtil::ClearMemory(true);
    EXPECT_EQ(unloads, 1);
    GameUtil::SetServices({});
    GameUtil::ClearMemory(true);  // no unloader: nothing to do, no crash
}

// ---- scene -------------------------------------------------------------------------------

TEST_F(GameUtilTest, SetLayerDeepReachesEveryDescendant) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("child");
    engine::GameObject* grandChild = engine::GameObject::Create("grandChild");
    // Has no parent, so it shows that the change stays inside root's tree.
    engine::GameObject* outsider = engine::GameObject::Create("outsider");
    child->transform()->SetParent(root->transform(), false);
    grandChild->transform()->SetParent(child->transform(), false);

    GameUtil::SetLayerDeep(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(grandChild->layer(), 5);
    EXPECT_EQ(outsider->layer(), 0);
    // A null root must be accepted without a crash.
    GameUtil::SetLayerDeep(nullptr, 3);
}

// ---- conversions -------------------------------------------------------------------------

// The scene's main camera: orthographic, at (0, 0, -10) looking at the origin.
CameraView MainCam() {
    CameraView c;
    c.position = {0, 0, -10};
    c.orthographic = true;
    // Half the visible height. The aspect is 648 / 1152, so half the width is 8 * 0.5625 = 4.5,
    // the number used for the corners below.
    c.orthographicSize = 8;
    c.pixelWidth = 648;
    c.pixelHeight = 1152;
    return c;
}

// An interface camera somewhere else with another size.
CameraView UiCam() {
    CameraView c;
    c.position = {100, 50, -5};
    c.orthographic = true;
    // Half the main camera's size at the same pixel size, so the half extents are 2.25 by 4.
    c.orthographicSize = 4;
    c.pixelWidth = 648;
    c.pixelHeight = 1152;
    return c;
}

// Compares axis by axis with a tolerance, as the conversions go through float arithmetic.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(GameUtilTest, ScreenAndWorldPointsOfAnOrthographicCamera) {
    CameraView cam = MainCam();
    // The screen centre sees the camera axis; the top-right corner sees (+w, +h).
    ExpectNear(GameUtil::WorldToScreenPoint(cam, {0, 0, 0}), {324, 576, 10});
    // The z of a screen point is the depth in front of the camera: from -10 to 0 is 10.
    ExpectNear(GameUtil::WorldToScreenPoint(cam, {4.5f, 8, 0}), {648, 1152, 10});
    ExpectNear(GameUtil::ScreenToWorldPoint(cam, {0, 0, 10}), {-4.5f, -8, 0});
    engine::Vector3 p{1.25f, -3.5f, 2};
    // There and back must return the point; its z of 2 checks that depth is carried along.
    ExpectNear(GameUtil::ScreenToWorldPoint(cam, GameUtil::WorldToScreenPoint(cam, p)), p);
}

TEST_F(GameUtilTest, ScreenAndWorldPointsOfARotatedPerspectiveCamera) {
    CameraView cam;
    cam.position = {1, 2, 3};
    cam.rotation = engine::Quaternion::Euler(10, 30, 0);
    cam.orthographic = false;
    cam.fieldOfView = 60;
    cam.pixelWidth = 800;
    cam.pixelHeight = 600;
    engine::Vector3 forward = cam.rotation * engine::Vector3(0, 0, 1);
    // A point straight ahead lands in the middle of the 800 x 600 picture whatever the rotation,
    // with its distance of 5 as depth.
    engine::Vector3 onAxis = cam.position + forward * 5;
    ExpectNear(GameUtil::WorldToScreenPoint(cam, onAxis), {400, 300, 5});
    engine::Vector3 screen{123, 456, 7};
    // The round trip starts from the screen this time, off centre, so field of view and aspect
    // must cancel out too.
    ExpectNear(GameUtil::WorldToScreenPoint(cam, GameUtil::ScreenToWorldPoint(cam, screen)),
               screen);
}

TEST_F(GameUtilTest, WorldToInterfaceWorld) {
    CameraView main = MainCam();
    // Without an interface camera, or without any camera to see the point: zero.
    ExpectNear(GameUtil::TransformWorldPos_To_UIWorldPos({1, 1, 0}, &main), {});
    ExpectNear(GameUtil::TransformScreenPos_To_UIWorldPos({10, 10}), {});

    GameUtilServices services;
    services.uiCamera = [] { return std::optional(UiCam()); };
    GameUtil::SetServices(services);
    // The interface camera exists now, but the explicit null leaves no camera to see the point, so
    // the result stays zero.
    ExpectNear(GameUtil::TransformWorldPos_To_UIWorldPos({1, 1, 0}, nullptr), {});

    // Same screen spot: the main camera's (4.5, 8) corner is the interface camera's corner.
    ExpectNear(GameUtil::TransformWorldPos_To_UIWorldPos({4.5f, 8, 0}, &main),
               {100 + 2.25f, 50 + 4, -5});
    // The pixel is the centre of 648 x 1152, so it maps onto the interface camera's axis. The z is
    // the camera's own -5.
    ExpectNear(GameUtil::TransformScreenPos_To_UIWorldPos({324, 576}), {100, 50, -5});

    services.mainCamera = [] { return std::optional(MainCam()); };
    GameUtil::SetServices(services);
    // The camera argument is left out, so the main camera comes from the services. The origin lies
    // on its axis and therefore maps to the interface camera's axis.
    ExpectNear(GameUtil::TransformWorldPos_To_UIWorldPos({0, 0, 0}), {100, 50, -5});
}

TEST_F(GameUtilTest, ScreenSizeToWorldSize) {
    CameraView ortho = MainCam();
    // Half the screen height is one orthographic size, at any depth.
    EXPECT_FLOAT_EQ(GameUtil::ScreenSizeToWorldSize(576, &ortho, {0, 0, 0}), 8);
    EXPECT_FLOAT_EQ(GameUtil::ScreenSizeToWorldSize(576, &ortho, {0, 0, 90}), 8);

    CameraView persp = MainCam();
    persp.orthographic = false;
    persp.fieldOfView = 90;  // tan(45) = 1: half the height equals the depth
    EXPECT_NEAR(GameUtil::ScreenSizeToWorldSize(576, &persp, {0, 0, 0}), 10, 1e-4f);
    // The depth runs along the viewing axis, from -10 to 10; the sideways offset of 3 and 3 does
    // not count.
    EXPECT_NEAR(GameUtil::ScreenSizeToWorldSize(576, &persp, {3, 3, 10}), 20, 1e-4f);

    EXPECT_EQ(GameUtil::ScreenSizeToWorldSize(576, nullptr, {0, 0, 0}), 0);
    CameraView noHeight = MainCam();
    noHeight.pixelHeight = 0;
    // The pixel height is the divisor, so a camera without one gives 0, as a null camera does.
    EXPECT_EQ(GameUtil::ScreenSizeToWorldSize(576, &noHeight, {0, 0, 0}), 0);
}

}  // namespace
