// The dynamic content proxies against the loopback content servers: each document is compared
// with the manifest, downloaded, verified, stored unchanged and parsed; every failure falls back
// to the stored copy, and nothing unverified is stored or recorded.
#include "support/DynamicContentFixture.h"

#include "data/proxies/ChristmasDataProxy.h"
#include "data/config/DataExtension.h"
#include "data/proxies/EventDataProxy.h"
#include "data/proxies/WebFeaturePicDataProxy.h"
#include "engine/codec/Digest.h"
#include "engine/core/Log.h"
#include "game/common/FileHelper.h"

namespace {

using namespace dynamic_test;
using content_tools::FaultKind;
using Tintwork::DateTime;
using Tintwork::FD::ChristmasDataProxy;
using Tintwork::FD::DataExtension;
using Tintwork::FD::EventDataProxy;
using Tintwork::FD::WebFeaturePicDataProxy;

class DynamicDataProxyTest : public DynamicContentTest {
protected:
    void SetUp() override {
        DynamicContentTest::SetUp();
        Tintwork::FD::DataExtensionContext context;
        context.today = [] { return std::optional<DateTime>(DateTime::Make(2026, 12, 26)); };
        DataExtension::SetContext(context);
    }
    void TearDown() override {
        DataExtension::ClearContext();
        DynamicContentTest::TearDown();
    }

    template <class Proxy>
    bool LoadAndWait(Proxy& proxy) {
        bool finished = false;
        proxy.LoadWithFinishCallback([&finished] { finished = true; });
        return RunUntil([&finished] { return finished; });
    }
    std::vector<uint8_t> Stored(const std::string& name) const {
        const auto bytes = engine::Files::ReadAll(StoredCopy(name));
        return bytes ? *bytes : std::vector<uint8_t>{};
    }
};

TEST_F(DynamicDataProxyTest, FirstRunDownloadsVerifiesStoresAndParsesEachDocument) {
    FirstRun();
    engine::LogCapture cap;

    EventDataProxy events;
    ASSERT_TRUE(LoadAndWait(events));
    EXPECT_TRUE(events.IsDone());
    EXPECT_EQ(Stored("Event"), ServedFile("Event/Event.zip"));
    ASSERT_TRUE(events.GetData());
    EXPECT_FALSE(events.GetData()->configs.empty());
    EXPECT_NE(events.GetEventConfig("welcome"), nullptr);
    EXPECT_EQ(m_local->eventConfigMD5, m_net->eventConfigMD5) << "recorded after it was stored";
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "成功更新 Event"));

    ChristmasDataProxy christmas;
    ASSERT_TRUE(LoadAndWait(christmas));
    EXPECT_EQ(Stored("Christmas"), ServedFile("Christmas/christmas.zip"));
    ASSERT_NE(christmas.GetAllChristmasConfig(), nullptr);
    EXPECT_NE(christmas.GetChristmasConfig("day_1"), nullptr);
    EXPECT_EQ(m_local->christmasConfigMD5, m_net->christmasConfigMD5);

    WebFeaturePicDataProxy features;
    ASSERT_TRUE(LoadAndWait(features));
    const auto served = engine::Files::ReadAll(ServedTree() / content_tools::kReleaseFolder /
                                               "datafile" / "feature.zip");
    ASSERT_TRUE(served);
    EXPECT_EQ(Stored("FeaturePicture"), *served);
    ASSERT_TRUE(features.GetData());
    const auto& ids = *features.GetData();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], "animal_07");
    EXPECT_EQ(ids[1], "flower_07");
}

TEST_F(DynamicDataProxyTest, AnUnchangedDigestUsesTheStoredCopyWithinTheCall) {
    FirstRun();
    m_local->eventConfigMD5 = m_net->eventConfigMD5;
    const auto stored = ServedFile("Event/Event.zip");
    ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Event", stored));
    engine::LogCapture cap;
    EventDataProxy events;
    events.Load();
    EXPECT_TRUE(events.IsDone()) << "no download: done inside Load";
    EXPECT_TRUE(events.GetData());
    EXPECT_TRUE(cap.Contains(engine::LogType::Log, "不需要更新 Event"));
    Frames(3);
    EXPECT_EQ(Requests("1.0/Event/Event.zip"), 0);
}

// Without either manifest record nothing is downloaded, whatever the proxy would compare.
TEST_F(DynamicDataProxyTest, WithoutBothRecordsNothingIsRequested) {
    struct Case {
        bool local;
        bool net;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        m_local.reset();
        m_net.reset();
        if (c.local)
            m_local = Game::ConfigMD5Info{};
        if (c.net)
            m_net = ServedManifest();
        WebFeaturePicDataProxy features;
        features.Load();
        EXPECT_TRUE(features.IsDone());
        EXPECT_FALSE(features.GetData()) << "no stored copy yet";
        Frames(3);
        EXPECT_EQ(Requests("datafile/feature.zip"), 0) << c.local << c.net;
    }
}

// A corrupt answer fails the digest check: it is neither parsed nor stored, the local record
// keeps its entry, and the copy stored earlier is what the proxy reads.
TEST_F(DynamicDataProxyTest, ACorruptDownloadIsNotStoredAndTheStoredCopyIsUsed) {
    FirstRun();
    const auto earlier = ServedFile("Event/Event.zip");
    ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Event", earlier));
    m_local->eventConfigMD5 = Game::ConfigMD5{"AAAAAAAAAAAAAAAAAAAAAA==", "Event/Event.zip"};
    const auto before = m_local->eventConfigMD5;
    FailBoth("1.0/Event/Event.zip", FaultKind::Corrupt);
    engine::LogCapture cap;
    EventDataProxy events;
    ASSERT_TRUE(LoadAndWait(events));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "EventDataProxy: LoadWithFinishCallback(): _DoVerifyMD5() failed!"));
    EXPECT_EQ(Stored("Event"), earlier);
    EXPECT_EQ(m_local->eventConfigMD5, before);
    EXPECT_TRUE(events.GetData()) << "the stored copy is read";
    EXPECT_GE(Requests("1.0/Event/Event.zip"), 1);
}

// A damaged copy on the primary server only: the backup's copy is the one stored and recorded.
TEST_F(DynamicDataProxyTest, ACorruptCopyOnThePrimaryIsFetchedFromTheBackup) {
    FirstRun();
    FailOn(content_tools::ServerId::Primary, "1.0/Event/Event.zip", FaultKind::Corrupt);
    engine::LogCapture cap;
    EventDataProxy events;
    ASSERT_TRUE(LoadAndWait(events));
    EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                             "EventDataProxy: LoadWithFinishCallback(): _DoVerifyMD5() failed!"));
    EXPECT_EQ(Stored("Event"), ServedFile("Event/Event.zip"));
    EXPECT_EQ(m_local->eventConfigMD5, m_net->eventConfigMD5);
    EXPECT_TRUE(events.GetData());
    EXPECT_FALSE(events.useLocalData());
    EXPECT_EQ(Requests("1.0/Event/Event.zip"), 2);
}

// The feature list has no digest: a corrupt answer fails to parse and is not stored.
TEST_F(DynamicDataProxyTest, ACorruptFeatureListIsNotStored) {
    FirstRun();
    FailBoth("datafile/feature.zip", FaultKind::Corrupt);
    WebFeaturePicDataProxy features;
    engine::LogCapture quiet;
    ASSERT_TRUE(LoadAndWait(features));
    EXPECT_FALSE(fs::exists(StoredCopy("FeaturePicture")));
    EXPECT_FALSE(features.GetData());
}

TEST_F(DynamicDataProxyTest, AFailedDownloadFallsBackToTheStoredCopy) {
    FirstRun();
    const auto earlier = ServedFile("Christmas/christmas.zip");
    ASSERT_TRUE(Game::FileHelper::SaveDynamicConfigData("Christmas", earlier));
    FailBoth("1.0/Christmas/christmas.zip", FaultKind::NotFound);
    ChristmasDataProxy christmas;
    engine::LogCapture quiet;
    ASSERT_TRUE(LoadAndWait(christmas));
    EXPECT_EQ(Requests("1.0/Christmas/christmas.zip"), 6) << "retried on both servers";
    EXPECT_TRUE(christmas.GetAllChristmasConfig());
    EXPECT_EQ(m_local->christmasConfigMD5, Game::ConfigMD5{});
    EXPECT_EQ(Stored("Christmas"), earlier);
}

TEST_F(DynamicDataProxyTest, AnEmptyDigestAcceptsTheDownloadAsItIs) {
    FirstRun();
    m_local->christmasConfigMD5.md5 = "old";
    m_net->christmasConfigMD5.md5 = "";
    ChristmasDataProxy christmas;
    ASSERT_TRUE(LoadAndWait(christmas));
    EXPECT_EQ(Stored("Christmas"), ServedFile("Christmas/christmas.zip"));
    EXPECT_EQ(m_local->christmasConfigMD5.md5, "");
}

// A download that cannot be stored is used for this run but not recorded, so the next run
// downloads it again instead of trusting a stored copy that is not there.
TEST_F(DynamicDataProxyTest, ADownloadThatCannotBeStoredIsNotRecorded) {
    FirstRun();
    fs::remove_all(m_data / "picNetConfig");
    EventDataProxy events;
    engine::LogCapture cap;
    ASSERT_TRUE(LoadAndWait(events));
    EXPECT_TRUE(events.GetData());
    EXPECT_EQ(m_local->eventConfigMD5, Game::ConfigMD5{});
    EXPECT_TRUE(cap.Contains(engine::LogType::Error, "EventDataProxy: could not store Event.cfgb"));
    EXPECT_FALSE(cap.Contains(engine::LogType::Log, "成功更新 Event"));
}

// A later load in the same run whose download fails keeps the data of the earlier download.
TEST_F(DynamicDataProxyTest, ASecondLoadKeepsDownloadedDataWhenItsDownloadFails) {
    FirstRun();
    EventDataProxy events;
    ASSERT_TRUE(LoadAndWait(events));
    ASSERT_TRUE(events.GetData());
    const size_t count = events.GetData()->configs.size();
    m_local->eventConfigMD5.md5 = "changed";
    FailBoth("1.0/Event/Event.zip", FaultKind::NotFound);
    engine::LogCapture quiet;
    ASSERT_TRUE(LoadAndWait(events));
    ASSERT_TRUE(events.GetData());
    EXPECT_EQ(events.GetData()->configs.size(), count);
}

}  // namespace
