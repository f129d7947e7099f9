/*
 * Keeps a lock that decides when an interstitial may appear, and answers callers from
 * configuration values held in members. OnInit subscribes to the events and then reads the
 * configuration. Update and the two picture handlers open the lock, and a read that finds an
 * "OnTime" value closes it. When a picture starts, an open gate leads to the ad manager; on a
 * return to the app, the time away is compared with a duration from the table, the stored
 * preference or m_OffTime.
 */
#include "platform/GameAdEnableChecker.h"

#include "data/config/ConfigParser.h"
#include "engine/core/Time.h"
#include "game/common/ExtraConfigManager.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "platform/AdManager.h"

namespace Tintwork {

namespace {

// The stored back duration starts above any table's, so the first one read is kept.
constexpr int kNoStoredBackDuration = 999999999;

}  // namespace

// ---- the back-to-app table --------------------------------------------------------------------

std::optional<GameAdEnableChecker::InterstitialTimeIntervalConfig>
GameAdEnableChecker::InterstitialTimeIntervalConfig::Create(std::string_view text) {
    // Empty text gives no table, while text with only unusable parts gives a table without
    // entries. GetBackDuration_ShouldPlayAD treats both alike, because the lookup in an empty
    // table returns false.
    if (text.empty()) {
        return std::nullopt;
    }
    InterstitialTimeIntervalConfig config;
    // "0;600;60|600;1200;30" gives two entries; in "0;600;60|600;30" the second part has two
    // pieces and is dropped without a message.
    for (const std::string& part : FD::ConfigParser::Split(text, '|', false)) {
        const std::vector<std::string> pieces = FD::ConfigParser::Split(part, ';', false);
        if (pieces.size() != 3) {
            continue;
        }
        const std::optional<int> start = ExtraConfigManager::ParseInt(pieces[0]);
        const std::optional<int> end = ExtraConfigManager::ParseInt(pieces[1]);
        const std::optional<int> back = ExtraConfigManager::ParseInt(pieces[2]);
        if (start && end && back) {
            config.m_ConfigInfoList.push_back(
                {static_cast<float>(*start), static_cast<float>(*end), static_cast<float>(*back)});
        }
    }
    return config;
}

bool GameAdEnableChecker::InterstitialTimeIntervalConfig::TryGetBackDuration(
    float now, float& backDuration) const {
    if (m_ConfigInfoList.empty()) {
        backDuration = -1;
        return false;
    }
    for (const ConfigInfo& info : m_ConfigInfoList) {
        // The end is exclusive, so adjoining ranges do not clash: with 0 to 600 and 600 to 1200, a
        // time of 600 belongs to the second. Where ranges overlap, the earlier entry wins.
        if (info.startTime <= now && now < info.endTime) {
            backDuration = info.backDuration;
            return true;
        }
    }
    // Also reached by a time before the first range or in a gap. "Last" means last in the text,
    // not the latest range.
    backDuration = m_ConfigInfoList.back().backDuration;
    return true;
}

// ---- life cycle -------------------------------------------------------------------------------

void GameAdEnableChecker::OnInit() {
    gameObject()->SetPersistent(true);
    gameObject()->SetHidden(true);
    using P = GameResponse::Paint;
    m_refreshHandler = GameResponse::Common::onRefreshExtraConfig.AddWeak(
        this, &GameAdEnableChecker::OnRefreshExtraConfig);
    m_initFinishHandler =
        P::onPaintInitFinish.AddWeak(this, &GameAdEnableChecker::OnPaintInitFinish);
    m_finishAllHandler = P::onFinishAllPaint.AddWeak(this, &GameAdEnableChecker::OnFinishAllPaint);
    // The first read may create the configuration store, whose own announcement of its
    // defaults arrives while this read runs and is ignored.
    ReadAll();
}

void GameAdEnableChecker::OnDestroy() {
    GameResponse::Common::onRefreshExtraConfig.Remove(m_refreshHandler);
    GameResponse::Paint::onPaintInitFinish.Remove(m_initFinishHandler);
    GameResponse::Paint::onFinishAllPaint.Remove(m_finishAllHandler);
    m_refreshHandler = m_initFinishHandler = m_finishAllHandler = 0;
    SceneSingleton<GameAdEnableChecker>::OnDestroy();
}

void GameAdEnableChecker::Update() {
    // Opens the lock whatever m_Switch says; the switch is tested separately by isAdEnable and
    // CanPlayAD_OnBackToApp.
    if (!m_IsAdEnable && engine::Time::realtimeSinceStartup() > m_OnTime) {
        m_IsAdEnable = true;
    }
}

// ---- configuration ----------------------------------------------------------------------------

void GameAdEnableChecker::RefreshConfig() {
    ReadAll();
}

void GameAdEnableChecker::ReadAll() {
    // While this is set, OnRefreshExtraConfig returns at once, so an announcement raised by the
    // reads below cannot start a nested read.
    m_IsInRefreshing = true;
    _RefreshInterstitialADConfig();
    _RefreshVideoConfig();
    m_IsInRefreshing = false;
}

// A missing key leaves its member as it was, so a value from an earlier read stays in force.
// m_Check lets the picture handlers unlock only after a first read.
void GameAdEnableChecker::_RefreshInterstitialADConfig() {
    m_Check = true;
    const ExtraConfigManager& config = ExtraConfigManager::Instance();
    if (const auto text = config.GetConfigStr(kInterstitialSection, "Switch");
        text && !text->empty()) {
        // Any non-empty text other than "1" switches interstitials off.
        m_Switch = *text == "1";
    }
    if (const auto value = config.GetIntValue(kInterstitialSection, "FirstPic")) {
        m_FirstPic = *value;
    }
    if (const auto value = config.GetIntValue(kInterstitialSection, "StartPic")) {
        m_StartPic = *value;
    }
    // The clock is the time since the app started and is not reset here: with "OnTime" 300 and the
    // app up for 400 s, the next Update opens the lock again. Without a value the lock keeps its
    // state.
    if (const auto value = config.GetIntValue(kInterstitialSection, "OnTime")) {
        // A new unlock time applies from now on: the gate locks until it is met again.
        m_IsAdEnable = false;
        m_OnTime = *value;
    }
    if (const auto value = config.GetIntValue(kInterstitialSection, "OffTime")) {
        m_OffTime = *value;
    }
    if (const auto value = config.GetIntValue(kInterstitialSection, "Entry")) {
        m_Entry = *value;
    }
}

void GameAdEnableChecker::_RefreshVideoConfig() {
    if (const auto value = ExtraConfigManager::Instance().GetIntValue(kVideoSection, "Time")) {
        AdManager::CooldownTime_Video = static_cast<float>(*value);
    }
}

void GameAdEnableChecker::OnRefreshExtraConfig(RefreshExtraConfigArgs& args) {
    if (m_IsInRefreshing) {
        return;
    }
    // The table is loaded only here, and not from the announcement of the built-in defaults.
    // Missing or empty text keeps the table already held.
    if (!args.isOnInitDefaultData) {
        const auto text = ExtraConfigManager::Instance().GetConfigStr_NoSubKey(kTimeIntervalKey);
        if (text && !text->empty()) {
            m_InterstitialTimeIntervalConfig = InterstitialTimeIntervalConfig::Create(*text);
        }
    }
    ReadAll();
}

// ---- unlocking --------------------------------------------------------------------------------

void GameAdEnableChecker::OnPaintInitFinish(PaintInitFinishArgs&) {
    // Counts even while unlocked and is not reset by a new read. With m_StartPic 3 and five
    // pictures started, a lock closed by a read opens at the sixth.
    ++m_CurrentEnterPicCount;
    if (m_Check && !m_IsAdEnable && m_CurrentEnterPicCount >= m_StartPic) {
        m_IsAdEnable = true;
    }
}

// Works like OnPaintInitFinish, but counts finished pictures against m_FirstPic.
void GameAdEnableChecker::OnFinishAllPaint(FinishAllPaintArgs&) {
    ++m_CurrentFinishPicCount;
    if (m_Check && !m_IsAdEnable && m_CurrentFinishPicCount >= m_FirstPic) {
        m_IsAdEnable = true;
    }
}

// ---- decisions --------------------------------------------------------------------------------

GameAdEnableChecker::InterstitialADShowType GameAdEnableChecker::GetInterstitialADShowType() const {
    switch (m_Entry) {
        case -1:
            return InterstitialADShowType::None;
        case 1:
            return InterstitialADShowType::Exit;
        case 2:
            // Enter | Exit is 3, a value with no enumerator of its own, so callers must test the
            // bits rather than compare with Enter or Exit.
            return static_cast<InterstitialADShowType>(
                static_cast<int>(InterstitialADShowType::Enter) |
                static_cast<int>(InterstitialADShowType::Exit));
        // Takes 0 and any unknown code, in step with shouldShowInterstitialAD_OnEnter.
        default:
            return InterstitialADShowType::Enter;
    }
}

bool GameAdEnableChecker::TryShowInterstitialAD_OnEnter() const {
    if (!isAdEnable() || !shouldShowInterstitialAD_OnEnter()) {
        return false;
    }
    AdManager::ShowInterstitialAD(nullptr);
    return true;
}

bool GameAdEnableChecker::CanPlayAD_OnBackToApp(float onBackSecond) const {
    // The order matters: with the switch on, the duration is looked up even while the lock is
    // closed, and that lookup may store a new preference.
    return m_Switch && onBackSecond >= GetBackDuration_ShouldPlayAD() && m_IsAdEnable;
}

float GameAdEnableChecker::GetBackDuration_ShouldPlayAD() const {
    using Game::GamePrefs;
    const char* key = Game::PrefKeys::AdBackDuration;
    float fromTable = -1;
    if (!m_InterstitialTimeIntervalConfig ||
        !m_InterstitialTimeIntervalConfig->TryGetBackDuration(
            static_cast<float>(engine::Time::time()), fromTable)) {
        return static_cast<float>(GamePrefs::HasKey(key) ? GamePrefs::GetInt(key, m_OffTime)
                                                         : m_OffTime);
    }
    // With 120 stored and 60 in the table, 60 is stored and returned; if the table later says 90,
    // the stored 60 is still returned. So this const method can write to the preferences.
    const int stored = GamePrefs::GetInt(key, kNoStoredBackDuration);
    if (fromTable < static_cast<float>(stored)) {
        GamePrefs::SetInt(key, static_cast<int>(fromTable));
        return fromTable;
    }
    return static_cast<float>(stored);
}

}  // namespace Tintwork
