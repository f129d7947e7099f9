/*
 * Supplies the inputs content proxies depend on: parsed tables, a pinned date and an in-memory
 * picture catalogue. Tables are returned by value, so a test may edit its own before loading a
 * proxy. The date rules work differently: DateRules installs callbacks in DataExtension's shared
 * context, which affects code asking DataExtension while the object lives. The catalogue starts
 * empty and is filled by the test, pictures first and then the lists that refer to them.
 */
#pragma once
// Shared pieces of the content proxy tests: the fixture configuration, a fixed "today" for the
// date rules, and a fake picture catalogue.
#include "data/config/ConfigParser.h"
#include "data/config/DataExtension.h"
#include "data/proxies/IPicCatalogue.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace content_test {

// A file that cannot be read becomes empty text, so no failure is reported at this point.
inline std::string FixtureText(const std::string& name) {
    return engine::Files::ReadText(std::string(HUEBERRY_TEST_FIXTURES_DIR) + "/data/" + name)
        .value_or("");
}

// ASSERT cannot be used in a function that returns a value, so a failed parse is recorded by
// EXPECT and the test goes on with empty tables.
inline Tintwork::TotalConfigData LoadTables(const std::string& name = "content-tables.json") {
    engine::LogCapture quiet;  // the fixture holds rows the parser rejects on purpose
    auto tables = Tintwork::FD::ConfigParser::Parse(FixtureText(name));
    EXPECT_TRUE(tables.has_value()) << name;
    return tables.value_or(Tintwork::TotalConfigData{});
}

// Installs today and the active-day count for the date rules; clears them afterwards.
class DateRules {
public:
    explicit DateRules(Tintwork::DateTime today, int activeDays = 1)
        : m_today(today), m_days(activeDays) {
        // The callbacks hold this and read the members when called, so SetToday and SetActiveDays
        // take effect without installing the context again.
        Tintwork::FD::DataExtension::SetContext(
            {[this] { return std::optional<Tintwork::DateTime>(m_today); },
             [this] { return m_days; },
             {}});
    }
    // Clears whatever context is installed, so the lifetimes of two DateRules should not overlap.
    ~DateRules() { Tintwork::FD::DataExtension::ClearContext(); }
    // A copy's destructor would clear the context while the original still relies on it.
    DateRules(const DateRules&) = delete;
    DateRules& operator=(const DateRules&) = delete;

    void SetToday(Tintwork::DateTime today) { m_today = today; }
    void SetActiveDays(int days) { m_days = days; }
    // Gives the same date to code that takes its own source. The returned function must not
    // outlive this object.
    std::function<std::optional<Tintwork::DateTime>()> TodaySource() {
        return [this] { return std::optional<Tintwork::DateTime>(m_today); };
    }

private:
    Tintwork::DateTime m_today;
    int m_days;
};

class FakeCatalogue : public Tintwork::FD::IPicCatalogue {
public:
    // A picture valid from..to; class "Special" makes it an event picture.
    void Add(const std::string& id, Tintwork::DateTime from, Tintwork::DateTime to,
             const std::string& className = "Animals") {
        auto p = std::make_shared<Tintwork::PictureData>();
        p->nameID = id;
        p->className = className;
        p->c_valid_type = "date";
        p->validDate = from;
        p->endDate = to;
        // Adding an id again replaces it here, but lists filled earlier keep sharing the previous
        // object.
        m_pictures[id] = p;
    }
    void AddToList(const std::string& listName, const std::string& id) {
        // at() throws for an unknown id, so Add must come before AddToList.
        m_lists[listName].push_back(m_pictures.at(id));
    }
    void SetNew(const std::string& id) { m_new.insert(id); }

    std::shared_ptr<Tintwork::PictureData> GetPicData(const std::string& id) const override {
        const auto it = m_pictures.find(id);
        return it == m_pictures.end() ? nullptr : it->second;
    }
    int GetTotalPicCount(bool includeEventPic) const override {
        int n = 0;
        for (const auto& [id, p] : m_pictures) {
            // The condition groups as (includeEventPic || !IsEventPic()). With one ordinary and
            // one "Special" picture the count is 2 when events are included and 1 otherwise.
            n += includeEventPic || !p->IsEventPic() ? 1 : 0;
        }
        return n;
    }
    std::vector<std::shared_ptr<Tintwork::PictureData>> GetPicDatas(
        const std::string& className) const override {
        // Lists are found by the name given to AddToList; a picture's own className does not put
        // it in one.
        const auto it = m_lists.find(className);
        return it == m_lists.end() ? std::vector<std::shared_ptr<Tintwork::PictureData>>{}
                                   : it->second;
    }
    bool IsPictureHasNewFlag(const Tintwork::PictureData& picture) const override {
        return m_new.count(picture.nameID) != 0;
    }

private:
    std::map<std::string, std::shared_ptr<Tintwork::PictureData>> m_pictures;
    std::map<std::string, std::vector<std::shared_ptr<Tintwork::PictureData>>> m_lists;
    std::set<std::string> m_new;
};

}  // namespace content_test
