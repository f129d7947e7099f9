// Cost of building the picture catalogue at start-up and of sorting it again (the sale of the
// day re-sorts every class): 5,000 pictures over a dozen classes, with date and play-day
// releases, pencil prices, feature marks, extra classes, a theme and a pencil pack.
#include "data/config/DataExtension.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/proxies/PicDataProxy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GameResponse.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tintwork;

constexpr int kPictures = 5000;
// A fixed day, so the same pictures are released whenever the benchmark runs. It lies after every
// validDate that MakeTables gives out, the latest of which fall in 2023.
constexpr DateTime kToday = DateTime::Make(2024, 5, 10);

// Serves as both the theme source and the pack source, with one theme and one pack, each under id
// 1. The lists hold picture names only; the calls for full picture data return nothing.
class Collections : public FD::IThemePicSource, public FD::IPackPicSource {
public:
    std::vector<FD::PicCollectionInfo> GetAllThemeInfo() const override { return {theme}; }
    bool IsThemeType(const std::string& name) const override { return name == theme.name; }
    std::vector<int32_t> GetAllThemesId(bool) const override { return {1}; }
    std::vector<PicData> GetThemePicData(int32_t) const override { return {}; }
    std::vector<FD::PicCollectionInfo> GetAllPacksInfo() const override { return {pencilPack}; }
    bool IsPackType(const std::string& name) const override { return name == pencilPack.name; }
    std::vector<int32_t> GetAllPacksId(bool) const override { return {1}; }
    std::vector<PicData> GetPackPicData(int32_t) const override { return {}; }
    void AddPicToConvertPack(const std::string& pic) override { pencilPack.pics.push_back(pic); }

    FD::PicCollectionInfo theme{"Ocean", {}};
    FD::PicCollectionInfo pencilPack{"PencilPack", {}};
};

// Builds the same tables on each call: every property follows from the index i through a
// remainder, so the kinds of picture overlap in many combinations without random numbers.
TotalConfigData MakeTables() {
    static const char* kClasses[] = {"Animals",  "Flowers", "Mandala",  "Places", "Food",
                                     "Patterns", "People",  "Vehicles", "Birds",  "Fish"};
    TotalConfigData tables;
    tables.globalDatas.push_back(
        {1,
         "New Arrivals,Features,Animals,Flowers,Mandala,Places,Food,Patterns,People,Theme,"
         "Packs,Others"});
    for (int i = 0; i < kPictures; ++i) {
        auto pic = std::make_shared<PictureData>();
        pic->c_id = i;
        pic->nameID = "pic_" + std::to_string(i);
        pic->className = kClasses[i % 10];
        // Scatters the order values so the sort has real work. 7919 shares no factor with 1000, so
        // each run of 1000 pictures gets every value once (i = 1 gives 919, i = 2 gives 838), and
        // over 5,000 pictures five share each value, which brings ties into the sort.
        pic->c_order = (i * 7919) % 1000;
        if (i % 5 == 4) {
            pic->c_valid_type = "playdays";
            // Only i = 4, 9, 14 and so on get here, so the value is one of 4, 9, 14, 19, 24, 29,
            // 34 and 39: half below and half above the 20 active days that the fixture reports.
            pic->validDateForPlayDays = i % 40;
            pic->endDateForPlayDays = 2147483647;
        } else {
            pic->c_valid_type = i % 6 == 0 ? "date,pay" : "date";
            // i % 5 is 0 to 3 in this branch, so the years run from 2020 to 2023, and a day of at
            // most 28 exists in every month. For i = 6 this gives 7 July 2021, with a price of 26
            // pencils below.
            pic->validDate = DateTime::Make(2020 + i % 5, 1 + i % 12, 1 + i % 28);
            pic->endDate = DateTime::FarFuture();
            if (i % 6 == 0) {
                pic->PayInfoList.push_back({PriceType::pencil, 20 + i % 30});
            }
        }
        if (i % 11 == 0) {
            pic->feature.push_back(FeatureType::hot);
        }
        if (i % 9 == 0) {
            // The shift by 3 means the extra class always differs from the main one: i = 9 is in
            // Fish and also in Mandala.
            pic->extraClassNames = std::vector<std::string>{kClasses[(i + 3) % 10]};
        }
        tables.picDatas.push_back(std::move(pic));
    }
    return tables;
}

// Holds all that a catalogue reads from. The sources point into this object, so it must outlive
// the catalogue and stay where it is; both benchmarks declare it first.
struct Fixture {
    Fixture() {
        // The process id in the name keeps benchmark runs at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("hueberry_bench_catalogue_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::PlayerPrefs::UseFolder(folder);
        FD::DataExtension::SetContext({[] { return std::optional<DateTime>(kToday); },
                                       [] { return int32_t{20}; },
                                       [](const std::string&) { return false; }});
        globals.LoadFrom(&tables);
        // Every 13th picture joins the theme, 385 in all; the names must match the nameID pattern
        // of MakeTables.
        for (int i = 0; i < kPictures; i += 13) {
            collections.theme.pics.push_back("pic_" + std::to_string(i));
        }
    }
    ~Fixture() {
        FD::DataExtension::ClearContext();
        // The preferences leave the folder before it is deleted.
        engine::PlayerPrefs::UseFolder({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The one Collections object fills both the theme and the pack slot, as it implements both
    // interfaces.
    FD::PicDataSources Sources() {
        FD::PicDataSources sources;
        sources.config = [this] { return &tables; };
        sources.today = [] { return kToday; };
        sources.activeDayCount = [] { return int32_t{20}; };
        sources.globals = &globals;
        sources.themes = &collections;
        sources.packs = &collections;
        return sources;
    }

    std::filesystem::path folder;
    TotalConfigData tables = MakeTables();
    FD::GlobalDataProxy globals;
    Collections collections;
};

void BM_BuildCatalogue5000(benchmark::State& state) {
    Fixture fixture;
    int classes = 0;
    for (auto _ : state) {
        // AddPicToConvertPack appends to this list and the tables are shared by all rounds, so
        // both are put back to their first state. Otherwise the list could grow from round to
        // round and later rounds would measure different work. The reset is part of the measured
        // time.
        fixture.collections.pencilPack.pics.clear();
        for (auto& pic : fixture.tables.picDatas) {
            pic->unLockDate = DateTime{};
        }
        FD::PicDataProxy catalogue(fixture.Sources());
        catalogue.Load();
        classes = static_cast<int>(catalogue.GetAllPicClass().size());
        benchmark::DoNotOptimize(catalogue.GetTotalPicCount(true));
    }
    state.counters["classes"] = classes;
}
BENCHMARK(BM_BuildCatalogue5000)->Unit(benchmark::kMillisecond);

void BM_SortCatalogue5000(benchmark::State& state) {
    Fixture fixture;
    FD::PicDataProxy catalogue(fixture.Sources());
    // Loading happens once, outside the timed loop, so only the work of the sale event is
    // measured.
    catalogue.Load();
    for (auto _ : state) {
        catalogue.OnCreateSalePic(CreateSalePicArgs{});
        benchmark::DoNotOptimize(catalogue.GetPicClass(0));
    }
    state.counters["new_arrivals"] =
        static_cast<double>(catalogue.GetPicDatas(FD::PicDataProxy::NewArrivalsClassName).size());
}
BENCHMARK(BM_SortCatalogue5000)->Unit(benchmark::kMillisecond);

}  // namespace
