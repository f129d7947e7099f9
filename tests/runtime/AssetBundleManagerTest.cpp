/*
 * Checks how asset paths are mapped to bundles, how bundles are loaded together with their
 * dependencies, and when an asset comes from the package instead. The fixture tests write a text
 * map, zip bundles and a JSON manifest below the package folder, then question the shared manager
 * or load through the resource manager. Files go to disk before the call that reads them, and log
 * captures open before the messages they should see. Loading is spread over frames, so the tests
 * step frames until it has finished. The last test works without the fixture and parses the map
 * that ships with the package.
 */
#include "runtime/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "runtime/AssetBundle.h"
#include "runtime/CoroutineController.h"
#include "runtime/ResourceManager.h"
#include "ResourceManagerTestSupport.h"

namespace {

using Game::AssetBundle;
using Game::AssetBundleManager;
using Game::AssetKind;
using Game::TextAsset;
using resource_test::MakeZip;
using resource_test::Png;
using resource_test::ToBytes;
using resource_test::WriteFile;

// The helpers write to the places the manager reads: the map at Config/build_info_temp and each
// bundle as a zip named after it in AssetBundles.
class AssetBundleManagerTest : public resource_test::ResourceTest {
protected:
    void WriteMap(const std::string& text) {
        WriteFile(Package() / "Config" / "build_info_temp", text);
    }
    void WriteBundle(const std::string& name,
                     const std::vector<std::pair<std::string, resource_test::Bytes>>& entries) {
        WriteFile(Package() / "AssetBundles" / name, MakeZip(entries));
    }
    void WriteManifest(const std::string& json) {
        // The manifest is a bundle too: it carries the name of the folder and holds a single JSON
        // entry.
        WriteBundle("AssetBundles", {{"AssetBundleManifest.json", ToBytes(json)}});
    }
    // Runs LoadAllAssetBundles to its end.
    void LoadAll() {
        auto* manager = AssetBundleManager::Instance();
        bool done = false;
        // The pointers are passed as parameters because a coroutine copies its parameters into its
        // own frame, whereas captures would stay in the lambda object. The flag is set only once
        // the yielded routine has finished.
        auto wrapper = [](AssetBundleManager* m, bool* flag) -> engine::Routine {
            co_yield m->LoadAllAssetBundles();
            *flag = true;
        };
        manager->StartJob(wrapper(manager, &done));
        // The limit of 100 frames turns a load that never ends into a failed test instead of a
        // hang.
        for (int i = 0; i < 100 && !done; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(done);
    }
};

TEST_F(AssetBundleManagerTest, MapLinesAreTrimmedAndFoundWithOrWithoutExtension) {
    WriteMap(
        "  UI/Prefabs/Win.json  |  ui_common  \r\n\n"
        "Data/greeting.txt|texts\n"
        "Data/greeting.json|other\n"
        "no bar here\n"
        "Data/bad.txt|../evil\n"
        "UI/Prefabs/Win.json|again\n");
    // Opened before the manager is first used, so that errors from reading the map are caught.
    engine::LogCapture cap;
    auto* manager = AssetBundleManager::Instance();
    ASSERT_EQ(manager->assetConfigList().size(), 3u);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error,
                     "line 5 of Config/build_info_temp is not \"path|bundle\": no bar here"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "line 6 of Config/build_info_temp"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "\"UI/Prefabs/Win.json\" is listed twice"));

    struct Case {
        const char* path;
        bool found;
        const char* bundle;
    };
    const Case cases[] = {
        {"UI/Prefabs/Win.json", true, "ui_common"},
        {"UI/Prefabs/Win", true, "ui_common"},
        {"Data/greeting", true, "texts"},  // the first record in file order
        {"Data/greeting.json", true, "other"},
        {"Data/greeting.png", false, ""},
        {"Data/bad.txt", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The preset value shows that a failed lookup clears the output instead of leaving the old
        // text in it.
        std::string bundle = "stale";
        EXPECT_EQ(manager->TryGetAssetBundleName(c.path, bundle), c.found) << c.path;
        EXPECT_EQ(bundle, c.bundle) << c.path;
    }
}

TEST_F(AssetBundleManagerTest, WithoutBundlesEverythingComesFromThePackage) {
    WriteMap("Data/greeting.txt|texts\n");
    WriteFile(Package() / "Data" / "greeting.txt", "packed");
    auto* manager = AssetBundleManager::Instance();
    // The empty name, a bundle named in the map and the manifest's own name all give null while
    // nothing is loaded.
    for (const char* name : {"", "texts", "AssetBundles"}) {
        EXPECT_EQ(manager->GetAssetBundle(name), nullptr) << name;
    }
    // The map assigns this asset to texts, but that bundle is not loaded, so the package copy is
    // used.
    EXPECT_EQ(Game::ResourceManager::Instance()->Load<TextAsset>("Data/greeting")->text(),
              "packed");
}

TEST_F(AssetBundleManagerTest, LoadsEveryBundleWithDependenciesAndServesAssetsThroughTheMap) {
    WriteMap("Data/greeting.txt | texts\nTextures/tag.png|pics\n");
    WriteFile(Package() / "Data" / "greeting.txt", "packed");
    // texts and pics depend on each other, so loading must cope with a cycle. gone is a valid name
    // without a file, and bad/name is refused for its slash.
    WriteManifest(R"({"bundles":[{"name":"texts","dependencies":["pics"]},
                                 {"name":"pics","dependencies":["texts"]},
                                 {"name":"gone"},
                                 {"name":"bad/name"}]})");
    // The empty Data/ entry stands for a folder in the zip. The package copy has other text, so
    // the result shows which source was used.
    WriteBundle("texts", {{"Data/", {}}, {"Data/greeting.txt", ToBytes("from the bundle")}});
    WriteBundle("pics", {{"Textures/tag.png", Png(5, 3)}});

    engine::LogCapture cap;
    LoadAll();
    auto* manager = AssetBundleManager::Instance();
    EXPECT_EQ(manager->GetAllBundleNames(), (std::vector<std::string>{"texts", "pics", "gone"}));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "invalid bundle name \"bad/name\" in the manifest"));
    // These messages report that dependencies are set up, then that loading starts with 3 bundles
    // and ends with 2; gone is counted at the start but not at the end.
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "初始化 AssetBundle 的依赖"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "开始加载 AssetBundle, count = 3"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "AssetBundle 加载完毕, count = 2"));
    ASSERT_NE(manager->GetAssetBundle("texts"), nullptr);
    ASSERT_NE(manager->GetAssetBundle("pics"), nullptr);
    EXPECT_EQ(manager->GetAssetBundle("gone"), nullptr);  // no file: skipped

    auto* resources = Game::ResourceManager::Instance();
    EXPECT_EQ(resources->Load<TextAsset>("Data/greeting")->text(), "from the bundle");
    auto* tag = resources->Load<engine::Texture2D>("Textures/tag.png");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->width(), 5);
}

TEST_F(AssetBundleManagerTest, LoadsNamedBundlesOnlyOnceAndFinishesAtOnceForNone) {
    WriteBundle("texts", {{"a.txt", ToBytes("a")}});
    auto* manager = AssetBundleManager::Instance();
    int finished = 0;
    manager->LoadAssetBundles({}, true, [&] { ++finished; });
    // With nothing to load, the callback has run before the call returns, with no frame stepped.
    EXPECT_EQ(finished, 1);

    engine::LogCapture cap;
    // A repeated, an invalid and a missing name share one request, yet the callback runs only once
    // and texts still loads.
    manager->LoadAssetBundles({"texts", "texts", "..", "missing"}, false, [&] { ++finished; });
    Frames(5);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid bundle name \"..\""));
    AssetBundle* texts = manager->GetAssetBundle("texts");
    ASSERT_NE(texts, nullptr);
    manager->LoadAssetBundles({"texts"}, false, [&] { ++finished; });
    Frames(2);
    // The callback also runs when the requested bundle was loaded earlier.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(manager->GetAssetBundle("texts"), texts);  // not loaded again
}

TEST_F(AssetBundleManagerTest, WithoutManifestLoadingAllReportsTheFailure) {
    engine::LogCapture cap;
    LoadAll();
    // The missing manifest is reported as an ordinary log message, and the load still runs to its
    // end with a count of 0.
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "AssetBundleManifest 获取失败"));
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "AssetBundle 加载完毕, count = 0"));
    EXPECT_TRUE(AssetBundleManager::Instance()->GetAllBundleNames().empty());
}

// The map shipped in the package is complete: every line is a record.
TEST(ShippedBundleMap, EveryLineIsARecord) {
    const auto text = engine::Files::ReadText(std::string(HUEBERRY_DEFAULT_RESOURCES_DIR) +
                                              "/Config/build_info_temp");
    ASSERT_TRUE(text);
    engine::LogCapture cap;
    const auto records = Game::AssetConfigTools::Parse(*text);
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);
    const auto lines = std::count(text->begin(), text->end(), '\n');
    // Newlines are counted, so the last line must end in one, and a blank or rejected line would
    // make the numbers differ.
    EXPECT_EQ(static_cast<long>(records.size()), lines);
    // An empty map would pass the comparison above as 0 equal to 0, so it is ruled out here.
    EXPECT_FALSE(records.empty());
}

}  // namespace
