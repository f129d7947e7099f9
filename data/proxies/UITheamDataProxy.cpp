/*
 * Chooses the interface theme for today, fetches changed bundles and hands out names, sprites and
 * element copies for a theme. Load fills m_Dic and CurUiTheam, then uses m_NeedDownLoadTheams as a
 * queue: the active theme leaves it first, and its finish callback marks the proxy done and starts
 * the chain that works through the rest. The getters taking a config build a resource name from
 * one of its prefixes and a suffix per type; those taking a name or the current theme find the
 * config and forward to them.
 */
#include "UITheamDataProxy.h"

#include <algorithm>

#include "data/config/AssetBundleRecords.h"
#include "data/dynamic/DynamicDataSources.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/common/PathDefine.h"
#include "runtime/CoroutineController.h"
#include "runtime/Format.h"
#include "runtime/UITheamAssetBundleManager.h"
#include "runtime/UITheamResManager.h"

namespace Tintwork::FD {

namespace {

// Describes how one type finds its resource: field selects the config string used as prefix,
// suffix is appended to it, and isElement marks the types that GetUITheamPrefabTrans may
// instantiate.
struct TypeEntry {
    std::string UITheamConfig::*field;
    const char* suffix;
    bool isElement;
};

const TypeEntry* Entry(UiTheamUIType type) {
    // Indexed by the number of the UiTheamUIType value, so the rows must keep the order of that
    // enum and a new type needs its row at the matching place.
    static const TypeEntry kTable[] = {
        {&UITheamConfig::banner, "_Topbanner", true},
        {&UITheamConfig::menu, "_Btmbanner", true},
        {&UITheamConfig::menu, "_MenuBg_Normal", false},
        {&UITheamConfig::menu, "_MenuBg_Select", false},
        {&UITheamConfig::subscript, "_PicTag", false},
        {&UITheamConfig::frame, "_PicFrame", false},
        {&UITheamConfig::banner, "_TopBannerBtn", false},
        {&UITheamConfig::pic_desc, "_PopTipBg", true},
        {&UITheamConfig::pic_desc, "_FinishDes", true},
    };
    const auto index = static_cast<int32_t>(type);
    // A number outside the enum, possible through a cast, yields null, which the callers treat as
    // a type without a resource.
    if (index < 0 || index >= static_cast<int32_t>(std::size(kTable))) {
        return nullptr;
    }
    return &kTable[index];
}

}  // namespace

UITheamDataProxy::UITheamDataProxy(UITheamSources sources) : m_Sources(std::move(sources)) {}

void UITheamDataProxy::Load() {
    Game::UITheamResManager::Instance();  // answers the late atlas requests from now on
    _Load();
}

void UITheamDataProxy::_Load() {
    CurUiTheam.reset();
    m_Dic.clear();
    const auto today = m_Sources.today ? m_Sources.today() : std::nullopt;
    const auto themes = m_Sources.themes ? m_Sources.themes() : std::vector<UITheamConfig>{};
    std::vector<std::string> names;
    for (const auto& theme : themes) {
        // The name becomes a file name and part of a URL: only plain names are taken.
        if (!Game::PathDefine::IsValidId(theme.type)) {
            engine::Log::Error(Game::Format(
                "UITheamDataProxy: skipped a theme with a bad name \"{0}\"", theme.type));
            continue;
        }
        // Both ends are inclusive. As today is taken at 00:00, an end_date of the 3rd at 00:00
        // still covers the whole 3rd. There is no break, so a later matching row replaces an
        // earlier one.
        if (today && theme.valid_date <= *today && *today <= theme.end_date) {
            CurUiTheam = theme;
        }
        // A repeated type keeps its first row here and enters names once, so its bundle is not
        // asked for twice.
        if (m_Dic.try_emplace(theme.type, theme).second) {
            names.push_back(theme.type);
        }
    }
    m_NeedDownLoadTheams = GetAssetBundleUpdateList(names);
    // The callback runs inside this call when the active theme needs no download, otherwise when
    // its download ends. Load can therefore return before the proxy is done.
    CheckDownLoadCurUITheam([this] {
        SetDone();
        CheckDownloadAssetBundle();
    });
}

std::optional<std::vector<std::string>> UITheamDataProxy::GetAssetBundleUpdateList(
    const std::vector<std::string>& names) const {
    Game::ConfigMD5Info* local = nullptr;
    Game::ConfigMD5Info* net = nullptr;
    DynamicDataSources::GetConfigMD5Infos(local, net);
    return AssetBundleRecords::UpdateList(local, net, names);
}

// Calls onFinish once on either path: handed on to the download, or directly at the end. An unset
// list and a list without the active theme both count as nothing to fetch.
void UITheamDataProxy::CheckDownLoadCurUITheam(std::function<void()> onFinish) {
    if (CurUiTheam && m_NeedDownLoadTheams) {
        auto& list = *m_NeedDownLoadTheams;
        const auto it = std::find(list.begin(), list.end(), CurUiTheam->type);
        if (it != list.end()) {
            // Taken out before the download starts, so the background chain does not fetch the
            // same bundle again.
            list.erase(it);
            StartDownloadAssetBundle(CurUiTheam->type, LoadPriority::High, std::move(onFinish));
            return;
        }
    }
    onFinish();
}

// Takes one name off the queue and passes itself as the finish callback, so the next download
// starts only after the current one has ended. An empty queue ends the chain.
void UITheamDataProxy::CheckDownloadAssetBundle() {
    if (!m_NeedDownLoadTheams || m_NeedDownLoadTheams->empty()) {
        return;
    }
    // Copied, not referenced, because the erase below destroys the element.
    const std::string name = m_NeedDownLoadTheams->front();
    m_NeedDownLoadTheams->erase(m_NeedDownLoadTheams->begin());
    const engine::WeakRef<UITheamDataProxy> self(this);
    // Waiting a frame keeps the chain from nesting: a name without a zip file name finishes at
    // once, and a row of them would otherwise call deeper and deeper. The proxy may be gone by
    // then, hence the weak reference.
    Game::CoroutineController::DelayDoActionNextFrame([this, self, name] {
        if (self) {
            StartDownloadAssetBundle(name, LoadPriority::Normal,
                                     [this] { CheckDownloadAssetBundle(); });
        }
    });
}

void UITheamDataProxy::StartDownloadAssetBundle(const std::string& uitheamName,
                                                LoadPriority priority,
                                                std::function<void()> onFinish) {
    const auto zipName = Game::PathDefine::GetAssetBundleZipFileName(uitheamName);
    if (!zipName) {
        // Finishing here as well lets the proxy report done, or the chain go on, when there is
        // nothing to request.
        if (onFinish) {
            onFinish();
        }
        return;
    }
    const Net::NetUrl url =
        Net::NetUrlDefine::GetAssetBundleFileUrl(Game::PathDefine::GetPlatformStr(), *zipName);
    const engine::WeakRef<UITheamDataProxy> self(this);
    // A bundle that does not match the server's list is fetched from the other server before
    // the download fails; only a matching one reaches the callback.
    auto matchesList = [name = *zipName](const std::vector<uint8_t>& bytes, const std::string&) {
        // The records are asked for at the time of the check, so no pointer to them has to outlive
        // the request.
        Game::ConfigMD5Info* local = nullptr;
        Game::ConfigMD5Info* net = nullptr;
        DynamicDataSources::GetConfigMD5Infos(local, net);
        const Game::ConfigMD5* served = net != nullptr ? net->GetABMD5(name) : nullptr;
        // Only a listed digest that differs rejects the bytes; a name without an entry has nothing
        // to compare with and passes.
        if (served != nullptr && !served->CompareMD5(bytes)) {
            engine::Log::Error(Game::Format(
                "UITheamDataProxy: StartDownloadAssetBundle(): digest mismatch, abName = {0}",
                name));
            return false;
        }
        return true;
    };
    Net::NetLoader::Instance()->Load(
        url, priority, kDownloadTimeoutSeconds,
        [this, self, uitheamName, name = *zipName, onFinish](const Net::NetLoadRequest& request,
                                                             int) {
            // The finish callbacks capture the bare proxy pointer, so once the proxy is gone they
            // must not run either.
            if (!self) {
                return;
            }
            if (!request.error().empty()) {
                engine::Log::Warning(Game::Format(
                    "UITheamDataProxy: StartDownloadAssetBundle(): FileLoad error! abName = {0}, "
                    "url = {1}, error = {2}",
                    name, request.url().urlContent(), request.error()));
            } else if (!request.bytes().empty()) {
                const std::span<const uint8_t> bytes(request.bytes());
                if (Game::UITheamAssetBundleManager::StoreDownloadedBundle(uitheamName, bytes)) {
                    // Recorded only once the bundle is on the device, so a failed store is
                    // fetched again at the next start.
                    OnDowloadABSuccess(name, bytes);
                    engine::Log::Info(Game::Format("成功更新 {0}", name));
                }
            }
            // Reached after an error, an empty answer, a failed store and a success alike. A
            // failed download thus delays the proxy's done state or the next bundle but does not
            // block them.
            if (onFinish) {
                onFinish();
            }
        },
        nullptr, matchesList);
}

void UITheamDataProxy::OnDowloadABSuccess(const std::string& zipName,
                                          std::span<const uint8_t> bytes) const {
    Game::ConfigMD5Info* local = nullptr;
    Game::ConfigMD5Info* net = nullptr;
    DynamicDataSources::GetConfigMD5Infos(local, net);
    // Without local records there is nothing to write to, and the download goes unrecorded. The
    // server's records may be null and are passed on as they are.
    if (local != nullptr) {
        AssetBundleRecords::RecordDownload(*local, net, zipName, bytes);
    }
}

bool UITheamDataProxy::IsPicInUITheam(const std::string& uiTheamName) const {
    // True only for the theme active today; another configured theme gives false, and so does an
    // empty name.
    return !uiTheamName.empty() && CurUiTheam && CurUiTheam->type == uiTheamName;
}

std::optional<std::string> UITheamDataProxy::GetCurUiTheamName() const {
    if (!CurUiTheam) {
        return std::nullopt;
    }
    return CurUiTheam->type;
}

std::optional<std::string> UITheamDataProxy::GetCurUiTheamDes() const {
    if (!CurUiTheam || CurUiTheam->event_desc.empty()) {
        return std::nullopt;
    }
    // Without a localizer the configured text itself is returned.
    return m_Sources.localize ? m_Sources.localize(CurUiTheam->event_desc) : CurUiTheam->event_desc;
}

std::optional<std::string> UITheamDataProxy::GetPicUiTheamDes(const std::string& uiTheamName,
                                                              const std::string& picName,
                                                              const std::string& whenStr) const {
    if (uiTheamName.empty() || picName.empty() || whenStr.empty() || !m_Sources.localize) {
        return std::nullopt;
    }
    // For theme "a", picture "b" and moment "c" the key is "a_b_c". The localizer returns the key
    // itself when it has no text, so an unchanged result means there is no description.
    const std::string key = uiTheamName + "_" + picName + "_" + whenStr;
    std::string text = m_Sources.localize(key);
    if (text == key) {
        return std::nullopt;
    }
    return text;
}

engine::Color UITheamDataProxy::GetCurUITheamBGColor() const {
    // Opaque white stands in when no theme is active.
    return CurUiTheam ? CurUiTheam->background : engine::Color{1, 1, 1, 1};
}

const UITheamConfig* UITheamDataProxy::GetUITheamConfig(const std::string& uiTheamName) const {
    if (uiTheamName.empty()) {
        return nullptr;
    }
    const auto it = m_Dic.find(uiTheamName);
    // The pointer refers to the entry in m_Dic and ends with the next load, which clears the map.
    return it == m_Dic.end() ? nullptr : &it->second;
}

std::string UITheamDataProxy::GetUITheamResName(const UITheamConfig* config, UiTheamUIType type) {
    const TypeEntry* entry = Entry(type);
    if (config == nullptr || entry == nullptr) {
        return {};
    }
    const std::string& prefix = config->*(entry->field);
    // With menu set to "Spring", menuBgNormal gives "Spring_MenuBg_Normal". An empty prefix gives
    // an empty name, not the bare suffix, so callers need only test for empty to know the theme
    // lacks this resource.
    return prefix.empty() ? std::string() : prefix + entry->suffix;
}

std::string UITheamDataProxy::GetGetUITheamPrefabName(const UITheamConfig* config,
                                                      UiTheamUIType type) {
    // Prefabs follow the same naming as sprites; only the type of the loaded resource differs.
    return GetUITheamResName(config, type);
}

bool UITheamDataProxy::IsElementType(UiTheamUIType type) {
    const TypeEntry* entry = Entry(type);
    return entry != nullptr && entry->isElement;
}

std::shared_ptr<engine::Sprite> UITheamDataProxy::GetUITheamSprite(const UITheamConfig* config,
                                                                   UiTheamUIType type) const {
    const std::string name = GetUITheamResName(config, type);
    if (name.empty()) {
        return nullptr;
    }
    return Game::UITheamResManager::Instance().GetSprite(name);
}

std::shared_ptr<engine::Sprite> UITheamDataProxy::GetUITheamSprite(const std::string& uiTheamName,
                                                                   UiTheamUIType type) const {
    if (uiTheamName.empty()) {
        return nullptr;
    }
    // An unknown name becomes a null config, then an empty resource name, and ends as no sprite.
    return GetUITheamSprite(GetUITheamConfig(uiTheamName), type);
}

std::shared_ptr<engine::Sprite> UITheamDataProxy::GetCurUITheamSprite(UiTheamUIType type) const {
    return CurUiTheam ? GetUITheamSprite(&*CurUiTheam, type) : nullptr;
}

// Goes from config to name to template to copy, and gives none as soon as one step fails. Types
// that are not elements are turned away before anything is loaded.
engine::RectTransform* UITheamDataProxy::GetUITheamPrefabTrans(const UITheamConfig* config,
                                                               UiTheamUIType type) const {
    if (config == nullptr || !IsElementType(type)) {
        return nullptr;
    }
    const std::string name = GetGetUITheamPrefabName(config, type);
    if (name.empty()) {
        return nullptr;
    }
    engine::GameObject* original =
        Game::UITheamResManager::Instance().Load<engine::GameObject>(name);
    if (original == nullptr) {
        return nullptr;
    }
    // Callers receive a copy, so what they change or destroy leaves the loaded template as it was
    // for the next request.
    engine::GameObject* copy = engine::Instantiate(original);
    if (copy == nullptr) {
        return nullptr;
    }
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        return rect;
    }
    // The transform is the caller's only handle on the copy, so a template without one gets it
    // added here.
    return copy->AddComponent<engine::RectTransform>();
}

engine::RectTransform* UITheamDataProxy::GetUITheamPrefabTrans(const std::string& uiTheamName,
                                                               UiTheamUIType type) const {
    if (uiTheamName.empty()) {
        return nullptr;
    }
    return GetUITheamPrefabTrans(GetUITheamConfig(uiTheamName), type);
}

engine::RectTransform* UITheamDataProxy::GetCurUITheamPrefabTrans(UiTheamUIType type) const {
    // Passes the active row itself, with no lookup in m_Dic.
    return CurUiTheam ? GetUITheamPrefabTrans(&*CurUiTheam, type) : nullptr;
}

}  // namespace Tintwork::FD
