/*
 * Computes an MD5 digest with OpenSSL's EVP interface and renders it as text. Both text forms call
 * the raw digest first, so they share its failure path, which logs and throws rather than
 * returning a partial result.
 */
#include "engine/codec/Digest.h"

#include "engine/codec/Base64.h"
#include "engine/core/Log.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Digest::Md5: OpenSSL only fails here when it cannot allocate; that is treated like any other
// out-of-memory condition.
Digest::Md5Bytes Digest::Md5(std::span<const uint8_t> bytes) {
    Md5Bytes out{};
    // The deleter frees the context on the throwing path as well as on return.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned int length = 0;
    // The steps must run in this order, and the chain stops at the first that fails, so a null
    // context is never used.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 || length != out.size()) {
        Log::Error("Digest: Md5(): the digest could not be computed");
        throw std::bad_alloc();
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Digest::Md5Base64
std::string Digest::Md5Base64(std::span<const uint8_t> bytes) {
    const Md5Bytes md5 = Md5(bytes);
    return Base64::Encode(md5);
}

// ---------------------------------------------------------------------------------------------
// Digest::Md5Hex
std::string Digest::Md5Hex(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const Md5Bytes md5 = Md5(bytes);
    std::string out;
    out.reserve(32);
    for (uint8_t b : md5) {
        // High nibble first, so 0xAF becomes "af" and 16 bytes fill the 32 reserved characters.
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace engine
