#pragma once
// What the picture loaders ask of the content manifest: whether a picture's data file or
// thumbnail must be fetched again, the digest the server lists for it, and the record of a
// finished fetch. The configuration side owns the live manifest records and registers a
// provider of them; without one nothing needs fetching and nothing is checked or recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/common/ConfigMD5Info.h"

namespace Tintwork::FD {

using Game::PicMD5Type;

class IPicManifest {
public:
    virtual ~IPicManifest() = default;
    virtual bool CheckPicUpdate(const std::string& picNameID, PicMD5Type md5Type) = 0;
    // The Base64 MD5 the server lists for the file, or none when it lists none.
    virtual std::optional<std::string> ExpectedDigest(const std::string& picNameID,
                                                      PicMD5Type md5Type) = 0;
    // Records in the local manifest that the file has been fetched (and stored).
    virtual void OnPicUpdateSuccess(const std::string& picNameID, PicMD5Type md5Type,
                                    std::span<const uint8_t> dataBytes) = 0;
};

// The manifest rules over the device's local record and the server's record, both owned by
// whoever provides them (either may be absent).
class PicManifestRecords : public IPicManifest {
public:
    struct Records {
        Game::ConfigMD5Info* local = nullptr;
        const Game::ConfigMD5Info* net = nullptr;
    };
    using Provider = std::function<Records()>;

    explicit PicManifestRecords(Provider provider) : m_provider(std::move(provider)) {}

    bool CheckPicUpdate(const std::string& picNameID, PicMD5Type md5Type) override;
    std::optional<std::string> ExpectedDigest(const std::string& picNameID,
                                              PicMD5Type md5Type) override;
    void OnPicUpdateSuccess(const std::string& picNameID, PicMD5Type md5Type,
                            std::span<const uint8_t> dataBytes) override;

private:
    Records Get() const { return m_provider ? m_provider() : Records{}; }
    Provider m_provider;
};

}  // namespace Tintwork::FD
