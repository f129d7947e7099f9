// The interface-theme bundles: the downloaded zip that wraps one bundle ("ui_<name>.zipa"), and
// the stored bundle file itself. The first byte chooses the reader.
//
// A download that is accepted holds a bundle that opens; in an opened bundle every listed entry
// is found under its own name, reads within the inflate cap or fails with an error line, and a
// lookup by name answers only with listed entries.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/Gzip.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/AssetBundle.h"
#include "runtime/AssetTypes.h"
#include "runtime/UITheamAssetBundleManager.h"

using Game::AssetBundle;
using Game::AssetKind;

namespace {

void Walk(const AssetBundle& bundle) {
    for (const std::string& path : bundle.GetAllAssetNames()) {
        FUZZ_CHECK(bundle.Contains(path));
        if (const auto bytes = bundle.ReadEntry(path)) {
            FUZZ_CHECK(bytes->size() <= engine::kDefaultInflateCap);
        }
        const std::string stem = Game::ResourcePath::RemoveExtension(path);
        for (int k = 0; k < Game::kAssetKindCount; ++k) {
            const auto found = bundle.FindAsset(stem, static_cast<AssetKind>(k));
            FUZZ_CHECK(!found || bundle.Contains(*found));
        }
        const auto exact = bundle.FindAsset(path, AssetKind::Text);
        FUZZ_CHECK(exact.has_value() && *exact == path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rest = fuzzing::Bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const auto inner = Game::UITheamAssetBundleManager::UnpackDownloadedBundle(rest);
        if (!inner) {
            return 0;
        }
        const auto bundle = AssetBundle::LoadFromMemory(*inner, "fuzz");
        FUZZ_CHECK(bundle != nullptr);
        Walk(*bundle);
    } else {
        const auto bundle =
            AssetBundle::LoadFromMemory(std::vector<uint8_t>(rest.begin(), rest.end()), "fuzz");
        if (bundle) {
            Walk(*bundle);
        }
    }
    return 0;
}
