#pragma once
// What the theme and pack tables share: their valid entries listed by order (highest first,
// ties by id, then name, so the list is the same on every run), an entry's place in that list,
// and the "something new inside" test over the catalogue.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/proxies/IPicCatalogue.h"

namespace Tintwork::FD::CollectionTables {

// entries: (entry, id) pairs; Entry has `order` and `name`.
template <class Entry>
std::vector<Entry> SortedByOrder(std::vector<std::pair<Entry, int32_t>> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first.order != b.first.order) {
            return a.first.order > b.first.order;
        }
        if (a.second != b.second) {
            return a.second < b.second;
        }
        return a.first.name < b.first.name;
    });
    std::vector<Entry> result;
    result.reserve(entries.size());
    for (auto& entry : entries) {
        result.push_back(std::move(entry.first));
    }
    return result;
}

template <class Entry>
int IndexOfName(const std::vector<Entry>& sorted, const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// True when a picture listed under the collection's name carries a new flag.
inline bool HasNewPicture(const IPicCatalogue* catalogue, const std::string& name) {
    if (catalogue == nullptr) {
        return false;
    }
    const auto pictures = catalogue->GetPicDatas(name);
    return std::any_of(pictures.begin(), pictures.end(), [catalogue](const auto& picture) {
        return picture != nullptr && catalogue->IsPictureHasNewFlag(*picture);
    });
}

}  // namespace Tintwork::FD::CollectionTables
