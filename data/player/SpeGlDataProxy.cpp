/*
 * Keeps the pencil balance and the unlock record in one object in memory and writes it whole, to
 * the wallet file and the preferences store, when something changes. Loading fills that object
 * from the first source that parses; without it the queries answer false or 0 and changes are
 * refused. An unlock request arrives as an event, passes the balance check, is recorded in the
 * catalogue and the record, and is then charged through AddToken and SetToken, which save and
 * announce the new balance.
 */
#include "SpeGlDataProxy.h"

#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "game/common/FileUtil.h"
#include "game/common/GamePrefs.h"
#include "game/common/GameResponse.h"
#include "game/common/PathDefine.h"
#include "game/common/UIResponse.h"
#include "runtime/EncodingUtil.h"
#include "runtime/Format.h"
#include "runtime/JsonHelper.h"

#include <exception>
#include <filesystem>

namespace Tintwork::FD {

using JsonUtil::JsonHelper;

namespace {

// Turns a parse exception into none, so that the loader can go on to its next source.
std::optional<SpeGlSaveData> ParseRecord(std::string_view text) {
    try {
        return JsonHelper::ToObject<SpeGlSaveData>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const char* ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::theme:
            return "theme";
        case ProductType::pack:
            return "pack";
        case ProductType::pic:
            return "pic";
    }
    return "unknown";
}

}  // namespace

std::optional<std::string> SpeGlDataProxy::WalletFilePath() {
    return Game::PathDefine::GetSpeGlDataPath(kSpeGlFileName);
}

std::string SpeGlDataProxy::ToJsonText(const SpeGlSaveData& record) {
    return JsonHelper::ToJson(record).value_or(std::string());
}

void SpeGlDataProxy::Init() {
    UIResponse::onTokenPurchaseProduct.AddWeak(
        this, [this](TokenPurchaseProductArgs& args) { _OnTokenPurchaseProduct(&args); });
}

void SpeGlDataProxy::Load() {
    _DoLoad();
    m_IsDone = true;
}

// True means the wallet file may be overwritten: nothing is pending, or the copy was just made. A
// failed copy leaves the path set, so the next save tries again.
bool SpeGlDataProxy::KeepUnreadableAside() {
    if (!m_unreadablePending) {
        return true;
    }
    if (!engine::Files::KeepUnreadableAside(*m_unreadablePending)) {
        return false;
    }
    m_unreadablePending.reset();
    return true;
}

void SpeGlDataProxy::_DoLoad() {
    m_SGSaveData.reset();
    m_unreadablePending.reset();
    const auto path = WalletFilePath();
    std::error_code ec;
    if (path && std::filesystem::exists(*path, ec)) {
        const auto text = engine::Files::ReadText(*path);
        std::string decoded;
        if (text) {
            engine::LogCapture quiet;  // not Base64 is an expected case: the plain form follows
            if (const auto bytes = engine::Base64::Decode(*text)) {
                decoded = Game::EncodingUtil::UTF8().GetString(*bytes);
                m_SGSaveData = ParseRecord(decoded);
            }
        }
        // Also tried when the text did decode but the result was not a record.
        if (!m_SGSaveData && text) {
            m_SGSaveData = ParseRecord(*text);
        }
        // A file that exists but gave no text at all ends here too.
        if (!m_SGSaveData) {
            engine::Log::Error("SpeGlDataProxy: the wallet file cannot be read: " +
                               (decoded.empty() ? text.value_or("") : decoded));
            // Its bytes outlive this reader: copied aside before any save replaces them.
            m_unreadablePending = *path;
            // The result can be dropped: on failure the path stays pending, and SaveSG asks again
            // before it writes the file.
            KeepUnreadableAside();
        }
    }
    if (m_SGSaveData) {
        engine::Log::Info("SpeGlDataProxy: wallet loaded from its file");
        return;
    }
    const std::string backup = Game::GamePrefs::GetString(kSpeGlSaveDataBackupKey, "");
    if (!backup.empty()) {
        m_SGSaveData = ParseRecord(backup);
        if (m_SGSaveData) {
            engine::Log::Info("SpeGlDataProxy: wallet loaded from the preferences copy");
            return;
        }
        engine::Log::Error(
            "SpeGlDataProxy: the wallet copy in the preferences store cannot "
            "be read");
    }
    // No source gave a record. While an unreadable file is still waiting for its copy, this first
    // save reaches just the preferences store.
    m_SGSaveData.emplace();
    SaveSG();
}

bool SpeGlDataProxy::SaveSG() {
    if (!m_SGSaveData) {
        return false;
    }
    const std::string json = ToJsonText(*m_SGSaveData);
    bool ok = false;
    if (const auto path = WalletFilePath()) {
        // An unreadable file is not replaced before its copy aside exists.
        ok = KeepUnreadableAside() &&
             Game::FileUtil::WriteAllText(*path, engine::Base64::Encode(json));
    }
    // Written even when the file was not, so that a load without a readable file still finds the
    // record.
    Game::GamePrefs::SetString(kSpeGlSaveDataBackupKey, json);
    // Save() stands first in the condition; after "ok &&" a failed file write would skip the
    // flush.
    ok = Game::GamePrefs::Save() && ok;
    return ok;
}

bool SpeGlDataProxy::IsGetPackById(int id) const {
    return m_SGSaveData && m_SGSaveData->IsGetPackById(id);
}
bool SpeGlDataProxy::IsGetThemeById(int id) const {
    return m_SGSaveData && m_SGSaveData->IsGetThemeById(id);
}
bool SpeGlDataProxy::IsGetPicByNameId(const std::string& nameId) const {
    return m_SGSaveData && m_SGSaveData->IsGetPicByNameId(nameId);
}
bool SpeGlDataProxy::IsBuyPack() const {
    // Compared with != 0 rather than > 0, because id 31 sets the sign bit and makes the stored
    // value negative.
    return m_SGSaveData && m_SGSaveData->GlPacks != 0;
}
bool SpeGlDataProxy::IsBuyTheme() const {
    return m_SGSaveData && m_SGSaveData->GlTheme != 0;
}
bool SpeGlDataProxy::IsBuyPic() const {
    return m_SGSaveData && m_SGSaveData->GlPic && !m_SGSaveData->GlPic->empty();
}

int SpeGlDataProxy::GetToken(TokenType type) const {
    return type == TokenType::pencil && m_SGSaveData ? m_SGSaveData->GlToken1 : 0;
}

// Changes memory only; the caller has to save. The rollback in SetToken comes through here as
// well, so the reporter ends on the restored balance.
bool SpeGlDataProxy::_SetToken1(int num) {
    if (num < 0 || !m_SGSaveData) {
        return false;
    }
    m_SGSaveData->GlToken1 = num;
    if (m_balanceReporter) {
        m_balanceReporter(num);
    }
    return true;
}

bool SpeGlDataProxy::SetToken(TokenType type, int num) {
    const int before = GetToken(type);
    if (type != TokenType::pencil || !_SetToken1(num)) {
        return false;
    }
    if (!SaveSG()) {
        // A balance that was not stored is not the player's balance: the earlier one stands,
        // and its copies are put back as far as the store allows.
        engine::Log::Error(
            Game::Format("SpeGlDataProxy: the pencil balance {0} could not be saved; it stays {1}",
                         num, before));
        _SetToken1(before);
        // The failed save may still have stored one of the two copies. Going from 50 to 80 with an
        // unwritable file leaves 80 in the preferences; this second save puts 50 back there.
        SaveSG();
        return false;
    }
    if (GameResponse::Data::onTokenNumChange.Count() > 0) {
        Hub::Raise(GameResponse::Data::onTokenNumChange, TokenNumChangeArgs{});
    }
    return true;
}

bool SpeGlDataProxy::AddToken(TokenType type, int addNum) {
    // Added in 64 bits so that the range is checked before narrowing: 2147483647 + 1 gives
    // 2147483648 and is refused instead of wrapping. 30 pencils and -50 give -20, refused as well.
    const int64_t next = static_cast<int64_t>(GetToken(type)) + addNum;
    if (next < 0 || next > INT32_MAX) {
        return false;
    }
    return SetToken(type, static_cast<int>(next));
}

bool SpeGlDataProxy::AddTokenOnce(const std::string& grantKey, TokenType type, int addNum) {
    if (!m_SGSaveData || type != TokenType::pencil || addNum < 0 || grantKey.empty()) {
        return false;
    }
    if (m_SGSaveData->HasGrant(grantKey)) {
        return true;
    }
    const int64_t next = static_cast<int64_t>(m_SGSaveData->GlToken1) + addNum;
    if (next > INT32_MAX) {
        return false;
    }
    // The whole record is copied, not just the balance, because AddGrant may also drop the oldest
    // key, which removing the new one would not bring back.
    const SpeGlSaveData before = *m_SGSaveData;
    m_SGSaveData->GlToken1 = static_cast<int32_t>(next);
    m_SGSaveData->AddGrant(grantKey);
    if (!SaveSG()) {
        engine::Log::Error("SpeGlDataProxy: the reward " + grantKey +
                           " could not be stored and was not paid");
        *m_SGSaveData = before;
        SaveSG();
        return false;
    }
    // Reporter and event wait for the save, so a payment that was undone is announced to nobody.
    if (m_balanceReporter) {
        m_balanceReporter(m_SGSaveData->GlToken1);
    }
    if (GameResponse::Data::onTokenNumChange.Count() > 0) {
        Hub::Raise(GameResponse::Data::onTokenNumChange, TokenNumChangeArgs{});
    }
    return true;
}

bool SpeGlDataProxy::_OnTokenPurchaseProduct(const TokenPurchaseProductArgs* args) {
    // A price of 0 or less stops here; negated further down, a negative price would add pencils.
    if (args == nullptr || args->tokenNum <= 0) {
        return false;
    }
    // Checked before anything is charged: the kind, the balance, then the unlock itself.
    if (args->tokenType != TokenType::pencil || GetToken(args->tokenType) < args->tokenNum) {
        return false;
    }
    // Comes before the charge because the catalogue can still refuse the unlock, and a refusal
    // must cost nothing.
    if (!_AddProductPayRecord(args->type, args->id, args->nameId)) {
        return false;
    }
    // The price is passed negated: 120 pencils and a price of 50 store 70. SetToken raises the
    // balance event inside this call, so listeners hear of it before the pay-success event.
    if (!AddToken(args->tokenType, -args->tokenNum)) {
        // After the balance check only a failed save gets here.
        engine::Log::Error("SpeGlDataProxy: the pencils of an unlock could not be charged");
        return false;
    }
    if (GameResponse::Common::onTokenPaySuccess.Count() > 0) {
        Hub::Raise(GameResponse::Common::onTokenPaySuccess,
                   TokenPaySuccessArgs{args->type, args->id, args->nameId, args->isSale});
    }
    return true;
}

bool SpeGlDataProxy::_AddProductPayRecord(ProductType type, int id, const std::string& nameId) {
    if (m_catalogue == nullptr || !m_SGSaveData) {
        engine::Log::Error("SpeGlDataProxy: no catalogue to record an unlock");
        return false;
    }
    // A refusal by the catalogue ends the request while the wallet record is still untouched.
    if (!m_catalogue->AddBoughtPics(type, id, nameId)) {
        return false;
    }
    bool added = false;
    // Themes and packs are recorded by number and single pictures by name id, so each kind uses
    // one of the two identifiers.
    switch (type) {
        case ProductType::theme:
            added = m_SGSaveData->AddThemeById(id);
            break;
        case ProductType::pic:
            added = m_SGSaveData->AddPicByNameId(nameId);
            break;
        case ProductType::pack:
            added = m_SGSaveData->AddPackById(id);
            break;
    }
    if (added) {
        SaveSG();
    } else {
        engine::Log::Warning(
            Game::Format("添加SpeGlSaveData 数据有有误 type:{0}, id:{1}, nameId:{2}",
                         ProductTypeName(type), id, nameId));
    }
    return true;
}

}  // namespace Tintwork::FD
