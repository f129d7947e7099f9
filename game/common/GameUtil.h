#pragma once
// Small stateless services of the game: time stamps, MD5 digests, weighted random picks,
// number and time texts, device checks and conversions between screen, world and the
// interface camera's world.
//
// The interface camera, the main camera, the canvas size, the device's reachability and the
// asset unloader belong to other parts (window manager, renderer, device layer); they reach
// GameUtil through `GameUtilServices`, which those parts fill when they start. Without a
// service the answers are the neutral ones the operations name (zero, none, the screen size).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace Tintwork {

// A camera as the conversions see it. It looks along its local +z axis; screen pixels have
// their origin at the bottom left with y up.
struct CameraView {
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees
    float pixelWidth = 0;        // size of the camera's screen area in pixels
    float pixelHeight = 0;
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

struct GameUtilServices {
    std::function<std::optional<CameraView>()> uiCamera;    // the window manager's camera
    std::function<std::optional<CameraView>()> mainCamera;  // the scene's main camera
    std::function<std::optional<engine::Vector2>()> uiCanvasSize;
    std::function<NetworkReachability()> reachability;
    std::function<void()> unloadUnusedAssets;
};

class GameUtil final {
public:
    GameUtil() = delete;

    // ---- services ------------------------------------------------------------------------
    static void SetServices(GameUtilServices services);
    static const GameUtilServices& Services();

    // ---- time stamps: true Unix seconds (UTC), whatever the device's time zone -------------
    static int64_t GetCurrentTimestamp();
    static int64_t GetTimestampFromDateTime(std::chrono::system_clock::time_point time);
    // A wall-clock date and time of the device's zone (as read from "yyyy-MM-dd HH:mm:ss").
    static int64_t GetTimestampFromLocalDateTime(const std::tm& localTime);
    static std::chrono::system_clock::time_point GetDateTimeFromTimestamp(int64_t seconds);

    // ---- digests: lower-case hex (two digits a byte) or Base64; none for no bytes ----------
    static std::optional<std::string> ComputeMD5FromBytes(std::span<const uint8_t> bytes,
                                                          bool base64);
    // None for an empty path, a missing or unreadable file, or an empty one.
    static std::optional<std::string> ComputeMD5FromFile(const std::filesystem::path& path,
                                                         bool base64);

    // ---- numbers -------------------------------------------------------------------------
    // count / 1000 (not 1024), rounded to `decimals` places.
    static float BytesCountToKB(int64_t count, int decimals);

    // Draws r in [0, sum - 1] and answers the first index whose running sum exceeds r; the
    // number drawn is logged. Weights of 0 or less can never be drawn; -1 when none is
    // positive.
    static int RandomByWeight(std::span<const int> weights);
    // The same draw over items that report their own weight (`int GetWeight() const`);
    // none when no item has a positive weight.
    template <class TItem>
    requires requires(const TItem& item) { int{item.GetWeight()}; }
    static const TItem* RandomByWeight(const std::vector<TItem>& items);
    // `count` different elements of the list in random order (all of them when it holds
    // fewer; none for a count of 0 or less).
    template <class T>
    static std::vector<T> RandomFromList(const std::vector<T>& list, int count);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);
    // Makes the draws repeatable (tests, replays).
    static void SetRandomSeed(uint32_t seed);

    // ---- device --------------------------------------------------------------------------
    static bool IsNetworkAvailable();  // carrier or local network
    static bool IsWifi();              // local network
    // A tablet-shaped canvas: width / height is at least 0.7.
    static bool IsIPad();
    // The window manager's canvas size, or the screen size in pixels without one.
    static engine::Vector2 GetUICanvasSize();
    static std::optional<CameraView> GetUICamera();

    // ---- conversions ---------------------------------------------------------------------
    // Screen pixels (z = distance in front of the camera) to world, and world to screen
    // pixels (z = depth in front of the camera).
    static engine::Vector3 ScreenToWorldPoint(const CameraView& camera, engine::Vector3 screen);
    static engine::Vector3 WorldToScreenPoint(const CameraView& camera, engine::Vector3 world);
    // A screen point to the interface camera's world at distance 0; zero without that camera.
    static engine::Vector3 TransformScreenPos_To_UIWorldPos(engine::Vector2 screenPos);
    // A world point seen by `camera` (the main camera when none) into the interface camera's
    // world; zero when either camera is missing.
    static engine::Vector3 TransformWorldPos_To_UIWorldPos(engine::Vector3 worldPos,
                                                           const CameraView* camera = nullptr);
    // A screen length in pixels as a world length at the point's depth; 0 without a camera
    // or with a camera of no height.
    static float ScreenSizeToWorldSize(float length, const CameraView* camera,
                                       engine::Vector3 point);

    // ---- scene and memory ----------------------------------------------------------------
    // Sets the render layer of the object and of all its descendants.
    static void SetLayerDeep(engine::GameObject* object, int layer);
    // Unloads the assets nothing uses when asked to. Memory is otherwise released by its
    // owners at once, so there is nothing further to collect.
    static void ClearMemory(bool unloadAssets);

    // ---- texts ---------------------------------------------------------------------------
    // "mm:ss" below an hour with showHours off, else "hh:mm:ss"; every field at least two
    // digits; negative seconds count as 0.
    static std::string TimeSecondsToString(int64_t seconds, bool showHours);
    // Not empty and only the digits 0 to 9.
    static bool IsNumber(std::string_view text);
    static engine::Color Color255(float r, float g, float b, float a);
    // Ids count from 10001 in groups of eight: group and index both start at 1.
    static void GetLevelNumberInfo(int id, int& group, int& index);
};

template <class TItem>
requires requires(const TItem& item) {
    int{item.GetWeight()};
}
const TItem* GameUtil::RandomByWeight(const std::vector<TItem>& items) {
    std::vector<int> weights;
    weights.reserve(items.size());
    for (const TItem& item : items) {
        weights.push_back(item.GetWeight());
    }
    int index = RandomByWeight(std::span<const int>(weights));
    return index < 0 ? nullptr : &items[static_cast<size_t>(index)];
}

template <class T>
std::vector<T> GameUtil::RandomFromList(const std::vector<T>& list, int count) {
    std::vector<T> pool = list;
    size_t take = count <= 0 ? 0 : std::min(pool.size(), static_cast<size_t>(count));
    // Partial Fisher-Yates: the first `take` slots end up a uniform random selection.
    for (size_t i = 0; i < take; ++i) {
        size_t j = i + static_cast<size_t>(RandomRange(0, static_cast<int>(pool.size() - i)));
        std::swap(pool[i], pool[j]);
    }
    pool.resize(take);
    return pool;
}

}  // namespace Tintwork
