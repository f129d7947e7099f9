/*
 * Passes the game's preference calls straight to engine::PlayerPrefs, adding only a bool form
 * stored as an integer, and maps each player setting to its preference key and its initial value.
 * Nothing is cached here, so every read sees what PlayerPrefs holds.
 */
#include "GamePrefs.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Game {

void GamePrefs::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}

std::string GamePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void GamePrefs::SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

int GamePrefs::GetInt(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void GamePrefs::SetFloat(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
}

float GamePrefs::GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

void GamePrefs::SetBool(const std::string& key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool GamePrefs::GetBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 reads as true; a 2 written through SetInt under the same key reads as false.
    // The default travels as 1 or 0, so it comes back unchanged when the key is absent.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool GamePrefs::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

void GamePrefs::DeleteKey(const std::string& key) {
    engine::PlayerPrefs::DeleteKey(key);
}

void GamePrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

bool GamePrefs::Save() {
    return engine::PlayerPrefs::Save();
}

}  // namespace Game

namespace Tintwork::FD {

const char* PlayerSettingKey(PlayerSettingType type) {
    // The keys do not follow the setting names, so look here before reading a preference directly:
    // music, for one, is kept under IsPlaySound. A value outside the enumeration falls through to
    // the empty key.
    switch (type) {
        case PlayerSettingType::auto_switch:
            return Game::PrefKeys::IsAutoSwitchColor;
        case PlayerSettingType::hide_colored:
            return Game::PrefKeys::IsHideColoredPicture;
        case PlayerSettingType::hide_number:
            return Game::PrefKeys::IsHideFinishedColorBlock;
        case PlayerSettingType::shake_switch:
            return Game::PrefKeys::IsVibration;
        case PlayerSettingType::tap_effect:
            return Game::PrefKeys::IsPlayParticle;
        case PlayerSettingType::music:
            return Game::PrefKeys::IsPlaySound;
    }
    return "";
}

bool PlayerSettingDefault(PlayerSettingType type) {
    // Everything except hide_colored starts switched on, and a setting added to the enumeration
    // later does too unless it is named here.
    return type != PlayerSettingType::hide_colored;
}

}  // namespace Tintwork::FD
