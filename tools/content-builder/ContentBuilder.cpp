/*
 * Turns the JSON, CSV and picture sources into built-in resources and a tree of served files, in
 * one pass driven by Run. Sources are read and checked first, then each finished file goes into an
 * in-memory map keyed by its path, and the manifest is made from that map. Problems are collected
 * in a shared report, so one run can list several of them. The disk is written only at the end,
 * and only if no error was recorded; warnings do not prevent it. Covers and theme sprites are
 * drawn here from picture data, a hash of the name or plain colours.
 */
#include "ContentBuilder.h"

#include "data/config/ConfigParser.h"
#include "data/config/ContentId.h"
#include "data/proxies/GlobalDataProxy.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/codec/Zip.h"
#include "engine/files/Files.h"
#include "paint/file/ImageDataParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace content_tools {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;
using Bytes = std::vector<uint8_t>;

namespace {

// Holds the state of one build. It keeps references to the caller's options and report, so both
// must outlive it.
class Builder {
public:
    Builder(const BuildOptions& options, BuildReport& report) : m_opt(options), m_report(report) {}

    void Run();

private:
    // Records a failure without stopping the build. Nothing sets ok back to true, so a single call
    // is enough to keep Run from writing output.
    void Error(std::string text) {
        m_report.ok = false;
        m_report.errors.push_back(std::move(text));
    }
    void Warning(std::string text) { m_report.warnings.push_back(std::move(text)); }

    // Reads one file of the config folder. A failed read is already in the report when this
    // returns nothing, so callers just leave or skip.
    std::optional<Bytes> ReadSource(const std::string& name) {
        auto bytes = engine::Files::ReadAll(m_opt.configSource / name);
        if (!bytes) {
            Error("cannot read " + (m_opt.configSource / name).string());
        }
        return bytes;
    }
    // Parser exceptions end here and become report entries that carry the file name. The ordered
    // JSON type keeps keys in source order, which the text dumped later depends on.
    std::optional<OJson> ReadJson(const std::string& name) {
        const auto bytes = ReadSource(name);
        if (!bytes) {
            return std::nullopt;
        }
        try {
            return OJson::parse(bytes->begin(), bytes->end());
        } catch (const std::exception& e) {
            Error(name + ": " + e.what());
            return std::nullopt;
        }
    }

    // The configuration with the language table embedded; checked by our own parser.
    std::optional<std::string> MakeConfig(const std::string& name, const Bytes& language,
                                          bool pretty, Tintwork::TotalConfigData& tables);
    void CheckReferences(const std::string& name, const Tintwork::TotalConfigData& tables,
                         const std::set<std::string>& extraIds);

    // Served file: path relative to the release folder.
    void Serve(const std::string& relative, const Bytes& bytes) { m_served[relative] = bytes; }
    void ServePicture(const std::string& id, const std::string& folder);
    void WriteOutputs(const Bytes& language, const std::string& builtinText);

    const BuildOptions& m_opt;
    BuildReport& m_report;
    // Finished files by path relative to the release folder. Run lists them in the manifest and
    // WriteOutputs writes them.
    std::map<std::string, Bytes> m_served;
};

Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// 32-bit FNV-1a: xor the byte in, then multiply. Unlike std::hash its result is fixed by the
// algorithm, so generated covers keep their colours from one build to the next. The cast keeps
// bytes above 127 from being sign-extended before the xor.
uint32_t Fnv(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return h;
}

// The default is white, which is what areas that no seed fills show in a picture cover.
struct Rgb {
    int r = 255, g = 255, b = 255;
};

// Scales channels from 0..1 to 0..255. Adding 0.5 before the cast rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128, where plain truncation would give 127.
Rgb ParseRgb(const std::string& text) {
    const engine::Color c = Tintwork::FD::ConfigParser::GetColorFromStr(text);
    return Rgb{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
               static_cast<int>(c.b * 255.0f + 0.5f)};
}

// A cover made from the picture itself: every area filled with its palette colour from its
// seed, as the game fills it, the lines on top, and the middle band of the square cropped to
// 2:1. Returns nothing when the file cannot be read.
std::optional<Bytes> MakePictureCover(const Bytes& pictureFile) {
    constexpr int w = 512, h = 256;
    const auto data = Tintwork::ImageDataParser::ToImageData(pictureFile);
    if (!data) {
        return std::nullopt;
    }
    const auto art = engine::PngCodec::Decode(data->imageBytes);
    // The picture must be square and at least 512 wide: below that, n / w further down would be 0
    // and there would be no samples to average.
    if (!art || art->width != art->height || art->width < w) {
        return std::nullopt;
    }
    const int n = art->width;
    // A pixel counts as a line when its alpha reaches this value. With lineFactorDiff 55 the
    // threshold is 200, so alpha 200 stops the fill and 199 lets it pass.
    const int threshold = 255 - data->metaData.lineFactorDiff;
    auto isLine = [&](int x, int y) { return art->rgba[art->PixelOffset(x, y) + 3] >= threshold; };
    std::vector<Rgb> color(static_cast<size_t>(n) * n);
    std::vector<uint8_t> filled(static_cast<size_t>(n) * n, 0);
    // The flood fill keeps its own stack, because an area can span a large part of the picture and
    // recursion could go as deep as its pixel count.
    std::vector<int> stack;
    for (const auto& room : data->metaData.roomDatas) {
        // Areas marked as not painted or not valid, and seeds outside the picture or on a line,
        // are skipped. Their pixels stay white unless another seed reaches them.
        if (room.notPaintCol != 0 || room.valid == 0 || room.px < 0 || room.py < 0 ||
            room.px >= n || room.py >= n || isLine(room.px, room.py)) {
            continue;
        }
        const Rgb c{room.R, room.G, room.B};
        stack.push_back(room.py * n + room.px);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % n, y = i / n;
            // A pixel can be pushed by several neighbours before it is popped, so the test belongs
            // here. It also means that the first area to reach a pixel keeps it.
            if (filled[i] || isLine(x, y)) {
                continue;
            }
            filled[i] = 1;
            color[i] = c;
            // The x tests stop i - 1 and i + 1 from wrapping into the neighbouring row; the y
            // tests keep the index inside the array.
            if (x > 0)
                stack.push_back(i - 1);
            if (x + 1 < n)
                stack.push_back(i + 1);
            if (y > 0)
                stack.push_back(i - n);
            if (y + 1 < n)
                stack.push_back(i + n);
        }
    }
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Each cover pixel averages a step by step block. For n = 2048, step is 4, the band is 256 * 4
    // = 1024 rows high and y0 = (2048 - 1024) / 2 = 512, so rows 512 to 1535 are used.
    const int step = n / w;
    const int y0 = (n - h * step) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < step; ++sy) {
                for (int sx = 0; sx < step; ++sx) {
                    const int px = x * step + sx, py = y0 + y * step + sy;
                    const size_t i = static_cast<size_t>(py) * n + px;
                    const int a = art->rgba[art->PixelOffset(px, py) + 3];
                    const Rgb c = color[i];
                    // Blends a dark grey line (40 in each channel) over the fill by the line's
                    // alpha. On white, alpha 0 gives 255, alpha 255 gives 40 and alpha 128 gives
                    // (255 * 127 + 40 * 128) / 255 = 147.
                    sum[0] += (c.r * (255 - a) + 40 * a) / 255;
                    sum[1] += (c.g * (255 - a) + 40 * a) / 255;
                    sum[2] += (c.b * (255 - a) + 40 * a) / 255;
                }
            }
            const size_t o = img.PixelOffset(x, y);
            for (int k = 0; k < 3; ++k) {
                img.rgba[o + k] = static_cast<uint8_t>(sum[k] / (step * step));
            }
            img.rgba[o + 3] = 255;
        }
    }
    return engine::JpegCodec::Encode(img, 85);
}

// A cover for a picture that is not there: a soft two-colour gradient with diagonal bands,
// its colours taken from the id.
std::optional<Bytes> MakeCover(const std::string& id) {
    constexpr int w = 512, h = 256;
    const uint32_t hash = Fnv(id);
    // Three separate groups of 7 hash bits give channels of 80..207, neither very dark nor fully
    // bright.
    const Rgb a{80 + static_cast<int>(hash & 0x7F), 80 + static_cast<int>((hash >> 7) & 0x7F),
                80 + static_cast<int>((hash >> 14) & 0x7F)};
    // The second colour is derived from the first with the channels rotated, and lies in 152..215:
    // a channel of 80 gives 255 - 40 = 215, and 207 gives 255 - 103 = 152.
    const Rgb b{255 - a.g / 2, 255 - a.b / 2, 255 - a.r / 2};
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Runs from 0 on the top row to exactly 1 on the last one, since it divides by h - 1.
            const float t = static_cast<float>(y) / (h - 1);
            // x + y is constant along a diagonal, so every 32 steps the band changes, and every
            // second band is dimmed to 90 percent.
            const bool band = ((x + y) / 32) % 2 == 0;
            const float k = band ? 1.0f : 0.9f;
            const size_t o = img.PixelOffset(x, y);
            img.rgba[o + 0] = static_cast<uint8_t>((a.r + (b.r - a.r) * t) * k);
            img.rgba[o + 1] = static_cast<uint8_t>((a.g + (b.g - a.g) * t) * k);
            img.rgba[o + 2] = static_cast<uint8_t>((a.b + (b.b - a.b) * t) * k);
            img.rgba[o + 3] = 255;
        }
    }
    return engine::JpegCodec::Encode(img, 85);
}

// A theme sprite: a filled rectangle with a border and a diagonal stripe in the accent colour.
std::optional<Bytes> MakeSprite(int w, int h, Rgb fill, Rgb accent) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The border is two pixels wide on each side. The stripe takes 3 of every 16
            // diagonals, so x + y = 16, 17 and 18 are accent and 19 is fill again.
            const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const bool stripe = ((x + y) % 16) < 3;
            const Rgb c = (border || stripe) ? accent : fill;
            const size_t o = img.PixelOffset(x, y);
            img.rgba[o + 0] = static_cast<uint8_t>(c.r);
            img.rgba[o + 1] = static_cast<uint8_t>(c.g);
            img.rgba[o + 2] = static_cast<uint8_t>(c.b);
            img.rgba[o + 3] = 255;
        }
    }
    return engine::PngCodec::Encode(img, 9);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A missing key or a value that is not an array counts as zero rows, so an absent table agrees
// with an empty parsed one.
size_t TableSize(const OJson& doc, const char* key) {
    const auto it = doc.find(key);
    return (it != doc.end() && it->is_array()) ? it->size() : 0;
}

// Embeds the language table, dumps the document and runs the result through the parser. Nothing is
// returned when no usable text exists. Row count and version problems are only recorded and the
// text is still returned, so the checks that follow in Run can report more. The tables argument is
// filled only when text is returned.
std::optional<std::string> Builder::MakeConfig(const std::string& name, const Bytes& language,
                                               bool pretty, Tintwork::TotalConfigData& tables) {
    auto doc = ReadJson(name);
    if (!doc) {
        return std::nullopt;
    }
    if (!doc->is_object() || doc->contains("Language")) {
        Error(name + ": must be an object without a \"Language\" key (the builder embeds it)");
        return std::nullopt;
    }
    // Zipped with the fixed entry time, so that equal language bytes give an equal embedded
    // string.
    const auto zipped =
        engine::Zip::CreateSingleEntry(language, "Language.json", 9, kFixedEntryTime);
    if (!zipped) {
        Error("cannot zip the language table");
        return std::nullopt;
    }
    (*doc)["Language"] = engine::Base64::Encode(*zipped);
    // The pretty form has one space of indent and a final newline; the other is a single compact
    // line. The same text is parsed below, so what was checked is what gets written.
    const std::string text = pretty ? doc->dump(1, ' ', false) + "\n" : doc->dump();
    auto parsed = Tintwork::FD::ConfigParser::Parse(text);
    if (!parsed) {
        Error(name + ": the configuration parser refuses it");
        return std::nullopt;
    }
    // Every row must survive the parser: a skipped row is a mistake in the source.
    const std::pair<const char*, size_t> counts[] = {
        {"Picture", parsed->picDatas.size()},
        {"Global", parsed->globalDatas.size()},
        {"Cover", parsed->coverDatas.size()},
        {"Daily", parsed->dailyDatas.size()},
        {"PicTheme_2", parsed->themeDatas.size()},
        {"PicPacks", parsed->packsDatas.size()},
        {"DailyTask", parsed->dailyTaskDatas.size()},
        {"RandomConfig", parsed->randomDatas ? parsed->randomDatas->size() : 0},
        {"GuidePic", parsed->GuidePicDatas.size()},
        {"UiTheam", parsed->UITheamDatas.size()}};
    // Compares source rows with parsed rows for each table. If Picture has 120 rows and the parser
    // kept 119, the error names the table and both numbers. A new table in the configuration needs
    // a line above to be covered.
    for (const auto& [key, n] : counts) {
        if (TableSize(*doc, key) != n) {
            Error(name + ": table " + key + " has " + std::to_string(TableSize(*doc, key)) +
                  " rows but " + std::to_string(n) + " were accepted");
        }
    }
    if (!Tintwork::FD::GlobalDataProxy::GetConfigVersion(*parsed)) {
        Error(name + ": global setting 0 (the version) is missing or not an integer");
    }
    tables = std::move(*parsed);
    return text;
}

// Checks ids within one configuration. Only the Picture table satisfies a reference: a theme,
// pack, cover or guide row that names a daily or seasonal picture is reported as unknown.
void Builder::CheckReferences(const std::string& name, const Tintwork::TotalConfigData& tables,
                              const std::set<std::string>& extraIds) {
    std::set<std::string> ids;
    for (const auto& p : tables.picDatas) {
        // insert reports false in second when the id was there already, which is how a duplicate
        // row shows.
        if (!ids.insert(p->nameID).second) {
            Error(name + ": picture " + p->nameID + " is listed twice");
        }
    }
    for (const auto& d : tables.dailyDatas) {
        if (ids.count(d->picNameID) != 0 || extraIds.count(d->picNameID) != 0) {
            Error(name + ": daily picture " + d->picNameID + " shares its id with another picture");
        }
    }
    auto need = [&](const std::string& what, const std::string& id) {
        // An empty id means that no picture is named, so it is passed over.
        if (!id.empty() && ids.count(id) == 0) {
            Error(name + ": " + what + " names the unknown picture \"" + id + "\"");
        }
    };
    for (const auto& t : tables.themeDatas) {
        for (const auto& id : t.c_pic)
            need("theme " + t.c_theme, id);
    }
    for (const auto& p : tables.packsDatas) {
        for (const auto& id : p.c_pic)
            need("pack " + p.c_packs, id);
    }
    for (const auto& c : tables.coverDatas)
        need("cover", c.picNameID);
    for (const auto& g : tables.GuidePicDatas)
        need("guide picture", g.c_name);
}

// A picture is served as a pair, data and thumbnail. If either file is absent neither is served,
// and the build goes on with a warning. The folder argument is empty or ends in a slash, since it
// is joined straight into the path.
void Builder::ServePicture(const std::string& id, const std::string& folder) {
    const auto data = engine::Files::ReadAll(m_opt.servedPictures / (id + ".npic"));
    const auto thumb = engine::Files::ReadAll(m_opt.servedPictures / (id + ".png"));
    if (!data || !thumb) {
        m_report.missingServedPictures.push_back(id);
        Warning("served picture " + id + " is not there yet (" +
                (m_opt.servedPictures / (id + ".npic")).string() + "), skipped");
        return;
    }
    Serve("1.0/" + folder + "ImageDatas/" + id + ".npic", *data);
    Serve("1.0/" + folder + "Thumbnails/" + id + ".png", *thumb);
}

// Writes the two built-in resources and then the tree, each only if its output folder was given. A
// failed write is recorded and the remaining files are still tried, so ok can turn false here
// after part of the output is in place.
void Builder::WriteOutputs(const Bytes& language, const std::string& builtinText) {
    if (m_opt.resourcesOut) {
        if (!engine::Files::WriteAtomic(*m_opt.resourcesOut / "ConfigData", builtinText) ||
            !engine::Files::WriteAtomic(*m_opt.resourcesOut / "Language", language)) {
            Error("cannot write the built-in resources into " + m_opt.resourcesOut->string());
        }
    }
    if (!m_opt.treeOut) {
        return;
    }
    // Only our own folder is replaced, never anything else under the chosen root.
    std::error_code ec;
    // Clears the old tree first, so files that are no longer served do not linger. The release
    // folder lies inside this one and is filled again below.
    fs::remove_all(*m_opt.treeOut / "Hueberry", ec);
    const fs::path release = *m_opt.treeOut / kReleaseFolder;
    for (const auto& [relative, bytes] : m_served) {
        if (!engine::Files::WriteAtomic(release / relative, bytes)) {
            Error("cannot write " + (release / relative).string());
        }
    }
}

void Builder::Run() {
    // Read first because both configurations embed these bytes and the built-in resources include
    // them unchanged.
    const auto language = ReadSource("Language.json");
    if (!language) {
        return;
    }
    // The rows serve only as a check that the table can be parsed; the raw bytes are what is
    // passed on.
    std::vector<Tintwork::LanguageData> rows;
    Tintwork::FD::ConfigParser::ParseLanguageJson(
        std::string_view(reinterpret_cast<const char*>(language->data()), language->size()), rows);
    if (rows.empty()) {
        Error("Language.json: no rows could be read");
        return;
    }

    // Seasonal pictures come from the seasonal document; their ids share one table with the rest.
    std::set<std::string> christmasIds;
    const auto christmas = ReadJson("christmas.json");
    // The key is tested before it is indexed, because operator[] on a const JSON object requires
    // the key to exist.
    if (christmas && christmas->contains("ChristmasPicture")) {
        for (const auto& row : (*christmas)["ChristmasPicture"]) {
            const std::string id = row.value("c_name", "");
            if (!Tintwork::FD::ContentId::IsValidId(id)) {
                Error("christmas.json: invalid picture id \"" + id + "\"");
                continue;
            }
            christmasIds.insert(id);
        }
    }

    Tintwork::TotalConfigData builtin, server;
    const auto builtinText = MakeConfig("ConfigData.builtin.json", *language, true, builtin);
    const auto serverText = MakeConfig("ConfigData.server.json", *language, false, server);
    if (!builtinText || !serverText) {
        return;
    }
    // Both configurations are checked even if the first has errors, so one run reports the
    // problems of both.
    CheckReferences("ConfigData.builtin.json", builtin, christmasIds);
    CheckReferences("ConfigData.server.json", server, christmasIds);
    // A missing version was already recorded as an error by MakeConfig; the 0 only lets the run
    // continue.
    const int builtinVersion = Tintwork::FD::GlobalDataProxy::GetConfigVersion(builtin).value_or(0);
    const int serverVersion = Tintwork::FD::GlobalDataProxy::GetConfigVersion(server).value_or(0);
    // Equal versions are refused too: with 7 built in, a served 7 fails and 8 passes.
    if (serverVersion <= builtinVersion) {
        Error("the served configuration must be newer than the built-in one");
    }

    // Packed pictures are the picture maker's; only their presence is noted here.
    for (const auto* tables : {&builtin, &server}) {
        for (const auto& p : tables->picDatas) {
            // Applies to pictures marked local, which should be in the package folder. A picture
            // in both configurations is reported once, hence the search through the list.
            if (p->isLocal && !fs::exists(m_opt.packagePictures / (p->nameID + ".pdata")) &&
                std::find(m_report.missingPackagedPictures.begin(),
                          m_report.missingPackagedPictures.end(),
                          p->nameID) == m_report.missingPackagedPictures.end()) {
                m_report.missingPackagedPictures.push_back(p->nameID);
                Warning("packed picture " + p->nameID + " is not there yet");
            }
        }
    }

    // The served tree.
    const auto configZip =
        engine::Zip::CreateSingleEntry(ToBytes(*serverText), "ConfigData.json", 9, kFixedEntryTime);
    if (!configZip) {
        Error("cannot zip the served configuration");
        return;
    }
    Serve("1.0/ConfigData.json.bytes", *configZip);
    for (const auto& p : server.picDatas) {
        // Only pictures that are not local are put into the tree.
        if (!p->isLocal)
            ServePicture(p->nameID, "");
    }
    for (const auto& d : server.dailyDatas) {
        if (!d->isLocal)
            ServePicture(d->picNameID, "Daily/");
    }
    for (const auto& id : christmasIds)
        ServePicture(id, "Christmas/");
    // A cover image named `name`, drawn from the picture `picNameID` when it is there.
    const auto serveCover = [this](const std::string& name, const std::string& picNameID) {
        const fs::path packed = m_opt.packagePictures / (picNameID + ".pdata");
        const fs::path served = m_opt.servedPictures / (picNameID + ".npic");
        const auto picture = fs::exists(packed)   ? engine::Files::ReadAll(packed)
                             : fs::exists(served) ? engine::Files::ReadAll(served)
                                                  : std::nullopt;
        auto jpeg = picture ? MakePictureCover(*picture) : std::nullopt;
        if (!jpeg)
            jpeg = MakeCover(name);
        if (!jpeg) {
            Error("cannot encode the cover " + name);
            return;
        }
        Serve("1.0/Covers/" + name + ".jpg", *jpeg);
    };
    for (const auto& c : server.coverDatas) {
        serveCover(c.picNameID, c.picNameID);
    }
    // The gallery's theme and pack rows show a cover per theme and pack, named by its title
    // page, drawn from its first picture (the pencil pack, which lists none, gets bands).
    const auto firstOf = [](const std::vector<std::string>& pics) {
        const auto it = std::find_if(pics.begin(), pics.end(),
                                     [](const std::string& id) { return !id.empty(); });
        return it != pics.end() ? *it : std::string();
    };
    // Title pages handled so far, shared by themes and packs of both configurations. The first one
    // to use a title page decides its cover, and the built-in configuration comes first.
    std::set<std::string> collectionCovers;
    for (const auto* tables : {&builtin, &server}) {
        for (const auto& t : tables->themeDatas) {
            if (!t.c_title_page.empty() && collectionCovers.insert(t.c_title_page).second)
                serveCover(t.c_title_page, firstOf(t.c_pic));
        }
        for (const auto& p : tables->packsDatas) {
            if (!p.c_title_page.empty() && collectionCovers.insert(p.c_title_page).second)
                serveCover(p.c_title_page, firstOf(p.c_pic));
        }
    }
    // Each document is parsed and dumped again, so whitespace in the source does not change the
    // served bytes. The entry inside the zip keeps the source file's name.
    for (const auto& [source, target] :
         {std::pair<std::string, std::string>{"Event.json", "1.0/Event/Event.zip"},
          {"christmas.json", "1.0/Christmas/christmas.zip"}}) {
        const auto doc = ReadJson(source);
        if (!doc)
            continue;
        const auto zipped =
            engine::Zip::CreateSingleEntry(ToBytes(doc->dump()), source, 9, kFixedEntryTime);
        if (!zipped) {
            Error("cannot zip " + source);
            continue;
        }
        Serve(target, *zipped);
    }
    if (const auto csv = ReadSource("feature.csv")) {
        // The result is a gzip stream even though the served path ends in .zip.
        const auto gz = engine::Gzip::Compress(*csv, 9);
        if (gz)
            Serve("datafile/feature.zip", *gz);
    }

    // Interface-theme bundles: a zip of sprites and their atlas list, zipped once more for
    // download.
    std::set<std::string> themeNames;
    for (const auto& u : server.UITheamDatas)
        themeNames.insert(u.type);
    if (const auto themes = ReadJson("themes.json")) {
        for (const auto& theme : (*themes)["themes"]) {
            const std::string name = theme.value("name", "");
            const std::string platform = theme.value("platform", "Android");
            if (!Tintwork::FD::ContentId::IsValidId(name) || themeNames.count(name) == 0) {
                Error("themes.json: theme \"" + name +
                      "\" is not an interface theme of the served configuration");
                continue;
            }
            std::vector<std::pair<std::string, Bytes>> entries;
            OJson atlas = OJson::object();
            atlas["name"] = name + "_Main";
            atlas["sprites"] = OJson::array();
            for (const auto& res : theme["resources"]) {
                const std::string resName = res.value("name", "");
                // The theme's name is the required prefix: for a theme "Snow", "Snow_Button" is
                // accepted and "Button" is an error. A rejected sprite is left out and the loop
                // goes on to find further errors.
                if (!resName.starts_with(name + "_") ||
                    !Tintwork::FD::ContentId::IsValidId(resName)) {
                    Error("themes.json: resource \"" + resName + "\" must be named " + name +
                          "_...");
                    continue;
                }
                const int w = res.value("width", 32), h = res.value("height", 32);
                const auto png = MakeSprite(w, h, ParseRgb(res.value("color", "")),
                                            ParseRgb(res.value("accent", "")));
                if (!png) {
                    Error("cannot encode " + resName);
                    continue;
                }
                entries.emplace_back(resName + ".png", *png);
                atlas["sprites"].push_back(OJson{{"name", resName}, {"width", w}, {"height", h}});
            }
            // The atlas list is complete only after the sprite loop, so it is inserted at the
            // front here and becomes the first entry of the bundle.
            entries.insert(entries.begin(), {name + "_Main.json", ToBytes(atlas.dump(1))});
            // For a theme "Snow" this gives ui_snow: the inner zip is stored as ui_snow.aba inside
            // the download ui_snow.zipa.
            const std::string lower = "ui_" + Lower(name);
            const auto bundle = MakeZip(entries);
            const auto download =
                bundle ? engine::Zip::CreateSingleEntry(*bundle, lower + ".aba", 9, kFixedEntryTime)
                       : std::nullopt;
            if (!download) {
                Error("cannot zip the bundle of " + name);
                continue;
            }
            Serve("1.0/AssetBundle/" + platform + "/" + lower + ".zipa", *download);
        }
    }

    // The manifest: every served file with the Base64 MD5 of its bytes.
    OJson manifest = OJson::object();
    manifest["version"] = serverVersion;
    manifest["files"] = OJson::array();
    // Must come after every other Serve call, since a file added later would not be listed. The
    // manifest itself is served below this loop, so neither it nor servedFiles contains
    // check.json.bytes.
    for (const auto& [relative, bytes] : m_served) {
        manifest["files"].push_back(
            OJson{{"file", relative}, {"md5", engine::Digest::Md5Base64(bytes)}});
        m_report.servedFiles.push_back(relative);
    }
    const auto check = engine::Gzip::Compress(ToBytes(manifest.dump(1)), 9);
    if (!check) {
        Error("cannot compress the manifest");
        return;
    }
    Serve("1.0/check.json.bytes", *check);
    // The single gate before writing. Any recorded error leaves the previous output untouched.
    if (m_report.ok) {
        WriteOutputs(*language, *builtinText);
    }
}

}  // namespace

// Fills in the input folders only. Both output folders stay unset, and a build with such options
// runs all checks and writes nothing.
BuildOptions RepositoryOptions(const fs::path& root) {
    BuildOptions o;
    o.configSource = root / "content" / "config";
    o.packagePictures = root / "resources" / "ImageDatas";
    o.servedPictures = root / "content" / "server-pictures";
    return o;
}

// Failures found by the checks come back in the report, so callers must look at ok.
BuildReport BuildContent(const BuildOptions& options) {
    BuildReport report;
    Builder(options, report).Run();
    return report;
}

std::optional<std::vector<uint8_t>> MakeZip(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    std::vector<engine::ZipEntry> view;
    view.reserve(entries.size());
    for (const auto& [name, bytes] : entries) {
        view.push_back({name, bytes});
    }
    return engine::Zip::Create(view, 9, kFixedEntryTime);
}

}  // namespace content_tools
