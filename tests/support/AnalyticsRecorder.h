/*
 * Installs a sink in the statistics helper that appends each event's name and parameters to a
 * list, which tests then search by name, type or parameter key. The sink is shared by the whole
 * program, and the destructor sets it to null instead of putting back an earlier one, so recorders
 * should not overlap.
 */
#pragma once
// Records every analytics event sent while it lives.

#include <optional>
#include <string>
#include <vector>

#include "platform/StatisticsHelper.h"

namespace testing_support {

struct RecordedEvent {
    std::string name;
    Tintwork::StatisticsHelper::Params params;

    // The first match wins. The pointer leads into params, so it lasts only as long as this event
    // and its unchanged parameters.
    const Tintwork::StatisticsHelper::Value* Find(const std::string& key) const {
        for (const auto& [k, v] : params) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    std::optional<std::string> Text(const std::string& key) const {
        const auto* v = Find(key);
        if (v == nullptr || !std::holds_alternative<std::string>(*v)) {
            return std::nullopt;
        }
        return std::get<std::string>(*v);
    }
    std::optional<long long> Int(const std::string& key) const {
        const auto* v = Find(key);
        // No conversion is tried: a number held as text gives nullopt, just like a missing key.
        if (v == nullptr || !std::holds_alternative<long long>(*v)) {
            return std::nullopt;
        }
        return std::get<long long>(*v);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : params) {
            keys.push_back(k);
        }
        return keys;
    }
};

class AnalyticsRecorder {
public:
    AnalyticsRecorder() {
        Tintwork::StatisticsHelper::SetSink(
            [this](const std::string& name, const Tintwork::StatisticsHelper::Params& params) {
                events.push_back({name, params});
            });
    }
    ~AnalyticsRecorder() { Tintwork::StatisticsHelper::SetSink(nullptr); }
    // The sink holds this object's address, and a copy's destructor would clear the sink under the
    // original.
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // Events of one name whose "type" is the text (any type when empty).
    std::vector<RecordedEvent> Of(const std::string& name, const std::string& type = "") const {
        std::vector<RecordedEvent> found;
        for (const RecordedEvent& e : events) {
            // An event without a text "type" compares as nullopt, so it matches only when no type
            // is asked for.
            if (e.name == name && (type.empty() || e.Text("type") == type)) {
                found.push_back(e);
            }
        }
        return found;
    }

    std::vector<RecordedEvent> events;
};

}  // namespace testing_support
