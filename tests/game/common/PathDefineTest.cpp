/*
 * Checks the strings PathDefine builds: folders and files under the persistent data folder,
 * relative resource paths, and asset bundle names. The fixture points engine::Paths at a temporary
 * folder before a test body runs, so an expected sandbox path is that root plus a literal suffix.
 * Two kinds of refusal are kept apart: a malformed id or file name gives no path and an error line
 * in the log, while a texture type without a path throws std::invalid_argument.
 */
#include "game/common/PathDefine.h"

#include "support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using Game::PathDefine;
using Game::PicTextureType;

// The persistent path is global state in engine::Paths, so TearDown clears it again. GoogleTest
// builds a new fixture for each test, which gives each one its own folder, and TearDown runs
// before m_dir is destroyed.
class PathDefineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Paths::SetPersistentDataPath(m_dir.Path()); }
    void TearDown() override { engine::Paths::SetPersistentDataPath({}); }
    std::string Root() const { return m_dir.Path().string(); }

    engine_test::TempFolder m_dir;
};

TEST_F(PathDefineTest, FoldersHangUnderThePersistentFolderWithBothSlashes) {
    // The row order is part of the check: AllFolders() is compared with this table by index, so a
    // folder added or moved there needs the same change here.
    const std::pair<std::function<std::string()>, const char*> folders[] = {
        {PathDefine::NetConfigDataFolderPath, "/picNetConfig/"},
        {PathDefine::NetImageIconFolderPath, "/NetImageIcon/"},
        {PathDefine::PicRawDataFolderPath, "/PicRaw/"},
        {PathDefine::PicTexFolderPath, "/PicTex/"},
        {PathDefine::PicSaveFolderPath, "/PicSave/"},
        {PathDefine::PlayerSaveFolderPath, "/PlayerSave/"},
        {PathDefine::RoomAnalysisFolderPath, "/RoomAnalysis/"},
        {PathDefine::TempDataFolderPath, "/_TempCacheData/"},
        {PathDefine::SpeGlFloderPath, "/SpeGl/"},
        {PathDefine::VideoRecordFrameCacheFolderPath, "/_VFCache/"},
        {PathDefine::VideoCacheFolderPath, "/_VideoCache/"},
        {PathDefine::VideoFrameEndingFolderPath, "/_VFE/"},
        {PathDefine::AssetBundleFilePath, "/ResAb/"},
    };
    const auto all = PathDefine::AllFolders();
    // Must stop the test on a mismatch: the loop runs to all.size() and would read past the end of
    // the table if AllFolders() were longer.
    ASSERT_EQ(all.size(), std::size(folders));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(folders[i].first(), Root() + folders[i].second);
        EXPECT_EQ(all[i], Root() + folders[i].second);
    }
    // a base given with a trailing slash gives no double slash
    engine::Paths::SetPersistentDataPath(Root() + "/");
    EXPECT_EQ(PathDefine::PicSaveFolderPath(), Root() + "/PicSave/");
}

TEST_F(PathDefineTest, FilePathsOfAPicture) {
    const std::string id = "pic_01-A";
    EXPECT_EQ(PathDefine::GetDownloadedImageDataPath(id), Root() + "/PicRaw/pic_01-A.npic");
    EXPECT_EQ(PathDefine::GetPicSaveDataPath(id), Root() + "/PicSave/pic_01-A.pg");
    EXPECT_EQ(PathDefine::GetRoomAnalysisDataPath(id), Root() + "/RoomAnalysis/pic_01-A.rad");
    EXPECT_EQ(PathDefine::GetPlayerSavePath("user"), Root() + "/PlayerSave/user.player");
    EXPECT_EQ(PathDefine::GetSpeGlDataPath("wallet"), Root() + "/SpeGl/wallet.tzl");
    EXPECT_EQ(PathDefine::GetDynamicConfigDataPath("Event"), Root() + "/picNetConfig/Event.cfgb");
    EXPECT_EQ(PathDefine::TotalConfigDataPath_InSandbox(), Root() + "/picNetConfig/ConfigData.cfg");
    // The flag picks the file name, not the folder: true gives the local checksum file, false the
    // backup of the net one.
    EXPECT_EQ(PathDefine::GetConfigMD5DataPath(true), Root() + "/picNetConfig/cfgmd5_local.cfg");
    EXPECT_EQ(PathDefine::GetConfigMD5DataPath(false),
              Root() + "/picNetConfig/cfgmd5_net_backup.cfg");
    EXPECT_EQ(PathDefine::GetTempCacheFilePath("tex_3.tmp"), Root() + "/_TempCacheData/tex_3.tmp");
    EXPECT_EQ(PathDefine::GetVideoCachePath("pic_1.mp4"), Root() + "/_VideoCache/pic_1.mp4");
    EXPECT_EQ(PathDefine::GetVideoRecordFrameCacheFolderPath(), Root() + "/_VFCache/");
    EXPECT_EQ(PathDefine::GetVideoFrameEndingFolderPath(), Root() + "/_VFE/");
    // The result is relative, with no Root() in front, and the second argument leaves no trace in
    // it.
    EXPECT_EQ(PathDefine::GetLocalImageDataSubPath(id, 2), "ImageDatas/pic_01-A.pdata");
    EXPECT_EQ(PathDefine::GetImageIconPath_InResoures(id), "UI/Textures/Covers/pic_01-A");
    // A C string needs EXPECT_STREQ; EXPECT_EQ would compare the two pointers instead of the text.
    EXPECT_STREQ(PathDefine::TotalConfigDataPath_InResources, "Data/ConfigData");
    EXPECT_STREQ(PathDefine::GetPlatformStr(), "Android");
}

TEST_F(PathDefineTest, PictureTexturePathsByType) {
    // The unpainted low picture has the bare id, and the painted ones add _PL or _PH. Without the
    // suffixes the three would share p1.png. The net icon differs in both folder and extension.
    EXPECT_EQ(PathDefine::GetPicTexturePath("p1", PicTextureType::NoPaint_Low),
              Root() + "/PicTex/p1.png");
    EXPECT_EQ(PathDefine::GetPicTexturePath("p1", PicTextureType::Paint_Low),
              Root() + "/PicTex/p1_PL.png");
    EXPECT_EQ(PathDefine::GetPicTexturePath("p1", PicTextureType::Paint_High),
              Root() + "/PicTex/p1_PH.png");
    EXPECT_EQ(PathDefine::GetPicTexturePath("p1", PicTextureType::NetImageIcon),
              Root() + "/NetImageIcon/p1.jpg");
    // These two types have no texture path, and the call reports that by throwing rather than by
    // an empty result as for a bad id.
    for (auto type : {PicTextureType::NoPaint_Middle, PicTextureType::NoPaint_High}) {
        try {
            (void)PathDefine::GetPicTexturePath("p1", type);
            // Reached only when the call returns normally. Without it a missing exception would
            // pass unnoticed, because the check in the handler would never run.
            ADD_FAILURE() << "no failure for " << Game::PicTextureTypeName(type);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("PathDefine : GetPicTexturePath(): invalid PicTextureType, "
                                  "type = ") +
                          Game::PicTextureTypeName(type));
        }
    }
}

TEST_F(PathDefineTest, BadIdsGiveAnErrorLineAndNoPath) {
    // The two lengths sit on either side of the limit: 64 characters are accepted below, 65 are
    // refused.
    const std::string tooLong(65, 'a');
    const std::string longest(64, 'a');
    // Covers parent steps, both kinds of slash, a space, a dot, a non-ASCII letter and a line
    // break. The dot is refused because an id, unlike the file names further down, carries no
    // extension.
    const char* bad[] = {"", "..", "../x", "a/b", "a\\b", "a b", "a.b", "\xC3\xA9", "a\nb"};
    for (const std::string id : bad) {
        engine::LogCapture cap;
        EXPECT_FALSE(PathDefine::GetPicSaveDataPath(id)) << id;
        EXPECT_FALSE(PathDefine::GetPicTexturePath(id, PicTextureType::Paint_High)) << id;
        EXPECT_FALSE(PathDefine::GetDownloadedImageDataPath(id)) << id;
        EXPECT_FALSE(PathDefine::GetLocalImageDataSubPath(id)) << id;
        EXPECT_FALSE(PathDefine::GetImageIconPath_InResoures(id)) << id;
        EXPECT_FALSE(PathDefine::GetAssetBundleZipFileName(id)) << id;
        // Asks for at least one matching error among the six calls, not for one per call.
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, "invalid")) << id;
    }
    {
        engine::LogCapture cap;
        EXPECT_FALSE(PathDefine::GetPlayerSavePath(tooLong));
        EXPECT_EQ(cap.Count(engine::LogType::Error), 1u);
    }
    EXPECT_TRUE(PathDefine::GetPlayerSavePath(longest));
    // names with an extension: one dot, a letter-or-digit extension
    const char* badNames[] = {"../v.mp4", "v.", ".mp4", "v.mp4.x", "v.m-p4", "a/b.mp4"};
    for (const char* name : badNames) {
        engine::LogCapture cap;
        EXPECT_FALSE(PathDefine::GetVideoCachePath(name)) << name;
        EXPECT_FALSE(PathDefine::GetTempCacheFilePath(name)) << name;
        // Two refused calls must log exactly one error line each.
        EXPECT_EQ(cap.Count(engine::LogType::Error), 2u) << name;
    }
}

TEST_F(PathDefineTest, BundleNamesAreLowerCased) {
    // The text is built as "ui_" + "springgarden" + ".aba"; the zip name changes only the suffix,
    // and the file path puts the .aba name behind the /ResAb/ folder.
    EXPECT_EQ(PathDefine::GetAssetBundleFileName("SpringGarden"), "ui_springgarden.aba");
    EXPECT_EQ(PathDefine::GetAssetBundleZipFileName("SpringGarden"), "ui_springgarden.zipa");
    EXPECT_EQ(PathDefine::GetAssetBundleFilePath("Sea"), Root() + "/ResAb/ui_sea.aba");
    EXPECT_EQ(PathDefine::GetAssetBundleFilePath(""), Root() + "/ResAb/");
    EXPECT_STREQ(PathDefine::abSuffix(), ".aba");
    EXPECT_STREQ(PathDefine::abZipSuffix(), ".zipa");
    engine::LogCapture quiet;
    // A name with parent steps gives no path at all, rather than one that leads out of /ResAb/.
    EXPECT_FALSE(PathDefine::GetAssetBundleFilePath("../../etc"));
}

}  // namespace
