// hueberry-content-builder: rebuilds the built-in configuration resources and the
// content-server tree from the sources in content/.
//
//   hueberry-content-builder [--root DIR] [--resources DIR | --no-resources] [--tree DIR]
//
// --root: the repository (default: the one this was built from); --resources: where
// ConfigData and Language go (default ROOT/resources/Data); --tree: the server root to write
// (default ROOT/build/content-server).
#include "ContentBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    // Archive entry times are written as local time: pin the zone so every machine writes the
    // same bytes.
    setenv("TZ", "UTC", 1);
    tzset();

    std::filesystem::path root = HUEBERRY_SOURCE_ROOT;
    std::optional<std::filesystem::path> resources, tree;
    bool noResources = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "content-builder: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--root")
            root = next();
        else if (arg == "--resources")
            resources = next();
        else if (arg == "--no-resources")
            noResources = true;
        else if (arg == "--tree")
            tree = next();
        else {
            std::fprintf(stderr, "content-builder: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    auto options = content_tools::RepositoryOptions(root);
    if (!noResources)
        options.resourcesOut = resources.value_or(root / "resources" / "Data");
    options.treeOut = tree.value_or(root / "build" / "content-server");

    const auto report = content_tools::BuildContent(options);
    for (const auto& w : report.warnings)
        std::fprintf(stderr, "content-builder: warning: %s\n", w.c_str());
    for (const auto& e : report.errors)
        std::fprintf(stderr, "content-builder: error: %s\n", e.c_str());
    if (!report.ok)
        return 1;
    std::printf("content-builder: %zu served files in %s\n", report.servedFiles.size(),
                options.treeOut->string().c_str());
    if (options.resourcesOut) {
        std::printf("content-builder: built-in resources in %s\n",
                    options.resourcesOut->string().c_str());
    }
    return 0;
}
