// Interface themes against the loopback content servers: the theme active today, its bundle
// downloaded, checked, unpacked and stored before it is recorded, its sprites served from the
// stored bundle, and theme names checked before they become file names.
#include "support/DynamicContentFixture.h"

#include <filesystem>

#include "data/proxies/UITheamDataProxy.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "runtime/AssetTypes.h"
#include "runtime/UITheamAssetBundleManager.h"
#include "runtime/UITheamResManager.h"

namespace {

using namespace dynamic_test;
using content_tools::FaultKind;
using Tintwork::DateTime;
using Tintwork::UITheamConfig;
using Tintwork::FD::UITheamDataProxy;
using Tintwork::FD::UITheamSources;
using Tintwork::FD::UiTheamUIType;

// Stands in for the canvas's atlas loader: serves a sprite for each name the atlas lists whose
// image is in the same bundle.
class ListedAtlas : public Game::SpriteAtlasAsset {
public:
    // Searches the names kept by the loader registered in SetUp and builds a new 1 by 1 sprite
    // without a texture for a match. An unlisted name gives nullptr, so the tests tell a served
    // sprite from a missing one by comparing with nullptr.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const override {
        for (const auto& n : names)
            if (n == name)
                return engine::Sprite::Create(nullptr, engine::Rect{0, 0, 1, 1}, {0.5f, 0.5f}, {},
                                              n);
        return nullptr;
    }
    std::vector<std::string> names;
};

// Derives the text fields from one name. For "Xmas", event_desc becomes "Xmas_desc" and pic_desc
// stays "Xmas", which leads to the keys "Xmas_desc" and "Xmas_pic_1_enter" that Sources has texts
// for. Green is 0.9 while red is 1.0, so a colour check on green tells the theme's background from
// plain white.
UITheamConfig Theme(const std::string& name, DateTime from, DateTime to) {
    UITheamConfig t;
    t.type = name;
    t.valid_date = from;
    t.end_date = to;
    t.banner = t.menu = t.frame = t.subscript = t.pic_desc = name;
    t.event_desc = name + "_desc";
    t.background = engine::Color{1.0f, 0.9f, 0.9f, 1.0f};
    return t;
}

class UITheamDataProxyTest : public DynamicContentTest {
protected:
    void SetUp() override {
        DynamicContentTest::SetUp();
        // Both managers are shared instances that outlive a test. Without clearing them, a bundle
        // left by an earlier test could serve a sprite that this test expects to be missing.
        Game::UITheamAssetBundleManager::Instance().Clear();
        Game::UITheamResManager::Instance().Clear();
        // Replaces the atlas loader for the whole process, until TearDown restores the defaults.
        // The atlas bytes are parsed as JSON with a "sprites" array, each entry giving a "name".
        Game::AssetLoaders::Register(Game::AssetKind::SpriteAtlas, [](const Game::AssetData& d) {
            auto atlas = std::make_shared<ListedAtlas>();
            const auto doc = nlohmann::json::parse(d.bytes.begin(), d.bytes.end());
            for (const auto& sprite : doc["sprites"]) {
                const std::string name = sprite["name"];
                // A listed name counts when its image can be read from the same bundle:
                // "Xmas_PicTag" needs "Xmas_PicTag.png". If the image is absent the name is
                // dropped, and GetSprite later answers nullptr for it.
                if (d.readRelated && d.readRelated(name + ".png"))
                    atlas->names.push_back(name);
            }
            return atlas;
        });
    }
    void TearDown() override {
        Game::AssetLoaders::ResetToDefaults();
        Game::UITheamAssetBundleManager::Instance().Clear();
        Game::UITheamResManager::Instance().Clear();
        DynamicContentTest::TearDown();
    }
    // Builds the proxy's inputs with a fixed day, so the tests do not depend on the clock. The
    // returned sources hold a pointer to this fixture and must not be used after it is gone.
    UITheamSources Sources(DateTime today) {
        UITheamSources s;
        // Reads m_themes when called, not when Sources runs. A test may therefore still change the
        // table after constructing the proxy, as long as it does so before Load.
        s.themes = [this] { return m_themes; };
        s.today = [today] { return std::optional<DateTime>(today); };
        s.localize = [](const std::string& key) {
            // An unknown key comes back unchanged, which the proxy has to treat as "no text":
            // "Xmas_pic_1_finish" returns itself, and GetPicUiTheamDes is expected to give nothing
            // for it.
            return key == "Xmas_desc"          ? std::string("Merry!")
                   : key == "Xmas_pic_1_enter" ? std::string("Hello")
                                               : key;
        };
        return s;
    }
    // The stored bundle has a different extension from the download: "ui_xmas.zipa" is fetched and
    // recorded under that name, while its unpacked content is kept as "ui_xmas.aba".
    fs::path Bundle() const { return m_data / "ResAb" / "ui_xmas.aba"; }
    static constexpr const char* kZip = "1.0/AssetBundle/Android/ui_xmas.zipa";
    // Names the bool argument of LoadWithACorruptBundle at the call site; !FailOnBoth means that
    // the primary alone sends the damaged copy.
    static constexpr bool FailOnBoth = true;
    // A first run whose bundle download gets a damaged copy from the primary server, or from
    // both; the mismatch is logged either way.
    void LoadWithACorruptBundle(UITheamDataProxy& proxy, bool onBoth) {
        FirstRun();
        if (onBoth) {
            FailBoth(kZip, FaultKind::Corrupt);
        } else {
            FailOn(content_tools::ServerId::Primary, kZip, FaultKind::Corrupt);
        }
        // The capture has to exist before Load, because a mismatch may be logged at any point from
        // there until the proxy is done.
        engine::LogCapture cap;
        proxy.Load();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(RunUntil([&] { return proxy.IsDone(); }));
        EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                                 "UITheamDataProxy: StartDownloadAssetBundle(): digest mismatch, "
                                 "abName = ui_xmas.zipa"));
    }

    // On 26 December 2026 both "Early" and "Xmas" are inside their windows and "Later" is not. On
    // 27 December "Early" alone remains, so a test that wants no active theme has to remove it.
    std::vector<UITheamConfig> m_themes = {
        Theme("Early", DateTime::Make(2026, 1, 1), DateTime::Make(2027, 1, 1)),
        Theme("Xmas", DateTime::Make(2026, 12, 1), DateTime::Make(2026, 12, 26)),
        Theme("Later", DateTime::Make(2027, 1, 1), DateTime::Make(2027, 2, 1)),
    };
};

TEST_F(UITheamDataProxyTest, TheActiveThemesBundleIsDownloadedStoredRecordedAndServed) {
    FirstRun();
    // This is the end_date of "Xmas" itself, so the test also holds the rule that the last day
    // still belongs to the window. One day later the theme is over.
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    proxy.Load();
    EXPECT_FALSE(proxy.IsDone()) << "waits for the active theme's bundle";
    ASSERT_TRUE(RunUntil([&] { return proxy.IsDone(); }));
    EXPECT_EQ(proxy.GetCurUiTheamName(), "Xmas") << "the later active theme in the table wins";
    EXPECT_TRUE(proxy.IsPicInUITheam("Xmas"));
    EXPECT_FALSE(proxy.IsPicInUITheam("Early"));
    EXPECT_EQ(proxy.GetCurUiTheamDes(), "Merry!");
    EXPECT_EQ(proxy.GetPicUiTheamDes("Xmas", "pic_1", "enter"), "Hello");
    EXPECT_FALSE(proxy.GetPicUiTheamDes("Xmas", "pic_1", "finish")) << "no text for the key";
    EXPECT_FLOAT_EQ(proxy.GetCurUITheamBGColor().g, 0.9f);

    ASSERT_TRUE(fs::exists(Bundle()));
    // The local record is looked up by the downloaded name, and its digest must equal the one in
    // the server's manifest. That equality is what lets a later start see the bundle as unchanged.
    const Game::ConfigMD5* recorded = m_local->GetABMD5("ui_xmas.zipa");
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->md5, m_net->GetABMD5("ui_xmas.zipa")->md5);
    EXPECT_EQ(Requests(kZip), 1);

    // picTag resolves to "Xmas_PicTag", which the test atlas serves when the stored bundle holds
    // both the listing and the image. A non-null sprite thus covers the whole way from download to
    // lookup.
    EXPECT_NE(proxy.GetCurUITheamSprite(UiTheamUIType::picTag), nullptr);
    EXPECT_NE(proxy.GetUITheamSprite("Xmas", UiTheamUIType::menuBgSelect), nullptr);
    EXPECT_EQ(proxy.GetUITheamSprite("Early", UiTheamUIType::picTag), nullptr) << "no bundle";
    EXPECT_EQ(proxy.GetCurUITheamPrefabTrans(UiTheamUIType::picTag), nullptr)
        << "an image is not an element";
}

TEST_F(UITheamDataProxyTest, ResourceNamesFollowTheTable) {
    const UITheamConfig t = Theme("Xmas", DateTime::Epoch(), DateTime::FarFuture());
    struct Case {
        UiTheamUIType type;
        const char* name;
        bool element;
    };
    // A resource name is a text from the theme plus a suffix fixed by the type. Theme puts the
    // same text in each name field, so these rows pin the suffixes and the split between elements
    // and images.
    for (const Case c : {Case{UiTheamUIType::topBanner, "Xmas_Topbanner", true},
                         Case{UiTheamUIType::btmBanner, "Xmas_Btmbanner", true},
                         Case{UiTheamUIType::menuBgNormal, "Xmas_MenuBg_Normal", false},
                         Case{UiTheamUIType::menuBgSelect, "Xmas_MenuBg_Select", false},
                         Case{UiTheamUIType::picTag, "Xmas_PicTag", false},
                         Case{UiTheamUIType::picFrame, "Xmas_PicFrame", false},
                         Case{UiTheamUIType::topBannerbtnIcon, "Xmas_TopBannerBtn", false},
                         Case{UiTheamUIType::popWinBg, "Xmas_PopTipBg", true},
                         Case{UiTheamUIType::finishDes, "Xmas_FinishDes", true}}) {
        EXPECT_EQ(UITheamDataProxy::GetUITheamResName(&t, c.type), c.name);
        EXPECT_EQ(UITheamDataProxy::IsElementType(c.type), c.element) << c.name;
    }
    // A value with no type behind it and a missing theme both give an empty name instead of
    // failing.
    EXPECT_EQ(UITheamDataProxy::GetUITheamResName(&t, static_cast<UiTheamUIType>(9)), "");
    EXPECT_EQ(UITheamDataProxy::GetUITheamResName(nullptr, UiTheamUIType::picTag), "");
    // Clearing subscript alone empties the picTag name, which shows that its prefix comes from
    // this field. An empty field gives "" and not a bare "_PicTag".
    UITheamConfig empty = t;
    empty.subscript.clear();
    EXPECT_EQ(UITheamDataProxy::GetUITheamResName(&empty, UiTheamUIType::picTag), "");
}

TEST_F(UITheamDataProxyTest, OutsideEveryWindowNoThemeIsActive) {
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 27)));
    // "Early" runs until 1 January 2027 and would otherwise be active on this day. Erasing it
    // after the proxy is built works because the source reads the table when asked.
    m_themes.erase(m_themes.begin());  // without "Early"
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone()) << "nothing to wait for";
    EXPECT_FALSE(proxy.IsInUITheam());
    EXPECT_FALSE(proxy.GetCurUiTheamName());
    EXPECT_FALSE(proxy.GetCurUiTheamDes());
    EXPECT_EQ(proxy.GetCurUITheamBGColor().r, 1.0f);
    EXPECT_EQ(proxy.GetCurUITheamSprite(UiTheamUIType::picTag), nullptr);
    // A theme outside its window is still kept for lookup by name; being inactive just means that
    // it is not the current one.
    EXPECT_NE(proxy.GetUITheamConfig("Later"), nullptr);
}

// A name from the configuration becomes a file name and a URL: anything but a plain name is
// skipped with an error line, and nothing is requested or written for it.
TEST_F(UITheamDataProxyTest, ABadThemeNameIsRejected) {
    FirstRun();
    // Both windows cover every date, so the name check is the one thing that can keep these themes
    // from becoming active.
    m_themes = {Theme("../../evil", DateTime::Epoch(), DateTime::FarFuture()),
                Theme("a b", DateTime::Epoch(), DateTime::FarFuture())};
    engine::LogCapture cap;
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    proxy.Load();
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_FALSE(proxy.IsInUITheam());
    EXPECT_EQ(proxy.GetUITheamConfig("../../evil"), nullptr);
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "UITheamDataProxy: skipped a theme with a bad name \"../../evil\""));
    // A few frames give a wrongly queued request time to reach the server before the requests are
    // counted.
    Frames(3);
    EXPECT_EQ(m_server->TotalRequests(content_tools::ServerId::Primary), 0);
    // is_empty throws for a path that does not exist, so the folder must already be there and hold
    // nothing.
    EXPECT_TRUE(fs::is_empty(m_data / "ResAb"));
}

TEST_F(UITheamDataProxyTest, ACorruptBundleIsNeitherStoredNorRecorded) {
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    LoadWithACorruptBundle(proxy, FailOnBoth);
    EXPECT_FALSE(fs::exists(Bundle()));
    EXPECT_EQ(m_local->GetABMD5("ui_xmas.zipa"), nullptr) << "fetched again at the next start";
    EXPECT_EQ(proxy.GetCurUITheamSprite(UiTheamUIType::picTag), nullptr);
}

// A damaged copy on the primary server is not the end of it: the backup's copy is fetched,
// stored and recorded.
TEST_F(UITheamDataProxyTest, ACorruptBundleOnThePrimaryIsFetchedFromTheBackup) {
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    LoadWithACorruptBundle(proxy, !FailOnBoth);
    ASSERT_TRUE(fs::exists(Bundle()));
    ASSERT_NE(m_local->GetABMD5("ui_xmas.zipa"), nullptr);
    EXPECT_NE(proxy.GetCurUITheamSprite(UiTheamUIType::picTag), nullptr);
    // RequestCount takes the full path as the server sees it, with the leading slash and the
    // release folder, whereas Requests is given kZip alone.
    const std::string path = std::string("/") + content_tools::kReleaseFolder + "/" + kZip;
    EXPECT_EQ(m_server->RequestCount(content_tools::ServerId::Backup, path), 1);
}

TEST_F(UITheamDataProxyTest, AFailedDownloadIsWarnedAndStillFinishes) {
    FirstRun();
    FailBoth(kZip, FaultKind::NotFound);
    engine::LogCapture cap;
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    proxy.Load();
    // IsDone means that the proxy has finished trying, not that the bundle arrived. If a failed
    // download left it false, whoever waits for it would wait forever.
    ASSERT_TRUE(RunUntil([&] { return proxy.IsDone(); }));
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Warning,
                     "UITheamDataProxy: StartDownloadAssetBundle(): FileLoad error! abName = "
                     "ui_xmas.zipa"));
    EXPECT_EQ(m_local->GetABMD5("ui_xmas.zipa"), nullptr);
}

// With the active theme's bundle unchanged the proxy is done within Load; a changed bundle of
// another theme follows in the background.
TEST_F(UITheamDataProxyTest, UnchangedActiveBundleIsDoneAtOnceAndOthersFollow) {
    FirstRun();
    // "Xmas" ended long before the chosen day, so its bundle is not the one Load has to wait for,
    // yet it still has to be fetched.
    m_themes = {Theme("Xmas", DateTime::Make(2026, 1, 1), DateTime::Make(2026, 1, 2)),
                Theme("Early", DateTime::Make(2026, 1, 1), DateTime::Make(2027, 1, 1))};
    UITheamDataProxy proxy(Sources(DateTime::Make(2026, 12, 26)));
    proxy.Load();
    // No frame has run since Load, so this passes only if the proxy was done when Load returned.
    EXPECT_TRUE(proxy.IsDone());
    EXPECT_EQ(proxy.GetCurUiTheamName(), "Early");
    // IsDone is already true and cannot signal the background download. The wait covers both the
    // file and its record, as the bundle is stored before it is recorded.
    ASSERT_TRUE(
        RunUntil([&] { return fs::exists(Bundle()) && m_local->GetABMD5("ui_xmas.zipa"); }));
    EXPECT_EQ(Requests(kZip), 1);
}

}  // namespace
