#pragma once
// What the player save needs to know of the configuration tables, kept apart from the save's
// own headers so that either can be included without the other.
#include <string>
#include <unordered_set>

namespace Tintwork {
struct TotalConfigData;
class PictureData;
}  // namespace Tintwork

namespace Tintwork::FD {

// Every picture id of the picture table and the daily table.
std::unordered_set<std::string> ConfiguredPictureIds(const TotalConfigData& config);

// The id and class a play-day entry records for a catalogue picture.
std::string PictureIdOf(const PictureData& picture);
std::string PictureClassOf(const PictureData& picture);

}  // namespace Tintwork::FD
