// picture-info: prints what the game sees in a picture data file as JSON.
//
//   picture-info [--check] [--min-area N] [--min-radius N] [--areas MIN,MAX] [--colors MIN,MAX]
//   FILE...
//
// The exit status is 1 for a file the reader refuses (with the reason on stderr), and with
// --check also for a file that breaks a rule of a shippable picture. With several files the
// output is one JSON array.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "paint/analysis/TextureRoomFinder.h"
#include "tools/picture-info/PictureCheck.h"

namespace {

void Usage() {
    std::cerr << "usage: picture-info [--check] [--min-area N] [--min-radius N] [--areas MIN,MAX] "
                 "[--colors MIN,MAX] FILE...\n";
}

bool ParsePair(const std::string& text, int& low, int& high) {
    return std::sscanf(text.c_str(), "%d,%d", &low, &high) == 2 && low >= 0 && high >= low;
}

}  // namespace

int main(int argc, char** argv) {
    // Only errors reach stderr; stdout stays pure JSON.
    engine::Log::SetFilter(engine::LogType::Error);
    bool check = false;
    PictureTools::InspectOptions options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--check") {
            check = true;
        } else if (arg == "--min-radius") {
            options.minRadius = std::atoi(value().c_str());
        } else if (arg == "--min-area") {
            options.minAreaPixels = std::atoi(value().c_str());
        } else if (arg == "--areas") {
            if (!ParsePair(value(), options.minAreas, options.maxAreas)) {
                std::cerr << "picture-info: --areas wants MIN,MAX\n";
                return 2;
            }
        } else if (arg == "--colors") {
            if (!ParsePair(value(), options.minColors, options.maxColors)) {
                std::cerr << "picture-info: --colors wants MIN,MAX\n";
                return 2;
            }
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "picture-info: unknown option " << arg << "\n";
            Usage();
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        Usage();
        return 2;
    }

    Tintwork::TextureRoomFinder finder;
    int status = 0;
    std::string out = files.size() > 1 ? "[\n" : "";
    for (size_t k = 0; k < files.size(); ++k) {
        const std::filesystem::path path = files[k];
        options.picNameID = path.stem().string();
        std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAll(path);
        if (!bytes) {
            std::cerr << "picture-info: " << path.string() << ": cannot read the file\n";
            status = 1;
            continue;
        }
        if (bytes->empty()) {
            // The reader answers none for no bytes without a message of its own.
            std::cerr << "picture-info: " << path.string() << ": empty file, not a picture\n";
            status = 1;
            continue;
        }
        const PictureTools::PictureReport report =
            PictureTools::InspectPicture(*bytes, options, finder);
        if (!report.readable) {
            std::cerr << "picture-info: " << path.string()
                      << ": malformed picture data file (see the reader's message above)\n";
            status = 1;
            continue;
        }
        if (check && !report.problems.empty()) {
            for (const std::string& p : report.problems) {
                std::cerr << "picture-info: " << path.string() << ": " << p << "\n";
            }
            status = 1;
        }
        std::string json = PictureTools::ReportToJson(report);
        if (files.size() > 1) {
            out += (k ? ",\n" : "") + json;
        } else {
            out += json;
        }
    }
    if (files.size() > 1) {
        out += "\n]";
    }
    std::cout << out << std::endl;
    finder.OnGameQuit();
    return status;
}
