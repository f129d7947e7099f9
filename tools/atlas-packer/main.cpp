// hueberry-atlas-packer SOURCE_FOLDER OUTPUT_FOLDER ATLAS_NAME [--padding N]
// Packs every PNG of SOURCE_FOLDER into OUTPUT_FOLDER/ATLAS_NAME.png + ATLAS_NAME.json
// (format in AtlasPacker.h). Exits 1 with an error line on any failure.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AtlasPacker.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--padding")) {
        std::fprintf(stderr, "usage: %s SOURCE_FOLDER OUTPUT_FOLDER ATLAS_NAME [--padding N]\n",
                     argv[0]);
        return 2;
    }
    int padding = 2;
    if (argc == 6) {
        char* end = nullptr;
        const long p = std::strtol(argv[5], &end, 10);
        if (!end || *end || p < 0 || p > 64) {
            std::fprintf(stderr, "atlas-packer: padding must be 0..64\n");
            return 2;
        }
        padding = static_cast<int>(p);
    }
    std::string error;
    auto sprites = atlas::ReadSources(argv[1], error);
    auto packed =
        sprites ? atlas::Pack(argv[3], std::move(*sprites), padding, error) : std::nullopt;
    if (!packed || !atlas::Write(*packed, argv[2], error)) {
        std::fprintf(stderr, "atlas-packer: %s\n", error.c_str());
        return 1;
    }
    std::printf("atlas-packer: %zu sprites in %s/%s.png (%dx%d)\n", packed->sprites.size(), argv[2],
                argv[3], packed->width, packed->height);
    return 0;
}
