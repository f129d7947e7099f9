// Picture data and thumbnail loading over a scripted download transport, a temporary device
// folder and in-memory manifest records: the load situations from cache, package, device and
// server, digest checks, aborts and the fallback to the copy on the device.
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "data/cache/FileWriter.h"
#include "data/net/NetLoader.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Png.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "game/common/PathDefine.h"
#include "paint/analysis/TextureProcessTask.h"
#include "paint/file/ImageDataParser.h"
#include "support/EngineFixture.h"
#include "support/NetLoaderFake.h"
#include "support/TempFolder.h"

namespace {

using namespace Tintwork;
using namespace Tintwork::FD;
using data_test::FakeReply;
using data_test::FakeTransport;

// A picture table row reduced to what varies in these tests: the id, and whether the picture is
// packed or comes from the server. All the rest is fixed.
class FakePic : public IPicData {
public:
    FakePic(std::string id, bool local) : m_id(std::move(id)), m_local(local) {}
    std::string GetPicNameID() const override { return m_id; }
    bool GetIsLocal() const override { return m_local; }
    PicDataType GetPicDataType() const override { return PicDataType::Normal; }
    std::string GetClassName() const override { return "Test"; }
    bool IsEventPic() const override { return false; }

private:
    std::string m_id;
    bool m_local;
};

// A picture data file whose icon is a 2x2 PNG of the given shade; the shade tells versions
// apart.
std::vector<uint8_t> PictureFile(uint8_t shade) {
    // 2 x 2 pixels of 4 bytes make 16.
    std::vector<uint8_t> rgba(16, shade);
    ImageData data;
    data.imageBytes = *engine::PngCodec::Encode(rgba, 2, 2);
    data.imageIconBytes = *engine::PngCodec::Encode(rgba, 2, 2);
    // The size field carries the shade as a marker. The helper Shade reads it back after a load,
    // so a test can tell which version it got without decoding the image.
    data.metaData.size = shade;
    return ImageDataParser::ToImageDataBytes(data);
}

// What the callbacks of one load delivered. calls stays 0 when no answer came and goes above 1
// when the result was delivered more than once. The type starts as Failed, so a load that never
// answered does not look like a success.
struct Result {
    int calls = 0;
    std::shared_ptr<IImageDataCache> entry;
    LoadResultType type = LoadResultType::Failed;
    std::vector<LoadProgressInfo> progress;
};

class DataManagerPicturesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPersistentDataPath(m_data.Path());
        engine::Paths::SetPackagePath(m_package.Path());
        // The list of folders is asked for only after the data path points at the temporary
        // folder, so that they are created there.
        for (const auto& folder : Game::PathDefine::AllFolders()) {
            std::filesystem::create_directories(folder);
        }
        std::filesystem::create_directories(m_package.Path() / "ImageDatas");
        // Two different prefixes keep primary and backup apart. No connection is made to them,
        // because the fake transport answers the requests.
        ASSERT_TRUE(
            Net::NetUrlDefine::SetCDNUrlPrefixs("http://127.0.0.1:1", "http://127.0.0.1:2"));
        m_transport = std::make_shared<FakeTransport>();
        Net::NetLoader::Instance()->SetTransport(m_transport);
        m_manager = DataManager::Instance();
        // The manager gets plain pointers while m_pics keeps the pictures alive. An unknown id
        // gives null.
        m_manager->SetPicDataLookup([this](const std::string& id) -> const IPicData* {
            for (const auto& p : m_pics) {
                if (p->GetPicNameID() == id) {
                    return p.get();
                }
            }
            return nullptr;
        });
        // The records are put together at each call, so a test can switch the server manifest on
        // or change it after SetUp. They point at the members themselves, which is how a digest
        // recorded by the manager becomes visible in m_local.
        m_manager->SetPicManifest(std::make_shared<PicManifestRecords>([this] {
            return PicManifestRecords::Records{&m_local, m_hasNet ? &m_net : nullptr};
        }));
        m_pics.push_back(std::make_shared<FakePic>("packed", true));
        m_pics.push_back(std::make_shared<FakePic>("net", false));
    }
    void TearDown() override {
        Net::NetUrlDefine::ResetCDNUrlPrefixs();
        // The engine is shut down while the paths still lead to the temporary folders; only then
        // are they put back.
        EngineTest::TearDown();
        engine::Paths::SetPersistentDataPath({});
        engine::Paths::SetPackagePath({});
    }

    // The manifests: the server lists `serverBytes` for "net"; the device records `deviceBytes`.
    void Manifest(const std::vector<uint8_t>& serverBytes,
                  const std::vector<uint8_t>* deviceBytes) {
        Game::PicMD5 net;
        net.picNameID = "net";
        net.md5 = engine::Digest::Md5Base64(serverBytes);
        // The thumbnail digest is a fixed text and is copied into the device record too, so with
        // both sides listed only the picture data can differ.
        net.md5_icon = "icon-v2";
        m_net.picMD5s = {net};
        // Runs after each change to picMD5s, here and in the tests, before entries are looked up
        // by id.
        m_net.Preprocess();
        m_hasNet = true;
        m_local.picMD5s.clear();
        // Null leaves the device record empty. This sets only what the device claims to have; the
        // file itself is put there by StoreOnDevice, so a test can have one without the other.
        if (deviceBytes != nullptr) {
            Game::PicMD5 local = net;
            local.md5 = engine::Digest::Md5Base64(*deviceBytes);
            m_local.picMD5s = {local};
        }
        m_local.Preprocess();
    }
    std::string RawPath() const { return *Game::PathDefine::GetDownloadedImageDataPath("net"); }
    void StoreOnDevice(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::Files::WriteAtomic(RawPath(), bytes));
    }
    // Starts one load, runs frames until its callback comes and returns what was delivered.
    Result Load(const std::string& id, ImageDataLoadType type, bool progress = true) {
        Result r;
        auto finish = [&r](std::shared_ptr<IImageDataCache> e, LoadResultType t) {
            ++r.calls;
            r.entry = std::move(e);
            r.type = t;
        };
        // These two types go through the general entry, which takes the choice as a flag and can
        // report progress. The other types go straight to the entry that takes the type, and their
        // progress list stays empty.
        if (type == ImageDataLoadType::CheckUpdate || type == ImageDataLoadType::LocalOnly) {
            m_manager->LoadImageData(
                id, LoadPriority::Independent, type == ImageDataLoadType::LocalOnly,
                progress ? DataManager::ProgressCallback(
                               [&r](const LoadProgressInfo& p) { r.progress.push_back(p); })
                         : nullptr,
                finish);
        } else {
            m_manager->LoadImageDataWithLoadType(id, LoadPriority::High, type, finish);
        }
        // Stops at the first answer, or after 30 frames without one. In that case calls is still
        // 0.
        for (int i = 0; i < 30 && r.calls == 0; ++i) {
            Frames(1);
        }
        Frames(2);  // let the file writer store what was downloaded
        return r;
    }
    // -1 stands for no data and cannot be mistaken for a shade, since those come from an unsigned
    // byte.
    static int Shade(const Result& r) {
        return r.entry && r.entry->GetImageData() ? r.entry->GetImageData()->metaData.size : -1;
    }

    engine_test::TempFolder m_data;
    engine_test::TempFolder m_package;
    std::shared_ptr<FakeTransport> m_transport;
    DataManager* m_manager = nullptr;
    std::vector<std::shared_ptr<FakePic>> m_pics;
    // The device record. The code under test writes to it through the pointer handed out in SetUp,
    // and the tests read the result here.
    Game::ConfigMD5Info m_local;
    Game::ConfigMD5Info m_net;
    bool m_hasNet = false;
};

TEST_F(DataManagerPicturesTest, CachedPackedPictureAnswersFromTheCacheWithoutAnyFile) {
    // Only the cache is filled and no packed file is written, so a success can come from nowhere
    // else.
    auto cached = DataCacheManager::Instance()->CacheImageData(
        "packed", ImageDataParser::ToImageData(PictureFile(7)), false);
    const Result r = Load("packed", ImageDataLoadType::CheckUpdate);
    EXPECT_EQ(r.type, LoadResultType::Success);
    EXPECT_EQ(r.entry, cached);
    EXPECT_EQ(cached->referenceCount(), 1);
    // Two reports, start and end. The first flag is false here and true for the download tested
    // further down. The second goes from true to false as the progress goes from 0 to 1.
    EXPECT_EQ(r.progress, (std::vector<LoadProgressInfo>{{false, true, 0}, {false, false, 1}}));
    EXPECT_TRUE(m_transport->transfers.empty());
}

// The analysis of a picture asks the manager for its full line art (the manager installs
// itself as the analysis's texture step) and hands the cache's reference straight back.
TEST_F(DataManagerPicturesTest, TheAnalysisBorrowsTheFullLineArtAndGivesItBack) {
    ASSERT_NE(TextureProcessTask::DefaultPreparer(), nullptr);
    const auto bytes = PictureFile(3);
    ASSERT_TRUE(engine::Files::WriteAtomic(m_package.Path() / "ImageDatas/packed.pdata", bytes));
    // The request below holds only a plain pointer to this data, so it is kept here until the
    // answer has come.
    const std::shared_ptr<ImageData> data(ImageDataParser::ToImageData(bytes));
    ASSERT_NE(data, nullptr);
    ITextureProcessPreparer::Request request;
    request.picNameID = "packed";
    request.imageData = data.get();
    request.isForceStopped = [] { return false; };
    std::optional<LineArtPreparation> prepared;
    // Has to start before the request, since the check for the fall-back message looks at what was
    // logged during it.
    engine::LogCapture log;
    TextureProcessTask::DefaultPreparer()->PrepareLineArt(
        request, [&](LineArtPreparation p) { prepared = std::move(p); });
    for (int i = 0; i < 30 && !prepared; ++i) {
        Frames(1);
    }
    // Tells a request that never answered within 30 frames from one that answered with an error.
    ASSERT_TRUE(prepared.has_value());
    ASSERT_TRUE(prepared->ok) << prepared->error;
    EXPECT_FALSE(log.Contains("LoadPicture failed"));  // not the decoding fall-back
    EXPECT_GT(prepared->width, 0);
    // One byte per pixel, so a line art of 2 x 2 has to give 4.
    EXPECT_EQ(prepared->line8BitRawDatas.size(),
              static_cast<size_t>(prepared->width * prepared->height));
    auto entry =
        DataCacheManager::Instance()->GetTextureCache("packed", PicTextureType::NoPaint_High);
    if (entry) {  // kept for the cache's own timed release, or dropped already
        EXPECT_EQ(entry->referenceCount(), 0);
    }
    // The line texture came with the result and is released by the receiver, which here is the
    // test.
    prepared->lineTexture->Release(true);
}

// The cache holds nothing and the package holds shade 3, so getting 3 without a transfer shows
// that the package file was read.
TEST_F(DataManagerPicturesTest, PackedPictureLoadsFromThePackage) {
    ASSERT_TRUE(
        engine::Files::WriteAtomic(m_package.Path() / "ImageDatas/packed.pdata", PictureFile(3)));
    const Result r = Load("packed", ImageDataLoadType::CheckUpdate);
    EXPECT_EQ(r.type, LoadResultType::Success);
    EXPECT_EQ(Shade(r), 3);
    EXPECT_TRUE(m_transport->transfers.empty());
}

TEST_F(DataManagerPicturesTest, LocalOnlyWithTheFileMissingFailsSilentlyOtherwiseDownloads) {
    const auto bytes = PictureFile(5);
    // Device record and server list agree on the digest while the file was never written. The
    // record alone must not make the load succeed.
    Manifest(bytes, &bytes);  // nothing to update: the device file is simply missing
    const Result local = Load("net", ImageDataLoadType::LocalOnly);
    // Failing silently still means exactly one callback, but no progress reports and no request to
    // the server.
    EXPECT_EQ(local.calls, 1);
    EXPECT_EQ(local.type, LoadResultType::Failed);
    EXPECT_TRUE(local.progress.empty());
    EXPECT_TRUE(m_transport->transfers.empty());

    m_transport->Script("/ImageDatas/net.npic", {FakeReply{"", bytes}});
    m_local.picMD5s.clear();
    m_local.Preprocess();
    m_net.picMD5s.clear();  // the server lists nothing: the local miss alone triggers it
    m_net.Preprocess();
    const Result fetched = Load("net", ImageDataLoadType::CheckUpdate);
    EXPECT_EQ(fetched.type, LoadResultType::Success);
    EXPECT_EQ(Shade(fetched), 5);
    ASSERT_FALSE(fetched.progress.empty());
    // The first flag is true for a load that goes to the server, from its first report on.
    EXPECT_EQ(fetched.progress.front(), (LoadProgressInfo{true, true, 0}));
    EXPECT_EQ(m_transport->CountFor("/ImageDatas/net.npic"), 1);
    EXPECT_EQ(engine::Files::ReadAll(RawPath()), bytes);
    // Stored, then recorded with the file's own digest.
    ASSERT_NE(m_local.GetPicMD5("net"), nullptr);
    EXPECT_EQ(m_local.GetPicMD5("net")->md5, engine::Digest::Md5Base64(bytes));
}

// Runs one request for an outdated picture through a table of server answers. Shade 1 is the old
// version, 2 the listed new one and 9 a wrong one. Whatever the download does, an old copy on the
// device must still open.
TEST_F(DataManagerPicturesTest, DownloadSituations) {
    const auto oldBytes = PictureFile(1);
    const auto newBytes = PictureFile(2);
    struct Case {
        const char* name;
        std::deque<FakeReply> replies;  // primary, backup, ...; the last repeats
        bool oldCopyOnDevice;
        LoadResultType expected;
        int expectedShade;  // -1: no data
        bool storesNew;
    };
    // The corrupt downloads are well-formed picture files of shade 9 that would open without
    // trouble. Only the digest, which differs from the listed one, can give them away.
    const Case cases[] = {
        {"digest changed: the new version replaces the old",
         {{"", newBytes}},
         true,
         LoadResultType::Success,
         2,
         true},
        {"offline: the device copy opens",
         {{"No Internet Connection", {}}},
         true,
         LoadResultType::Success,
         1,
         false},
        {"offline without a copy fails",
         {{"No Internet Connection", {}}},
         false,
         LoadResultType::Failed,
         -1,
         false},
        {"corrupt download: the device copy opens",
         {{"", PictureFile(9)}},
         true,
         LoadResultType::Success,
         1,
         false},
        {"corrupt copy on the primary: the backup's is used",
         {{"", PictureFile(9)}, {"", newBytes}},
         true,
         LoadResultType::Success,
         2,
         true},
        {"corrupt download without a copy fails",
         {{"", PictureFile(9)}},
         false,
         LoadResultType::Failed,
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the cache first, as the entry from the round before would otherwise answer and
        // no download would start.
        DataCacheManager::Instance()->ReleaseAllImageDatas();
        std::filesystem::remove(RawPath());
        // The record names the old version even in the cases where the file is not on the device,
        // so the update is due in all of them.
        Manifest(newBytes, &oldBytes);
        if (c.oldCopyOnDevice) {
            StoreOnDevice(oldBytes);
        }
        m_transport->Script("/ImageDatas/net.npic", c.replies);
        // The transport keeps counting over all cases, so only the difference says something about
        // this one.
        const int before = m_transport->CountFor("/ImageDatas/net.npic");
        const Result r = Load("net", ImageDataLoadType::CheckUpdate);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.type, c.expected);
        EXPECT_EQ(Shade(r), c.expectedShade);
        // At least one more request, not exactly one, because a failed answer may be followed by a
        // try at the backup.
        EXPECT_GE(m_transport->CountFor("/ImageDatas/net.npic"), before + 1);
        const auto stored = engine::Files::ReadAll(RawPath());
        if (c.storesNew) {
            EXPECT_EQ(stored, newBytes);
            // File and record have to change together. A new file under the old digest would look
            // out of date at the next load.
            EXPECT_EQ(m_local.GetPicMD5("net")->md5, engine::Digest::Md5Base64(newBytes));
            EXPECT_EQ(DataCacheManager::Instance()->GetImageDataCache("net"), r.entry);
        } else {
            // Nothing stored or recorded from a failed download.
            EXPECT_EQ(stored.has_value(), c.oldCopyOnDevice);
            if (stored) {
                EXPECT_EQ(*stored, oldBytes);
            }
            // The old digest stays recorded after a failure, so the picture still counts as
            // outdated and the update can be tried again.
            EXPECT_EQ(m_local.GetPicMD5("net")->md5, engine::Digest::Md5Base64(oldBytes));
        }
    }
}

TEST_F(DataManagerPicturesTest, AbortedDownloadEndsWithTheAbortResultAndNoWarning) {
    const auto bytes = PictureFile(4);
    Manifest(bytes, nullptr);
    // The last field keeps the transfer open until the test acts on it, so the abort meets a
    // download that is still running.
    m_transport->Script("/ImageDatas/net.npic", {FakeReply{"", {}, 200, true}});
    Result r;
    m_manager->LoadImageData("net", LoadPriority::Independent, false, nullptr,
                             [&r](std::shared_ptr<IImageDataCache> e, LoadResultType t) {
                                 ++r.calls;
                                 r.entry = std::move(e);
                                 r.type = t;
                             });
    Frames(3);
    // The result has not been delivered yet; otherwise the abort below would test nothing.
    ASSERT_EQ(r.calls, 0);
    // Begins only now, so that it holds what the abort itself logs.
    engine::LogCapture cap;
    m_manager->AbortImageDataNetLoading("net");
    Frames(5);
    // An abort still answers the caller once, with a result type of its own, so that it can be
    // told from a failed download.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.type, LoadResultType::Failed_NetLoadingAbort);
    EXPECT_EQ(r.entry, nullptr);
    EXPECT_FALSE(cap.Contains(engine::LogType::Warning, "NetLoad error"));
}

TEST_F(DataManagerPicturesTest, TwoThumbnailRequestsMakeOneDownloadAndOneWrite) {
    const auto bytes = PictureFile(6);
    Manifest(bytes, nullptr);  // the thumbnail is not on the device record: fetch it
    std::vector<uint8_t> rgba(16, 200);
    const auto icon = *engine::PngCodec::Encode(rgba, 2, 2);
    Game::PicMD5* net = m_net.GetPicMD5("net");
    // Manifest put a fixed text here. It is replaced by the real digest of the icon, so that the
    // download can pass the check.
    net->md5_icon = engine::Digest::Md5Base64(icon);
    m_transport->Script("/Thumbnails/net.png", {FakeReply{"", icon, 200, true}});
    std::vector<std::shared_ptr<ITextureCache>> got;
    int calls = 0;
    auto onFinish = [&](std::shared_ptr<ITextureCache> e) {
        ++calls;
        got.push_back(std::move(e));
    };
    // Both requests are made before a frame runs, while no thumbnail is cached or stored. The
    // second has to join the download of the first.
    m_manager->LoadPicture("net", PicTextureType::NoPaint_Low, LoadPriority::Normal, false,
                           onFinish);
    m_manager->LoadPicture("net", PicTextureType::NoPaint_Low, LoadPriority::Normal, false,
                           onFinish);
    Frames(2);
    ASSERT_EQ(m_transport->CountFor("/Thumbnails/net.png"), 1);
    const auto path = *Game::PathDefine::GetPicTexturePath("net", PicTextureType::NoPaint_Low);
    int writes = 0;
    // Ends the held transfer by hand, which answers both waiting requests with the same bytes.
    m_transport->transfers.back()->Succeed(icon);
    for (int i = 0; i < 10; ++i) {
        // Compares the state before and after each frame and counts the frames in which the file
        // appears.
        const bool before = engine::Files::Exists(path);
        Frames(1);
        writes += (!before && engine::Files::Exists(path)) ? 1 : 0;
    }
    ASSERT_EQ(calls, 2);
    ASSERT_NE(got[0], nullptr);
    // Both callbacks get the same cache entry, and it holds one reference for each of them, hence
    // the 2 below. Each receiver can then give back its own.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(std::dynamic_pointer_cast<TextureCache>(got[0])->referenceCount(), 2);
    EXPECT_EQ(got[0]->GetTexture()->GetName(), "net");
    EXPECT_EQ(writes, 1);
    // The stored file is the download byte for byte. An image encoded anew might differ and would
    // no longer match the recorded digest.
    EXPECT_EQ(engine::Files::ReadAll(path), icon);
    EXPECT_EQ(m_transport->CountFor("/Thumbnails/net.png"), 1);
    // The device record now carries the server's thumbnail digest, so the two sides agree again.
    EXPECT_EQ(m_local.GetPicMD5("net")->md5_icon, net->md5_icon);
}

}  // namespace
