/*
 * Decides from the device's and the server's digest records whether a picture file must be
 * fetched, and writes a finished fetch back to the local record. Every public call asks the
 * provider for both records again and keeps neither pointer afterwards. The requested kind selects
 * which of an entry's two digests is compared, returned or written.
 */
#include "PicManifest.h"

#include "engine/codec/Digest.h"

namespace Tintwork::FD {

namespace {
const std::string& DigestOf(const Game::PicMD5& entry, PicMD5Type md5Type) {
    return md5Type == PicMD5Type::ImageIcon ? entry.md5_icon : entry.md5;
}
}  // namespace

bool PicManifestRecords::CheckPicUpdate(const std::string& picNameID, PicMD5Type md5Type) {
    const Records r = Get();
    if (picNameID.empty() || r.net == nullptr) {
        return false;
    }
    // No local record and no local entry both mean fetch, even when the server does not list the
    // picture either.
    const Game::PicMD5* local = r.local ? r.local->GetPicMD5(picNameID) : nullptr;
    if (local == nullptr) {
        return true;
    }
    const Game::PicMD5* net = r.net->GetPicMD5(picNameID);
    if (net == nullptr) {
        return false;
    }
    return DigestOf(*local, md5Type) != DigestOf(*net, md5Type);
}

std::optional<std::string> PicManifestRecords::ExpectedDigest(const std::string& picNameID,
                                                              PicMD5Type md5Type) {
    const Records r = Get();
    if (picNameID.empty() || r.net == nullptr) {
        return std::nullopt;
    }
    const Game::PicMD5* net = r.net->GetPicMD5(picNameID);
    // An entry whose digest for this kind is empty counts as unlisted.
    if (net == nullptr || DigestOf(*net, md5Type).empty()) {
        return std::nullopt;
    }
    return DigestOf(*net, md5Type);
}

void PicManifestRecords::OnPicUpdateSuccess(const std::string& picNameID, PicMD5Type md5Type,
                                            std::span<const uint8_t> dataBytes) {
    const Records r = Get();
    if (picNameID.empty() || r.local == nullptr) {
        return;
    }
    // The server's entry is preferred; the bytes are hashed only for a picture it does not list.
    if (const Game::PicMD5* net = r.net ? r.net->GetPicMD5(picNameID) : nullptr) {
        r.local->AddOrModifyPic(net, md5Type);
        return;
    }
    if (dataBytes.empty()) {
        return;
    }
    Game::PicMD5 entry;
    entry.picNameID = picNameID;
    const std::string digest = engine::Digest::Md5Base64(dataBytes);
    if (md5Type == PicMD5Type::ImageIcon) {
        entry.md5_icon = digest;
    } else {
        entry.md5 = digest;
    }
    r.local->AddOrModifyPic(&entry, md5Type);
}

}  // namespace Tintwork::FD
