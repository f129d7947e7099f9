#include "runtime/AssetBundle.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ResourceManagerTestSupport.h"

namespace {

using Game::AssetBundle;
using Game::AssetKind;
using Game::TextAsset;
using resource_test::MakeZip;
using resource_test::Png;
using resource_test::ToBytes;

class AssetBundleTest : public resource_test::ResourceTest {};

// Archives made by common zip tools put folder entries first; they are not assets.
TEST_F(AssetBundleTest, ABundleWhoseFirstEntryIsAFolderServesItsAssets) {
    auto bundle =
        AssetBundle::LoadFromMemory(MakeZip({{"UI/", {}},
                                             {"UI/Prefabs/", {}},
                                             {"UI/Prefabs/Win.json", ToBytes(R"({"name":"Win"})")},
                                             {"Xmas_PicTag.png", Png(6, 4)},
                                             {"notes.txt", ToBytes("n")}}),
                                    "mixed");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"UI/Prefabs/Win.json", "Xmas_PicTag.png", "notes.txt"}));

    struct Case {
        const char* name;
        AssetKind kind;
        const char* entry;  // nullptr: not found
    };
    const Case cases[] = {
        {"UI/Prefabs/Win.json", AssetKind::Text, "UI/Prefabs/Win.json"},
        {"UI/Prefabs/Win", AssetKind::Text, "UI/Prefabs/Win.json"},
        {"Win.json", AssetKind::Text, "UI/Prefabs/Win.json"},  // by file name
        {"Win", AssetKind::Template, "UI/Prefabs/Win.json"},
        {"Win", AssetKind::Texture, nullptr},  // wrong kind
        {"Xmas_PicTag", AssetKind::Texture, "Xmas_PicTag.png"},
        {"Xmas_PicTag", AssetKind::Text, nullptr},
        {"UI/", AssetKind::Text, nullptr},
        {"", AssetKind::Text, nullptr},
    };
    for (const auto& c : cases) {
        const auto found = bundle->FindAsset(c.name, c.kind);
        if (c.entry == nullptr) {
            EXPECT_FALSE(found) << c.name;
        } else {
            EXPECT_EQ(found.value_or("none"), c.entry) << c.name;
        }
    }
    auto text = bundle->LoadAsset("notes", AssetKind::Text);
    ASSERT_NE(dynamic_cast<TextAsset*>(text.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TextAsset*>(text.get())->text(), "n");
    auto texture = bundle->LoadAsset("Xmas_PicTag", AssetKind::Texture);
    auto* t = dynamic_cast<engine::Texture2D*>(texture.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
}

TEST_F(AssetBundleTest, LoadersReadRelatedEntriesOfTheSameBundle) {
    auto bundle = AssetBundle::LoadFromMemory(
        MakeZip({{"Atlas/Main.json", ToBytes("Main.png")}, {"Atlas/Main.png", Png(2, 2)}}),
        "atlas");
    ASSERT_NE(bundle, nullptr);
    std::optional<std::vector<uint8_t>> related;
    Game::AssetLoaders::Register(AssetKind::SpriteAtlas, [&](const Game::AssetData& d) {
        related = d.readRelated(std::string(d.bytes.begin(), d.bytes.end()));
        return Game::AssetPtr();
    });
    bundle->LoadAsset("Atlas/Main", AssetKind::SpriteAtlas);
    ASSERT_TRUE(related);
    EXPECT_EQ(*related, Png(2, 2));
}

TEST_F(AssetBundleTest, TheFirstFileEntryPassesOverFolders) {
    const auto inner = MakeZip({{"a.txt", ToBytes("a")}});
    const auto wrapped =
        MakeZip({{"ui_xmas/", {}}, {"ui_xmas/ui_xmas.aba", inner}, {"other.txt", ToBytes("o")}});
    const auto first = AssetBundle::ReadFirstFileEntry(wrapped);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, inner);

    engine::LogCapture cap;
    EXPECT_FALSE(AssetBundle::ReadFirstFileEntry(MakeZip({{"only/", {}}, {"only/folders/", {}}})));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "the archive holds no file"));
}

TEST_F(AssetBundleTest, BytesThatAreNotABundleGiveNone) {
    engine::LogCapture cap;
    EXPECT_EQ(AssetBundle::LoadFromMemory(ToBytes("not a zip at all"), "junk"), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "AssetBundle: \"junk\" cannot be opened"));
    auto zip = MakeZip({{"a.txt", ToBytes("aaaaaaaaaaaaaaaa")}});
    zip.resize(zip.size() / 2);
    EXPECT_EQ(AssetBundle::LoadFromMemory(zip, "truncated"), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile((Package() / "missing.aba").string(), "missing"), nullptr);
}

}  // namespace
