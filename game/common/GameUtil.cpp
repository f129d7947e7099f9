/*
 * Answers the game's common questions about time, digests, random draws, the device and
 * coordinates through static functions. Two things persist between calls: a table of host
 * callbacks, and one random engine behind a lock. Device, canvas, camera and unload calls look
 * their callback up in the table on each call and take a fallback when it is empty, so they work
 * before the table is filled. World positions reach the interface by way of screen pixels: one
 * camera projects the point, the other places it again. The weighted pick, the range draw and the
 * seeding share the engine, so each draw shifts the results of later ones.
 */
#include "GameUtil.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/codec/Digest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "runtime/Format.h"


namespace Tintwork {
namespace {

// A function-local static is built on first use, so the table exists even for a caller that runs
// during static initialization.
GameUtilServices& ServiceTable() {
    static GameUtilServices services;
    return services;
}

// Draws happen on the main thread, but a lock keeps a stray worker from corrupting the engine.
std::mutex& RandomMutex() {
    static std::mutex mutex;
    return mutex;
}

// Starts from a system-random seed, so runs differ until SetRandomSeed replaces it. Touch the
// engine only while holding RandomMutex.
std::mt19937& RandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

NetworkReachability Reachability() {
    const auto& source = ServiceTable().reachability;
    // Without a device layer (desktop) the machine counts as on a local network: a download
    // that then fails reports its own error.
    return source ? source() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::optional<CameraView> MainCamera() {
    const auto& source = ServiceTable().mainCamera;
    return source ? source() : std::nullopt;
}

// Width over height; a camera without height counts as square, which avoids a division by zero.
float Aspect(const CameraView& camera) {
    return camera.pixelHeight > 0 ? camera.pixelWidth / camera.pixelHeight : 1.0f;
}

// Half the view height at a distance in front of the camera.
float HalfHeightAt(const CameraView& camera, float distance) {
    // An orthographic view has the same height at every distance, so the distance is ignored here.
    if (camera.orthographic) {
        return camera.orthographicSize;
    }
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    // fieldOfView is the full vertical angle, so half of it spans centre to top edge: 60 degrees
    // at distance 10 gives 10 * tan(30°), about 5.77.
    return distance * std::tan(camera.fieldOfView * 0.5f * kDegToRad);
}

}  // namespace

// ---- services ----------------------------------------------------------------------------

void GameUtil::SetServices(GameUtilServices services) {
    // Replaces the whole table. To change one callback, copy Services(), edit the copy and pass it
    // back, or the others are lost.
    ServiceTable() = std::move(services);
}

const GameUtilServices& GameUtil::Services() {
    return ServiceTable();
}

// ---- time stamps -------------------------------------------------------------------------

int64_t GameUtil::GetCurrentTimestamp() {
    return engine::Time::UnixSeconds();
}

int64_t GameUtil::GetTimestampFromDateTime(std::chrono::system_clock::time_point time) {
    // Floor rather than truncation keeps times before 1970 in order: half a second before the
    // epoch gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

int64_t GameUtil::GetTimestampFromLocalDateTime(const std::tm& localTime) {
    // mktime normalizes the fields of the struct it is given, so it works on a copy. It returns -1
    // for a time it cannot represent.
    std::tm copy = localTime;
    copy.tm_isdst = -1;  // let the zone rules decide, so summer dates come out right
    return static_cast<int64_t>(std::mktime(&copy));
}

std::chrono::system_clock::time_point GameUtil::GetDateTimeFromTimestamp(int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// ---- digests -----------------------------------------------------------------------------

std::optional<std::string> GameUtil::ComputeMD5FromBytes(std::span<const uint8_t> bytes,
                                                         bool base64) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    return base64 ? engine::Digest::Md5Base64(bytes) : engine::Digest::Md5Hex(bytes);
}

std::optional<std::string> GameUtil::ComputeMD5FromFile(const std::filesystem::path& path,
                                                        bool base64) {
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Reads the whole file into memory before hashing, so memory use grows with file size.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(); only a real read error does, and a digest
    // of partial content is then withheld.
    if (in.bad()) {
        engine::Log::Error(
            Game::Format("GameUtil: ComputeMD5FromFile() cannot read {0}", path.string()));
        return std::nullopt;
    }
    // An empty file yields no bytes and so gets no digest here.
    return ComputeMD5FromBytes(bytes, base64);
}

// ---- numbers -----------------------------------------------------------------------------

float GameUtil::BytesCountToKB(int64_t count, int decimals) {
    // Places outside 0 to 9 are clamped. With one place, 1234567 bytes become 1234.567, scaled to
    // 12345.67, rounded to 12346 and returned as 1234.6.
    int places = std::clamp(decimals, 0, 9);
    double scale = std::pow(10.0, places);
    return static_cast<float>(std::round(static_cast<double>(count) / 1000.0 * scale) / scale);
}

int GameUtil::RandomByWeight(std::span<const int> weights) {
    // A 64-bit sum, since several large int weights could overflow an int.
    int64_t sum = 0;
    for (int w : weights) {
        sum += std::max(w, 0);
    }
    if (sum <= 0) {
        return -1;
    }
    int64_t r = 0;
    {
        // The lock covers just the draw; logging and the search run without it.
        std::lock_guard lock(RandomMutex());
        r = std::uniform_int_distribution<int64_t>(0, sum - 1)(RandomEngine());
    }
    engine::Log::Info(Game::Format("GameUtil: RandomByWeight() random = {0}", r));
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += std::max(weights[i], 0);
        // Strictly greater, so a zero weight is never picked. Weights {2, 0, 3} sum to 5: r of 0
        // or 1 gives index 0, r of 2 to 4 gives index 2.
        if (running > r) {
            return static_cast<int>(i);
        }
    }
    return -1;  // not reached: the last positive weight brings the sum above r
}

int GameUtil::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::lock_guard lock(RandomMutex());
    // The distribution includes both ends, hence the -1. RandomRange(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(RandomEngine());
}

// The same seed repeats results only if the same draws follow in the same order, whichever
// function makes them.
void GameUtil::SetRandomSeed(uint32_t seed) {
    std::lock_guard lock(RandomMutex());
    RandomEngine().seed(seed);
}

// ---- device ------------------------------------------------------------------------------

bool GameUtil::IsNetworkAvailable() {
    return Reachability() != NetworkReachability::NotReachable;
}

bool GameUtil::IsWifi() {
    return Reachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool GameUtil::IsIPad() {
    engine::Vector2 size = GetUICanvasSize();
    if (size.y <= 0) {
        return false;
    }
    // A portrait canvas of 1536 x 2048 gives 0.75 and passes; 1080 x 1920 gives 0.5625 and does
    // not. Any landscape canvas passes.
    return size.x / size.y >= 0.7f;
}

engine::Vector2 GameUtil::GetUICanvasSize() {
    const auto& source = ServiceTable().uiCanvasSize;
    if (source) {
        // The callback may also answer with no size, which falls through to the screen size.
        if (std::optional<engine::Vector2> size = source()) {
            return *size;
        }
    }
    return {static_cast<float>(engine::Application::screenWidth()),
            static_cast<float>(engine::Application::screenHeight())};
}

std::optional<CameraView> GameUtil::GetUICamera() {
    const auto& source = ServiceTable().uiCamera;
    return source ? source() : std::nullopt;
}

// ---- conversions -------------------------------------------------------------------------

engine::Vector3 GameUtil::ScreenToWorldPoint(const CameraView& camera, engine::Vector3 screen) {
    if (camera.pixelWidth <= 0 || camera.pixelHeight <= 0) {
        return camera.position;
    }
    // Maps pixels to -1..1 across the view, then scales by the half extents. With orthographic
    // size 5 and 1000 x 2000 pixels, the top right corner becomes local (2.5, 5) before the
    // camera's rotation and position apply.
    float ndcX = screen.x / camera.pixelWidth * 2.0f - 1.0f;
    float ndcY = screen.y / camera.pixelHeight * 2.0f - 1.0f;
    float halfHeight = HalfHeightAt(camera, screen.z);
    engine::Vector3 local(ndcX * halfHeight * Aspect(camera), ndcY * halfHeight, screen.z);
    return camera.position + camera.rotation * local;
}

engine::Vector3 GameUtil::WorldToScreenPoint(const CameraView& camera, engine::Vector3 world) {
    engine::Vector3 local = camera.rotation.Inverse() * (world - camera.position);
    float halfHeight = HalfHeightAt(camera, local.z);
    // The half height is 0 for a perspective camera when the point lies at zero depth; returning
    // early avoids dividing by it.
    if (camera.pixelWidth <= 0 || camera.pixelHeight <= 0 || halfHeight == 0) {
        return {0, 0, local.z};
    }
    float ndcX = local.x / (halfHeight * Aspect(camera));
    float ndcY = local.y / halfHeight;
    return {(ndcX + 1.0f) * 0.5f * camera.pixelWidth, (ndcY + 1.0f) * 0.5f * camera.pixelHeight,
            local.z};
}

engine::Vector3 GameUtil::TransformScreenPos_To_UIWorldPos(engine::Vector2 screenPos) {
    std::optional<CameraView> ui = GetUICamera();
    if (!ui) {
        return {};
    }
    return ScreenToWorldPoint(*ui, engine::Vector3(screenPos.x, screenPos.y, 0));
}

engine::Vector3 GameUtil::TransformWorldPos_To_UIWorldPos(engine::Vector3 worldPos,
                                                          const CameraView* camera) {
    std::optional<CameraView> seen = camera ? std::optional<CameraView>(*camera) : MainCamera();
    std::optional<CameraView> ui = GetUICamera();
    if (!seen || !ui) {
        return {};
    }
    engine::Vector3 screen = WorldToScreenPoint(*seen, worldPos);
    // Only the pixel position carries over; the depth seen by the first camera is dropped.
    return ScreenToWorldPoint(*ui, engine::Vector3(screen.x, screen.y, 0));
}

float GameUtil::ScreenSizeToWorldSize(float length, const CameraView* camera,
                                      engine::Vector3 point) {
    if (camera == nullptr || camera->pixelHeight <= 0) {
        return 0;
    }
    float depth = (camera->rotation.Inverse() * (point - camera->position)).z;
    // The absolute depth keeps the scale positive for points behind the camera.
    float halfHeight = HalfHeightAt(*camera, std::fabs(depth));
    // World units per pixel times length: at half height 5 and 2000 pixels, 100 pixels measure 0.5
    // units.
    return length * halfHeight / (camera->pixelHeight * 0.5f);
}

// ---- scene and memory --------------------------------------------------------------------

void GameUtil::SetLayerDeep(engine::GameObject* object, int layer) {
    if (object == nullptr) {
        return;
    }
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children()) {
        SetLayerDeep(child->gameObject(), layer);
    }
}

void GameUtil::ClearMemory(bool unloadAssets) {
    if (!unloadAssets) {
        return;
    }
    if (const auto& unload = ServiceTable().unloadUnusedAssets) {
        unload();
    }
}

// ---- texts -------------------------------------------------------------------------------

std::string GameUtil::TimeSecondsToString(int64_t seconds, bool showHours) {
    int64_t s = std::max<int64_t>(seconds, 0);
    // From one hour on, hours appear even with showHours off: 3599 gives "59:59", 3600 gives
    // "01:00:00".
    if (s < 3600 && !showHours) {
        return Game::Format("{0:D2}:{1:D2}", s / 60, s % 60);
    }
    return Game::Format("{0:D2}:{1:D2}:{2:D2}", s / 3600, s % 3600 / 60, s % 60);
}

bool GameUtil::IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Alpha also runs from 0 to 255, not 0 to 1. Values are not clamped.
engine::Color GameUtil::Color255(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void GameUtil::GetLevelNumberInfo(int id, int& group, int& index) {
    int offset = id - 10001;
    int quotient = offset / 8;
    int remainder = offset % 8;
    // Id 10009 has offset 8, so group 2, index 1. Id 10000 has offset -1, which C++ divides to
    // quotient 0, remainder -1; the correction makes it group 0, index 8.
    if (remainder < 0) {  // floor division for ids below the first
        remainder += 8;
        quotient -= 1;
    }
    group = quotient + 1;
    index = remainder + 1;
}

}  // namespace Tintwork
