#pragma once
// The pencil wallet: the balance and the record of content unlocked with pencils, stored in
// "/SpeGl/poar.tzl" (Base64 of the record's JSON) with the same JSON under "__SpeGlSaveData"
// in the preferences store. Every change is written at once and the store flushed.
//
// Loading, in order of preference: the file as Base64 of JSON; the file as plain JSON; the
// preference copy; a new record with 0 pencils, saved at once. A file that cannot be read is
// copied aside ("poar.unreadable-<date>") before any save may replace it.
//
// An unlock request is checked before anything is charged: not enough pencils, a token kind
// other than pencils, or an unlock the catalogue refuses (already unlocked, no pictures)
// charges nothing and raises no success event.
#include "SpeGlSaveData.h"
#include "data/proxies/DataProxy.h"
#include "game/common/HubEnums.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tintwork {
struct TokenPurchaseProductArgs;
}

namespace Tintwork::FD {

// What the wallet asks of the picture catalogue.
class ITokenUnlockCatalogue {
public:
    virtual ~ITokenUnlockCatalogue() = default;
    // Records every picture of the theme, pack or picture as unlocked now; false when it is
    // already unlocked or has no pictures.
    virtual bool AddBoughtPics(ProductType type, int id, const std::string& nameId) = 0;
};

class SpeGlDataProxy : public DataProxy {
public:
    static constexpr const char* kSpeGlSaveDataBackupKey = "__SpeGlSaveData";
    static constexpr const char* kSpeGlFileName = "poar";

    SpeGlDataProxy() = default;

    // The catalogue must outlive the proxy (or be cleared); without one no unlock succeeds.
    void SetCatalogue(ITokenUnlockCatalogue* catalogue) { m_catalogue = catalogue; }
    // Told the new balance whenever it is stored (analytics user property).
    void SetBalanceReporter(std::function<void(int)> reporter) {
        m_balanceReporter = std::move(reporter);
    }

    // Subscribes to the unlock requests until the proxy is destroyed.
    void Init();
    void Load() override;

    // Writes the file and the preference copy and flushes the store; false, with an error
    // line, when either could not be written (the record in memory is kept).
    bool SaveSG();

    const SpeGlSaveData* saveData() const { return m_SGSaveData ? &*m_SGSaveData : nullptr; }

    bool IsGetPackById(int id) const;
    bool IsGetThemeById(int id) const;
    bool IsGetPicByNameId(const std::string& nameId) const;
    bool IsBuyPack() const;
    bool IsBuyTheme() const;
    bool IsBuyPic() const;

    int GetToken(TokenType type) const;
    // false for a negative amount or another token kind; otherwise stores, saves and raises
    // the balance-changed event.
    bool SetToken(TokenType type, int num);
    // false, changing nothing, when the balance would become negative.
    bool AddToken(TokenType type, int addNum);
    // Pays a one-time reward of addNum (0 or more) tokens under its key. A key paid before
    // pays nothing again and answers true. The balance and the key are stored together; when
    // they cannot be stored the payment is undone and the answer is false, so the caller can
    // keep the reward open and offer it again.
    bool AddTokenOnce(const std::string& grantKey, TokenType type, int addNum);

    // The unlock request of the unlock dialog; true when it was paid and recorded.
    bool _OnTokenPurchaseProduct(const TokenPurchaseProductArgs* args);

    static std::optional<std::string> WalletFilePath();
    // The record's JSON text (compact, keys in record order).
    static std::string ToJsonText(const SpeGlSaveData& record);

private:
    void _DoLoad();
    bool _SetToken1(int num);
    bool _AddProductPayRecord(ProductType type, int id, const std::string& nameId);
    // Copies a wallet file that could not be read aside; false while the copy cannot be made.
    bool KeepUnreadableAside();

    std::optional<SpeGlSaveData> m_SGSaveData;
    ITokenUnlockCatalogue* m_catalogue = nullptr;
    std::function<void(int)> m_balanceReporter;
    // The path of an unreadable wallet file not yet copied aside; the file is not replaced
    // while it is set.
    std::optional<std::string> m_unreadablePending;
};

}  // namespace Tintwork::FD
