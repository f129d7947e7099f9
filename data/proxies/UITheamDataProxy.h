#pragma once
// UITheamDataProxy: the configured interface themes, the one active today, and the download of
// their resource bundles.
//
// Load picks the active theme (the last one in table order whose window holds today), then
// downloads the bundles the manifest marks as changed: the active theme's first, before the
// proxy reports done, the others one after another in the background. A downloaded bundle is
// checked against the manifest's digest, unpacked and stored as "/ResAb/ui_<name>.aba"; only
// then is it recorded as current. Theme names are checked before they become file names or
// URLs: a theme with a bad name is skipped with an error line. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/config/ConfigRecords.h"
#include "DataProxy.h"
#include "data/net/LoadPriority.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace Tintwork::FD {

enum class UiTheamUIType : int32_t {
    topBanner = 0,
    btmBanner = 1,
    menuBgNormal = 2,
    menuBgSelect = 3,
    picTag = 4,
    picFrame = 5,
    topBannerbtnIcon = 6,
    popWinBg = 7,
    finishDes = 8,
};

// What the proxy reads from the rest of the data layer.
struct UITheamSources {
    std::function<std::vector<UITheamConfig>()> themes;       // the configured table
    std::function<std::optional<DateTime>()> today;           // the network date at 00:00
    std::function<std::string(const std::string&)> localize;  // the key itself when it has no text
};

class UITheamDataProxy : public DataProxy {
public:
    static constexpr int32_t kDownloadTimeoutSeconds = 5;

    explicit UITheamDataProxy(UITheamSources sources = {});

    void Load() override;
    void SetDone() { m_IsDone = true; }

    bool IsInUITheam() const { return CurUiTheam.has_value(); }
    bool IsPicInUITheam(const std::string& uiTheamName) const;
    std::optional<std::string> GetCurUiTheamName() const;
    std::optional<std::string> GetCurUiTheamDes() const;
    std::optional<std::string> GetPicUiTheamDes(const std::string& uiTheamName,
                                                const std::string& picName,
                                                const std::string& whenStr) const;
    engine::Color GetCurUITheamBGColor() const;
    const UITheamConfig* GetUITheamConfig(const std::string& uiTheamName) const;

    static std::string GetUITheamResName(const UITheamConfig* config, UiTheamUIType type);
    static std::string GetGetUITheamPrefabName(const UITheamConfig* config, UiTheamUIType type);
    static bool IsElementType(UiTheamUIType type);

    std::shared_ptr<engine::Sprite> GetUITheamSprite(const UITheamConfig* config,
                                                     UiTheamUIType type) const;
    std::shared_ptr<engine::Sprite> GetUITheamSprite(const std::string& uiTheamName,
                                                     UiTheamUIType type) const;
    std::shared_ptr<engine::Sprite> GetCurUITheamSprite(UiTheamUIType type) const;
    // A new copy of the theme's element template, or none; the caller owns the copy.
    engine::RectTransform* GetUITheamPrefabTrans(const UITheamConfig* config,
                                                 UiTheamUIType type) const;
    engine::RectTransform* GetUITheamPrefabTrans(const std::string& uiTheamName,
                                                 UiTheamUIType type) const;
    engine::RectTransform* GetCurUITheamPrefabTrans(UiTheamUIType type) const;

    const std::optional<std::vector<std::string>>& needDownLoadTheams() const {
        return m_NeedDownLoadTheams;
    }

private:
    void _Load();
    std::optional<std::vector<std::string>> GetAssetBundleUpdateList(
        const std::vector<std::string>& names) const;
    void CheckDownLoadCurUITheam(std::function<void()> onFinish);
    void CheckDownloadAssetBundle();
    void StartDownloadAssetBundle(const std::string& uitheamName, LoadPriority priority,
                                  std::function<void()> onFinish);
    void OnDowloadABSuccess(const std::string& zipName, std::span<const uint8_t> bytes) const;

    UITheamSources m_Sources;
    std::map<std::string, UITheamConfig> m_Dic;
    std::optional<UITheamConfig> CurUiTheam;
    std::optional<std::vector<std::string>> m_NeedDownLoadTheams;
};

}  // namespace Tintwork::FD
