// The phone hosts' reply texts: the input's first byte picks the reply, the rest is its text.
//
// Whatever the text, every parser answers without throwing and with a value the game knows:
// progress within 0 to 1, album results inside their enumeration, a configuration made only of
// texts, and the app-link message cut into items without losing a byte.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/SDK_Android.h"
#include "platform/SDK_IOS.h"

namespace {

bool Known(SDK::SavePhotoResult r) {
    using R = SDK::SavePhotoResult;
    return r == R::Success || r == R::Failed || r == R::Failed_AccessRestrict ||
           r == R::Failed_Unknow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            if (auto p = SDK::SDKManager::ParseVideoProgress(text)) {
                FUZZ_CHECK(*p >= 0.0f && *p <= 1.0f);
            }
            break;
        }
        case 1: {
            FUZZ_CHECK(Known(SDK::SDK_Android::ParseSaveToAlbumResult(text)));
            if (auto r = SDK::SDK_IOS::ParseSaveToAlbumResult(text)) {
                FUZZ_CHECK(Known(*r));
            }
            break;
        }
        case 2: {
            // Parsed without throwing; the members are texts by construction.
            (void)SDK::SDKManager::ParseServerConfig(text);
            break;
        }
        case 3: {
            size_t total = 0;
            const auto parts = SDK::SDKManager::SplitText(text, "&");
            for (const std::string& part : parts) {
                total += part.size();
            }
            FUZZ_CHECK(total + parts.size() - 1 == text.size());
            break;
        }
        default: {
            (void)SDK::SDK_Android::ParseShareVideoResult(text);
            (void)SDK::SDK_Android::ParseSharePictureResult(text);
            (void)SDK::SDK_IOS::ParseShareResult(text);
            (void)SDK::SDKManager::ForLog(text);
            break;
        }
    }
    return 0;
}
