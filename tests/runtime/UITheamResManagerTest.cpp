/*
 * Checks how theme asset names lead to a bundle file and to the assets inside it, with small zip
 * files standing as bundles in the test's data folder. A name such as "Xmas_PicTag" gives the
 * bundle name "Xmas", then the lower-case file ui_xmas.aba, then the entry in it. The bundle
 * manager and the resource manager are shared instances that keep what they loaded, so the fixture
 * clears both before and after a test. Atlases come from a fake loader that records what was asked
 * of them.
 */
#include "runtime/UITheamResManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "ResourceManagerTestSupport.h"
#include "runtime/SpriteAtlasRequests.h"
#include "runtime/UITheamAssetBundleManager.h"

namespace {

using Game::AssetKind;
using Game::SpriteAtlasAsset;
using Game::UITheamAssetBundleManager;
using Game::UITheamResManager;
using resource_test::MakeZip;
using resource_test::Png;
using resource_test::ToBytes;
using resource_test::WriteFile;

// Stands in for the canvas's atlas: remembers where it came from and what was asked of it.
class FakeAtlas : public SpriteAtlasAsset {
public:
    explicit FakeAtlas(std::string source) : source(std::move(source)) {}
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const override {
        // The list is mutable because the lookup is const. Null is returned for every name, so
        // tests judge a sprite request by this list and not by its result.
        asked.emplace_back(name);
        return nullptr;
    }
    std::string source;
    mutable std::vector<std::string> asked;
};

class UITheamResManagerTest : public resource_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        UITheamAssetBundleManager::Instance().Clear();
        UITheamResManager::Instance().Clear();
        Game::AssetLoaders::Register(AssetKind::SpriteAtlas, [](const Game::AssetData& d) {
            // Path and content are joined into the source text, so a test can tell which entry of
            // which bundle an atlas was made from.
            return std::make_shared<FakeAtlas>(d.path + ": " +
                                               std::string(d.bytes.begin(), d.bytes.end()));
        });
    }
    void TearDown() override {
        UITheamAssetBundleManager::Instance().Clear();
        UITheamResManager::Instance().Clear();
        ResourceTest::TearDown();
    }
    // Expects the name already in lower case; the code under test has to do that conversion by
    // itself.
    std::filesystem::path ThemeFile(const std::string& lowerName) const {
        return Data() / "ResAb" / ("ui_" + lowerName + ".aba");
    }
    void WriteTheme(const std::string& name, const std::string& lowerName) {
        // The bundle starts with a bare folder entry, which the loader has to get past before it
        // reaches the atlas and the 8 by 4 picture.
        WriteFile(ThemeFile(lowerName), MakeZip({{"sprites/", {}},
                                                 {name + "_Main.json", ToBytes("atlas of " + name)},
                                                 {name + "_PicTag.png", Png(8, 4)}}));
    }
    UITheamResManager& Res() { return UITheamResManager::Instance(); }
};

TEST_F(UITheamResManagerTest, SpritesComeFromTheAtlasOfTheThemeNamedBeforeTheFirstUnderscore) {
    WriteTheme("Xmas", "xmas");
    EXPECT_EQ(Res().GetSprite("Xmas_Btmbanner_extra"), nullptr);  // the fake atlas has no sprites
    auto* atlas = dynamic_cast<FakeAtlas*>(Res().GetAtlas("Xmas_Main"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->source, "Xmas_Main.json: atlas of Xmas");
    // The sprite request above loaded this same atlas, and it was asked for the full name, theme
    // prefix included.
    EXPECT_EQ(atlas->asked, std::vector<std::string>{"Xmas_Btmbanner_extra"});

    auto* tag = Res().Load<engine::Texture2D>("Xmas_PicTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->width(), 8);
    EXPECT_EQ(Res().Load<engine::Texture2D>("Xmas_PicTag"), tag);    // cached
    // The name is already cached as a texture, and asking for it as text gives none instead of a
    // pointer of the wrong type.
    EXPECT_EQ(Res().Load<Game::TextAsset>("Xmas_PicTag"), nullptr);  // other type
    EXPECT_EQ(Res().Load<engine::Texture2D>("Xmas_Missing"), nullptr);
}

TEST_F(UITheamResManagerTest, NamesWithoutABundlePartGiveNone) {
    WriteTheme("Xmas", "xmas");
    struct Case {
        const char* name;
        const char* bundle;
    };
    // The bundle name ends at the first underscore, so "a_b_c" gives "a". A name without one is
    // the bundle name itself, and a leading underscore leaves it empty, which the lookups below
    // answer with null.
    const Case cases[] = {
        {"Xmas_PicTag", "Xmas"}, {"Xmas", "Xmas"}, {"_PicTag", ""}, {"", ""}, {"a_b_c", "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(UITheamResManager::GetAssetBundleName(c.name), c.bundle) << c.name;
    }
    EXPECT_EQ(Res().GetSprite("_PicTag"), nullptr);
    EXPECT_EQ(Res().GetSprite(""), nullptr);
    EXPECT_EQ(Res().GetAtlas(""), nullptr);
}

TEST_F(UITheamResManagerTest, MixedCaseNamesOpenTheLowerCaseFileOnce) {
    WriteTheme("Xmas", "xmas");
    auto& bundles = UITheamAssetBundleManager::Instance();
    Game::AssetBundle* first = bundles.GetAndLoadAssetBundle("XMas");
    ASSERT_NE(first, nullptr);
    // With the file gone, the next two calls can only succeed from the bundle already open, so the
    // three spellings must share one entry.
    std::filesystem::remove(ThemeFile("xmas"));
    EXPECT_EQ(bundles.GetAndLoadAssetBundle("xmas"), first);
    EXPECT_EQ(bundles.GetAndLoadAssetBundle("XMAS"), first);
}

TEST_F(UITheamResManagerTest, AFailedOpenIsTriedAgainAndBadNamesAreRefused) {
    auto& bundles = UITheamAssetBundleManager::Instance();
    // The failure must not be remembered, or the theme would stay missing after its file has
    // arrived.
    EXPECT_EQ(bundles.GetAndLoadAssetBundle("Spring"), nullptr);  // not downloaded yet
    WriteTheme("Spring", "spring");
    EXPECT_NE(bundles.GetAndLoadAssetBundle("Spring"), nullptr);

    // A readable bundle placed outside the theme folder. The names below hold path parts, a dot, a
    // space or too many characters, and are refused by the name check.
    WriteFile(Data() / "evil.aba", MakeZip({{"x.txt", ToBytes("x")}}));
    for (const char* name : {"../evil", "a/b", "a.b", "sp ace",
                             "0123456789012345678901234567890123456789012345678901234567890123x"}) {
        // A new capture for each name, so an error logged for an earlier one can't satisfy this
        // check.
        engine::LogCapture cap;
        EXPECT_EQ(bundles.GetAndLoadAssetBundle(name), nullptr) << name;
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid id")) << name;
    }
}

TEST_F(UITheamResManagerTest, AtlasRequestsAreAnsweredOnceWithALogLine) {
    WriteTheme("Xmas", "xmas");
    Res();  // first use subscribes to the requests
    std::vector<std::string> answers;
    auto answer = [&](SpriteAtlasAsset* atlas) { answers.push_back(atlas ? "atlas" : "none"); };

    engine::LogCapture cap;
    Game::SpriteAtlasRequests::Request("Xmas_Main", answer);
    Game::SpriteAtlasRequests::Request("Autumn_Main", answer);
    // Both answers are there without a frame being stepped, and a theme without a file is still
    // answered, with null.
    EXPECT_EQ(answers, (std::vector<std::string>{"atlas", "none"}));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Log, "OnAtlasRequested:Xmas_Main    atlas  not Null"));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Log, "OnAtlasRequested:Autumn_Main    atlas  is Null"));
}

TEST_F(UITheamResManagerTest, ADownloadedThemeZipIsUnpackedPastFolderEntriesAndStoredAtomically) {
    const auto bundle = MakeZip({{"Xmas_Main.json", ToBytes("atlas of Xmas")}});
    // The download is a zip around the bundle, which is itself a zip. What must end up on disk is
    // the inner one, byte for byte, under the lower-case name.
    const auto download = MakeZip({{"ui_xmas/", {}}, {"ui_xmas/ui_xmas.aba", bundle}});
    ASSERT_TRUE(UITheamAssetBundleManager::StoreDownloadedBundle("Xmas", download));
    EXPECT_EQ(engine::Files::ReadAll(ThemeFile("xmas")).value_or(resource_test::Bytes{}), bundle);
    EXPECT_NE(Res().GetAtlas("Xmas_Main"), nullptr);

    // A download without a usable bundle, or for a bad name, leaves the stored file alone.
    engine::LogCapture cap;
    EXPECT_FALSE(
        UITheamAssetBundleManager::StoreDownloadedBundle("Xmas", MakeZip({{"only/", {}}})));
    // The entry has the right name but its content is no zip, so the content is checked before the
    // stored file is replaced.
    EXPECT_FALSE(UITheamAssetBundleManager::StoreDownloadedBundle(
        "Xmas", MakeZip({{"ui_xmas.aba", ToBytes("not a zip")}})));
    // The download itself is good here, so the refusal comes from the name alone.
    EXPECT_FALSE(UITheamAssetBundleManager::StoreDownloadedBundle("../Xmas", download));
    EXPECT_FALSE(UITheamAssetBundleManager::StoreDownloadedBundle("", download));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "is not usable"));
    EXPECT_EQ(engine::Files::ReadAll(ThemeFile("xmas")).value_or(resource_test::Bytes{}), bundle);
}

}  // namespace
