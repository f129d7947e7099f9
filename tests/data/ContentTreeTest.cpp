// The content we ship and serve, rebuilt from its sources: the committed built-in resources
// must be what the builder makes now, every manifest digest must match its file, every listed
// picture must be there and pass the picture checks, and two builds must give the same bytes.
#include "ContentBuilder.h"
#include "ContentServer.h"
#include "RawHttp.h"

#include "data/config/ConfigParser.h"
#include "data/proxies/GlobalDataProxy.h"
#include "data/net/NetUrlDefine.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/codec/Zip.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "paint/file/ImageDataParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using content_tools::BuildContent;
using content_tools::BuildReport;

// The macro fixes this path at compile time. The tests take sources and committed files from below
// it and send the trees they build to temporary folders.
const fs::path kRoot = HUEBERRY_SOURCE_ROOT;

// Process id plus counter keep folders apart, both between test processes running side by side and
// between several objects in one process. For process 4242 the first object gets
// hueberry-content-4242-0 and the next hueberry-content-4242-1.
struct TempDir {
    TempDir() {
        // Shared by all objects of the type, and atomic, so that each post-increment hands out its
        // own number.
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("hueberry-content-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // Process ids come round again. Files left by an earlier process under the same name would
        // otherwise turn up in ReadTree as part of the new build.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // A destructor must not throw, so the overload with an error code is used. If the removal
        // fails, the folder stays behind and the test result is not touched.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The length comes from the iterators, so zero bytes inside the data are kept. That matters where
// whole response bodies are compared, not just JSON text.
std::string Text(const std::vector<uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

// Maps each regular file below root to its bytes. Folders get no entry, so an empty folder makes
// no difference to a comparison of two trees.
std::map<std::string, std::vector<uint8_t>> ReadTree(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            // The relative path with forward slashes on every platform is the form the manifest
            // uses, such as 1.0/check.json.bytes, so keys and manifest entries can be compared as
            // plain strings.
            files[fs::relative(e.path(), root).generic_string()] =
                *engine::Files::ReadAll(e.path());
        }
    }
    return files;
}

// The structural checks of a picture data file: it reads, its line art is a square PNG with a
// real alpha channel, every seed lies inside the picture and off the lines, ids are in range and
// unique, and a colour image is there when the metadata asks for one.
std::string CheckPicture(const std::vector<uint8_t>& bytes) {
    // The result is the text of the first problem found, or an empty string for a picture that
    // passes. The order counts: size and alpha of the decoded line art are needed to judge the
    // seeds further down.
    const auto data = Tintwork::ImageDataParser::ToImageData(bytes);
    if (!data)
        return "does not read";
    const auto art = engine::PngCodec::Decode(data->imageBytes);
    if (!art)
        return "line art does not decode";
    if (art->width != art->height)
        return "line art is not square";
    const auto icon = engine::PngCodec::Decode(data->imageIconBytes);
    if (!icon)
        return "icon does not decode";
    const auto& meta = data->metaData;
    // Alpha at or above this value counts as line, below it as open. A lineFactorDiff of 127 gives
    // 255 - 127 = 128, so alpha 127 is open and alpha 128 is line.
    const int threshold = 255 - meta.lineFactorDiff;
    bool anyOpen = false;
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the alpha
    // bytes alone. One open pixel is enough to end the search.
    for (size_t i = 3; i < art->rgba.size(); i += 4) {
        if (art->rgba[i] < threshold) {
            anyOpen = true;
            break;
        }
    }
    if (!anyOpen)
        return "every pixel is a line pixel (no alpha channel?)";
    // The colour image may be absent or present with no bytes in it. Both count as not held, but
    // only when the metadata asks for one.
    if (meta.useOriginPicColor != 0 &&
        (!data->imageOriginalColorBytes || data->imageOriginalColorBytes->empty())) {
        return "asks for a colour image it does not hold";
    }
    std::set<int> ids;
    int valid = 0;
    for (const auto& room : meta.roomDatas) {
        // The insert comes last in the condition, so only ids in range enter the set; its second
        // member is false when the id is already there. 0 and 65534 pass, -1 and 65535 do not.
        if (room.id < 0 || room.id > 65534 || !ids.insert(room.id).second) {
            return "area id " + std::to_string(room.id) + " out of range or repeated";
        }
        // An area marked this way has had its id checked, but its seed is not looked at and it
        // does not count as paintable.
        if (room.notPaintCol != 0)
            continue;
        // Seeds count from zero: in a picture 16 pixels wide, 15 is the last good column and 16 is
        // outside. This has to come before the next check, which uses the seed to index the pixel
        // data.
        if (room.px < 0 || room.py < 0 || room.px >= art->width || room.py >= art->height) {
            return "seed of area " + std::to_string(room.id) + " outside the picture";
        }
        // Only areas marked valid need an open seed. PixelOffset gives the first byte of the
        // pixel, and 3 more reach its alpha.
        if (room.valid != 0 && art->rgba[art->PixelOffset(room.px, room.py) + 3] >= threshold) {
            return "seed of area " + std::to_string(room.id) + " on a line";
        }
        valid += room.valid != 0 ? 1 : 0;
    }
    // A picture whose areas are all either excluded from painting or not valid has nothing to
    // colour, even though each area passed on its own.
    if (valid == 0)
        return "no paintable area";
    return "";
}

// Builds the smallest useful picture that passes CheckPicture. The test below spoils one thing at
// a time in it, so it has to stay good in every other respect.
Tintwork::ImageData SmallPicture() {
    // 16 x 16: a vertical line at column 8 splits two areas.
    engine::Image art;
    art.width = art.height = 16;
    // All zero means fully transparent, so every pixel is open until the line is drawn.
    art.rgba.assign(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        art.rgba[art.PixelOffset(8, y) + 3] = 255;
    Tintwork::ImageData data;
    data.imageBytes = *engine::PngCodec::Encode(art);
    // The icon only has to decode, so the line art serves for both.
    data.imageIconBytes = data.imageBytes;
    // Puts the line threshold at 255 - 127 = 128, with the drawn alpha of 255 above it and the
    // untouched 0 below.
    data.metaData.lineFactorDiff = 127;
    // The seeds are at (3, 3) and (12, 3), one on each side of the line at column 8. The ids 0 and
    // 1 are different, which the repeated id case then undoes.
    data.metaData.roomDatas = {{0, 1, 0, 3, 3, 3, 200, 10, 10}, {1, 1, 0, 12, 3, 3, 10, 200, 10}};
    return data;
}

// Tests the checker itself. The unspoiled picture has to pass first, since only then does a
// complaint about a spoiled one come from the spoiling.
TEST(PictureCheck, CatchesBrokenPictures) {
    EXPECT_EQ(CheckPicture(Tintwork::ImageDataParser::ToImageDataBytes(SmallPicture())), "");
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(Tintwork::ImageData&);
    };
    // Each case just crosses one limit: column 8 is the line itself, row 16 is the first one below
    // a picture of 16 rows, id 0 already belongs to the first area, and SmallPicture holds no
    // colour image to ask for.
    const Case cases[] = {
        {"seed on a line", [](Tintwork::ImageData& d) { d.metaData.roomDatas[1].px = 8; }},
        {"seed outside", [](Tintwork::ImageData& d) { d.metaData.roomDatas[0].py = 16; }},
        {"repeated id", [](Tintwork::ImageData& d) { d.metaData.roomDatas[1].id = 0; }},
        {"colour image missing", [](Tintwork::ImageData& d) { d.metaData.useOriginPicColor = 1; }},
        {"no alpha",
         [](Tintwork::ImageData& d) {
             // The size stays 16 x 16 so that the squareness check still passes. With alpha 255
             // everywhere, no pixel falls below the threshold of 128.
             engine::Image opaque;
             opaque.width = opaque.height = 16;
             opaque.rgba.assign(16 * 16 * 4, 255);
             d.imageBytes = *engine::PngCodec::Encode(opaque);
         }},
        {"icon not an image",
         [](Tintwork::ImageData& d) {
             d.imageIconBytes = {1, 2, 3};
         }},
    };
    for (const auto& c : cases) {
        // A fresh picture for each case, so that the damage does not add up and hide which change
        // was caught.
        auto data = SmallPicture();
        c.spoil(data);
        // Taken for one round only, so that log output caused by the broken input lands in the
        // capture.
        engine::LogCapture quiet;
        EXPECT_NE(CheckPicture(Tintwork::ImageDataParser::ToImageDataBytes(data)), "") << c.what;
    }
    engine::LogCapture quiet;
    // Here the exact text is compared: three bytes that are no picture file must stop at the first
    // check.
    EXPECT_EQ(CheckPicture({1, 0, 0}), "does not read");
}

// One build is made for the whole suite and shared through the static members. The tests only read
// from it and must keep to that, since they may run in any order or one at a time.
class ContentTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder has to exist before the options are filled in, because both output paths lie
        // inside it.
        s_dir = new TempDir();
        auto options = content_tools::RepositoryOptions(kRoot);
        // The freshly built resources go to the temporary folder, which keeps the committed ones
        // as the separate other side of the comparison.
        options.resourcesOut = s_dir->path / "resources";
        options.treeOut = s_dir->path / "tree";
        // A failed build is not asserted here. The report is kept, and BuildsWithoutErrors turns
        // it into readable failures.
        s_report = new BuildReport(BuildContent(options));
    }
    static void TearDownTestSuite() {
        delete s_report;
        // Deleting the object also removes the folder with everything built in it.
        delete s_dir;
    }
    // Manifest entries are relative to this folder, not to the tree above it. The servers, in
    // contrast, are given the tree itself.
    static fs::path Release() { return s_dir->path / "tree" / content_tools::kReleaseFolder; }

    // Static because googletest makes a new fixture object for each test, while the build has to
    // outlast them all.
    static TempDir* s_dir;
    static BuildReport* s_report;
};
TempDir* ContentTree::s_dir = nullptr;
BuildReport* ContentTree::s_report = nullptr;

TEST_F(ContentTree, BuildsWithoutErrors) {
    // The errors are reported one by one before the flag is checked, so the output says what went
    // wrong and not just that something did.
    for (const auto& e : s_report->errors)
        ADD_FAILURE() << e;
    EXPECT_TRUE(s_report->ok);
}

// Guards against a change to the content sources without a rebuild of the committed files. The
// comparison is byte for byte, so a difference in layout alone fails too.
TEST_F(ContentTree, CommittedResourcesAreUpToDate) {
    for (const char* name : {"ConfigData", "Language"}) {
        const auto built = engine::Files::ReadAll(s_dir->path / "resources" / name);
        const auto committed = engine::Files::ReadAll(kRoot / "resources" / "Data" / name);
        // Both reads must have worked before the next line looks into them.
        ASSERT_TRUE(built && committed) << name;
        EXPECT_TRUE(*built == *committed)
            << "resources/Data/" << name << " is stale: run bash tools/build-content.sh";
    }
}

// Reads the two configurations in the forms they are kept in: the built-in one is plain JSON text,
// the served one is compressed and goes through the parser's other entry.
TEST_F(ContentTree, ServedConfigurationIsNewerAndBothRead) {
    const auto builtinText = engine::Files::ReadText(kRoot / "resources" / "Data" / "ConfigData");
    ASSERT_TRUE(builtinText);
    const auto builtin = Tintwork::FD::ConfigParser::Parse(*builtinText);
    ASSERT_TRUE(builtin);
    const auto zipped = engine::Files::ReadAll(Release() / "1.0" / "ConfigData.json.bytes");
    ASSERT_TRUE(zipped);
    std::optional<std::string> json;
    const auto served = Tintwork::FD::ConfigParser::ParseCompressdBytes(*zipped, json);
    ASSERT_TRUE(served);
    const auto vb = Tintwork::FD::GlobalDataProxy::GetConfigVersion(*builtin);
    const auto vs = Tintwork::FD::GlobalDataProxy::GetConfigVersion(*served);
    ASSERT_TRUE(vb && vs);
    // Strictly newer, so equal versions fail. With the served version at 11 the built-in one can
    // be 10 at most.
    EXPECT_LT(*vb, *vs);
    EXPECT_GT(served->picDatas.size(), builtin->picDatas.size());
    // An exact count: a picture added to or taken from the built-in table has to be matched here.
    EXPECT_EQ(builtin->picDatas.size(), 24u);

    // The settings the game needs, and the language table in all three places.
    Tintwork::FD::GlobalDataProxy globals;
    // The proxy gets a pointer to the built-in tables. They are declared earlier in this test and
    // so outlive it.
    globals.LoadFrom(&*builtin);
    for (int id : {0, 1, 1000, 1002, 1003, 2001, 2002}) {
        EXPECT_NE(globals.GetGlobalConfig(id), nullptr) << id;
    }
    std::vector<Tintwork::LanguageData> language;
    const auto languageText = engine::Files::ReadText(kRoot / "resources" / "Data" / "Language");
    Tintwork::FD::ConfigParser::ParseLanguageJson(*languageText, language);
    ASSERT_FALSE(language.empty());
    // Only the number of rows is compared between the three places. The checks on single rows
    // below use the Language file.
    EXPECT_EQ(builtin->languageDatas.size(), language.size());
    EXPECT_EQ(served->languageDatas.size(), language.size());
    std::set<std::string> keys;
    for (const auto& row : language) {
        // The insert does two jobs: it reports a key that occurs twice, and it fills the set
        // against which the text keys of the other tables are looked up. This loop therefore has
        // to run before those checks.
        EXPECT_TRUE(keys.insert(row.id).second) << "language key twice: " << row.id;
        EXPECT_FALSE(row.c_english.empty()) << row.id;
    }
    // Every text key the tables name has a row.
    for (const auto& c : builtin->coverDatas) {
        EXPECT_TRUE(keys.count(c.title) && keys.count(c.content)) << c.picNameID;
    }
    // Tasks and themes are taken from the served tables, while covers and picture classes come
    // from the built-in ones. All of them must find their text in the same language file.
    for (const auto& t : served->dailyTaskDatas)
        EXPECT_TRUE(keys.count(t.c_desc)) << t.c_desc;
    for (const auto& t : served->themeDatas)
        EXPECT_TRUE(keys.count(t.c_title_page)) << t.c_theme;
    for (const auto& c : globals.GetPictureClasses())
        EXPECT_TRUE(keys.count(c)) << c;
}

// Compares manifest and folder in both directions: each entry needs its file with the right
// digest, and each file needs an entry.
TEST_F(ContentTree, EveryManifestDigestMatchesItsFile) {
    const auto gz = engine::Files::ReadAll(Release() / "1.0" / "check.json.bytes");
    ASSERT_TRUE(gz);
    const auto text = engine::Gzip::Decompress(*gz);
    ASSERT_TRUE(text);
    const auto manifest = nlohmann::json::parse(Text(*text));
    // The version must be a JSON integer; the same digits in quotes would fail.
    ASSERT_TRUE(manifest["version"].is_number_integer());
    auto files = ReadTree(Release());
    // The manifest cannot list itself, because writing its own digest into it would change that
    // digest. It is taken out here so that the reverse check does not call it unlisted.
    files.erase("1.0/check.json.bytes");
    std::set<std::string> listed, ids;
    for (const auto& entry : manifest["files"]) {
        const std::string file = entry["file"];
        const std::string md5 = entry["md5"];
        // An MD5 digest is 16 bytes. Base64 turns each started group of 3 into 4 characters, so 6
        // groups make 24. The same digest in hexadecimal would have 32.
        EXPECT_EQ(md5.size(), 24u) << file;
        // This has to stop the test before files[file] is used below, since indexing a map with an
        // unknown key adds an empty entry for it.
        ASSERT_TRUE(files.count(file)) << "listed but not served: " << file;
        EXPECT_EQ(md5, engine::Digest::Md5Base64(files[file])) << file;
        // Together with the reverse check below, this keeps such paths out of the whole release
        // folder: listed they fail here, unlisted they fail there.
        EXPECT_EQ(file.find("ColorPic/"), std::string::npos);
        listed.insert(file);
        if (file.ends_with(".npic")) {
            // The stem is the file name without folder and extension, so the same picture id in
            // two folders collides here although the two paths differ.
            const std::string id = fs::path(file).stem().string();
            EXPECT_TRUE(ids.insert(id).second) << "picture id in two folders: " << id;
        }
    }
    for (const auto& [file, bytes] : files) {
        EXPECT_TRUE(listed.count(file)) << "served but not listed: " << file;
    }
}

TEST_F(ContentTree, EveryListedPictureIsThereAndPassesTheChecks) {
    // Until the picture maker's output lands, its folders do not exist; that alone is tolerated.
    const fs::path served = kRoot / "content" / "server-pictures";
    const fs::path packed = kRoot / "resources" / "ImageDatas";
    // The two folders are judged separately. An absent folder gives a note, but once it exists,
    // each picture the report names as missing from it is a failure.
    const bool servedLanded = fs::is_directory(served);
    const bool packedLanded = fs::is_directory(packed);
    if (!servedLanded) {
        std::printf(
            "NOTE: content/server-pictures/ is not there yet: %zu served pictures left out\n",
            s_report->missingServedPictures.size());
        // Puts the number into the test result file as well, where it can be read without the
        // console output.
        RecordProperty("missingServedPictures",
                       static_cast<int>(s_report->missingServedPictures.size()));
    } else {
        for (const auto& id : s_report->missingServedPictures)
            ADD_FAILURE() << "served picture missing: " << id;
    }
    if (!packedLanded) {
        std::printf("NOTE: resources/ImageDatas/ is not there yet: %zu packed pictures left out\n",
                    s_report->missingPackagedPictures.size());
    } else {
        for (const auto& id : s_report->missingPackagedPictures)
            ADD_FAILURE() << "packed picture missing: " << id;
    }
    const auto text = engine::Files::ReadText(kRoot / "resources" / "Data" / "ConfigData");
    const auto builtin = Tintwork::FD::ConfigParser::Parse(*text);
    ASSERT_TRUE(builtin);
    if (packedLanded) {
        for (const auto& p : builtin->picDatas) {
            // Pictures that are not local are served ones and have no packed file. They are
            // covered by the loop over the release tree.
            if (!p->isLocal)
                continue;
            const auto bytes = engine::Files::ReadAll(packed / (p->nameID + ".pdata"));
            if (!bytes)
                continue;  // reported above
            EXPECT_EQ(CheckPicture(*bytes), "") << p->nameID;
        }
    }
    // Runs whether or not the source folders have landed, over whatever the build put into the
    // tree.
    for (const auto& [file, bytes] : ReadTree(Release())) {
        if (file.ends_with(".npic")) {
            EXPECT_EQ(CheckPicture(bytes), "") << file;
            // Going up two levels leaves the folder that holds both kinds of file:
            // a/ImageDatas/x.npic becomes a, and then a/Thumbnails/x.png.
            const std::string thumb = fs::path(file).parent_path().parent_path().generic_string() +
                                      "/Thumbnails/" + fs::path(file).stem().string() + ".png";
            EXPECT_TRUE(fs::exists(Release() / thumb)) << thumb;
        }
        // The check above only asks whether a thumbnail exists. Its content is tested here, when
        // the loop reaches the file itself.
        if (file.ends_with(".png")) {
            EXPECT_TRUE(engine::PngCodec::Decode(bytes)) << file;
        }
        if (file.ends_with(".jpg")) {
            EXPECT_TRUE(engine::JpegCodec::Decode(bytes)) << file;
        }
    }
}

TEST_F(ContentTree, DynamicDocumentsAndThemeBundleRead) {
    // Reads a file of the release and unpacks its first entry, whatever that entry is called. It
    // uses EXPECT because ASSERT only works in functions that return nothing; the callers assert
    // on the empty result instead.
    auto entry = [&](const std::string& file) {
        const auto bytes = engine::Files::ReadAll(Release() / file);
        EXPECT_TRUE(bytes) << file;
        return bytes ? engine::Zip::ReadFirstEntry(*bytes) : std::nullopt;
    };
    const auto event = entry("1.0/Event/Event.zip");
    ASSERT_TRUE(event);
    // Indexing the parsed value with an absent key gives null, and null counts as empty, so a
    // missing Event table fails just like one without rows.
    EXPECT_FALSE(nlohmann::json::parse(Text(*event))["Event"].empty());
    const auto christmas = entry("1.0/Christmas/christmas.zip");
    ASSERT_TRUE(christmas);
    const auto doc = nlohmann::json::parse(Text(*christmas));
    for (const char* key : {"Christmas", "ChristmasPicture", "ChristmasGlobal"}) {
        EXPECT_FALSE(doc[key].empty()) << key;
    }
    // Despite its .zip name this file is a gzip stream without entries, so it cannot go through
    // the lambda above.
    const auto feature =
        engine::Gzip::Decompress(*engine::Files::ReadAll(Release() / "datafile" / "feature.zip"));
    ASSERT_TRUE(feature);
    // The leading line break ties the match to the start of a row, so a row numbered 11 would not
    // do. The quotes hold the two picture ids together as one field.
    EXPECT_NE(Text(*feature).find("\n1,\"animal_07,flower_07\""), std::string::npos);

    const auto aba = entry("1.0/AssetBundle/Android/ui_xmas.zipa");
    ASSERT_TRUE(aba);
    // The bundle is an ordinary zip in spite of its extension. It holds several entries, so this
    // one is fetched by name.
    const auto atlas = engine::Zip::ReadEntry(*aba, "Xmas_Main.json");
    ASSERT_TRUE(atlas);
    const auto sprites = nlohmann::json::parse(Text(*atlas))["sprites"];
    EXPECT_GE(sprites.size(), 6u);
    for (const auto& s : sprites) {
        const std::string name = s["name"];
        // Each sprite named in the atlas needs an image entry under the same name plus .png. An
        // atlas that names one too many fails on the next line.
        const auto png = engine::Zip::ReadEntry(*aba, name + ".png");
        ASSERT_TRUE(png) << name;
        EXPECT_TRUE(engine::PngCodec::Decode(*png)) << name;
    }
}

// The URL builders and the tree agree: every URL the game builds for our content is served by
// both servers, with the bytes the manifest describes.
TEST_F(ContentTree, ServedByBothServersAtTheGamesUrls) {
    using Tintwork::FD::Net::NetUrl;
    using Tintwork::FD::Net::NetUrlDefine;
    content_tools::ContentServer server({s_dir->path / "tree", 0, 0});
    ASSERT_TRUE(server.Start());
    // The origins are asked for once the server runs. They are set as static prefixes, so each URL
    // built from here on points at these two servers.
    ASSERT_TRUE(NetUrlDefine::SetCDNUrlPrefixs(server.Origin(content_tools::ServerId::Primary),
                                               server.Origin(content_tools::ServerId::Backup)));
    std::optional<std::string> json;
    const auto served = Tintwork::FD::ConfigParser::ParseCompressdBytes(
        *engine::Files::ReadAll(Release() / "1.0" / "ConfigData.json.bytes"), json);
    ASSERT_TRUE(served);
    // Starts with the fixed documents; the loops below add the URLs that depend on the rows of the
    // served tables.
    std::vector<NetUrl> urls = {
        NetUrlDefine::GetMD5CheckJsonUrl(), NetUrlDefine::GetConfigDataUrl(),
        NetUrlDefine::GetEventConfigDataUrl("Event"), NetUrlDefine::GetChristmasConfigDataUrl(),
        NetUrlDefine::GetWebFeaturePicDataUrl()};
    for (const auto& c : served->coverDatas)
        urls.push_back(NetUrlDefine::GetNetImageIconUrl(c.picNameID));
    for (const auto& u : served->UITheamDatas) {
        // The file name uses the type in lower case: Xmas gives ui_xmas.zipa. The cast to unsigned
        // char is needed because tolower is undefined for negative character values.
        std::string lower = u.type;
        for (auto& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        urls.push_back(NetUrlDefine::GetAssetBundleFileUrl("Android", "ui_" + lower + ".zipa"));
    }
    // Pictures the build could not find are left out, as no file in the tree could answer for
    // them.
    const std::set<std::string> missing(s_report->missingServedPictures.begin(),
                                        s_report->missingServedPictures.end());
    for (const auto& p : served->picDatas) {
        // Local pictures come with the package, so the server is not asked for them.
        if (!p->isLocal && !missing.count(p->nameID)) {
            urls.push_back(NetUrlDefine::GetPicImageDataUrl(p->nameID, p->GetPicDataType()));
            urls.push_back(NetUrlDefine::GetPicIconUrl(p->nameID, p->GetPicDataType()));
        }
    }
    for (const auto& d : served->dailyDatas) {
        if (!missing.count(d->picNameID)) {
            urls.push_back(NetUrlDefine::GetPicImageDataUrl(d->picNameID, d->GetPicDataType()));
        }
    }
    // A copy, because ChangeCDN alters the URL object as the loop goes on.
    for (NetUrl url : urls) {
        // urlContent starts with a slash, which is cut off here. Joined as it stands, it would
        // count as an absolute path and replace the tree folder instead of extending it.
        const auto expected =
            engine::Files::ReadAll(s_dir->path / "tree" / url.urlContent().substr(1));
        ASSERT_TRUE(expected) << url.urlContent();
        // The first round asks the server the URL starts with. ChangeCDN at the end of the round
        // moves it to the other one for the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::string full = url.GetCurrentUrl();
            const size_t colon = full.rfind(':');
            const size_t slash = full.find('/', colon);
            const int port = std::atoi(full.substr(colon + 1, slash - colon - 1).c_str());
            const auto answer = data_test::Get(port, full.substr(slash));
            EXPECT_EQ(answer.status, 200) << full;
            // Compared inside EXPECT_TRUE so that a mismatch prints the URL and not two whole
            // files.
            EXPECT_TRUE(answer.body == Text(*expected)) << full;
            url.ChangeCDN();
        }
    }
    // One request per URL on each server. This also shows that ChangeCDN really switched, since
    // two requests to the same server would upset both counts.
    EXPECT_EQ(server.TotalRequests(content_tools::ServerId::Primary),
              static_cast<int>(urls.size()));
    EXPECT_EQ(server.TotalRequests(content_tools::ServerId::Backup), static_cast<int>(urls.size()));
    // The prefixes outlive this test. Left in place, they would point later tests at servers that
    // no longer run.
    NetUrlDefine::ResetCDNUrlPrefixs();
}

// Whatever differs between runs, such as a time stamp or an unstable order of entries, would show
// up here as differing bytes.
TEST_F(ContentTree, TwoBuildsGiveTheSameBytes) {
    TempDir again;
    auto options = content_tools::RepositoryOptions(kRoot);
    options.treeOut = again.path;
    ASSERT_TRUE(BuildContent(options).ok);
    const auto first = ReadTree(s_dir->path / "tree");
    const auto second = ReadTree(again.path);
    // Equal counts, together with the loop below finding each file of the first tree in the
    // second, mean that neither tree has a file the other lacks.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [file, bytes] : first) {
        // The count comes first because at throws for an unknown key.
        EXPECT_TRUE(second.count(file) && second.at(file) == bytes) << file;
    }
}

// Stands outside the ContentTree fixture because it changes its sources: it works on its own copy
// of the configuration and leaves the shared build alone.
TEST(ContentBuilder, RefusesBrokenSources) {
    TempDir dir;
    const fs::path src = dir.path / "config";
    fs::create_directories(src);
    for (const auto& e : fs::directory_iterator(kRoot / "content" / "config")) {
        fs::copy_file(e.path(), src / e.path().filename());
    }
    auto options = content_tools::RepositoryOptions(kRoot);
    options.configSource = src;
    options.treeOut = dir.path / "tree";
    options.resourcesOut = dir.path / "res";
    // The untouched copy has to build. Otherwise the refusals below could come from the copying
    // rather than from the edits.
    ASSERT_TRUE(BuildContent(options).ok);

    // A picture id the parser would skip, a theme naming an unknown picture, a served table no
    // newer than the built-in one: each fails the build and writes nothing.
    const std::pair<std::string, std::string> breaks[] = {
        {"\"c_name\": \"animal_01\"", "\"c_name\": \"animal 01\""},
        {"flower_01|flower_02", "flower_01|nobody_99"},
        {"\"c_data\": \"11\"", "\"c_data\": \"9\""},
        {"\"c_order\": 99", "\"c_order\": \"99\""},
    };
    const std::string original =
        *engine::Files::ReadText(kRoot / "content" / "config" / "ConfigData.server.json");
    for (const auto& [from, to] : breaks) {
        // Each round starts from the good text again, so that only one edit is in force when the
        // builder runs.
        std::string text = original;
        // Only the first occurrence is replaced. The assertion below makes the test fail when an
        // edited source no longer contains the text, instead of building an unspoiled file. The
        // last pair turns the number 99 into a quoted string and so tests the type of a field.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(engine::Files::WriteAtomic(src / "ConfigData.server.json", text));
        // The outputs get names that the good build above did not use, and are cleared for each
        // round, so a folder found afterwards can only come from the refused build.
        fs::remove_all(dir.path / "out");
        options.treeOut = dir.path / "out";
        options.resourcesOut = dir.path / "out-res";
        engine::LogCapture quiet;
        const auto report = BuildContent(options);
        EXPECT_FALSE(report.ok) << to;
        // Not even an empty folder may appear, so the builder has to finish its checks before it
        // creates any output.
        EXPECT_FALSE(fs::exists(dir.path / "out")) << to;
        EXPECT_FALSE(fs::exists(dir.path / "out-res")) << to;
    }
}

}  // namespace
