#pragma once
// Texts of the home screen: the localised text of a key, or the key itself (the English
// wording) when no language table answers, so a label never stays blank.

#include <string>

#include "game/common/DataHelper.h"

namespace Tintwork {

inline std::string HomeText(const std::string& key) {
    std::string text = DataHelper::GetLocalizationText(key);
    return text.empty() ? key : text;
}

}  // namespace Tintwork
