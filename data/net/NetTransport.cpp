/*
 * Adapts engine::HttpRequest to the transfer interface that the download workers poll. The body is
 * kept, and an image decoded, when a poll first sees the request done; the Take methods then move
 * the results out. Release() drops the request, after which the transfer reads as done with the
 * error "User Aborted".
 */
#include "data/net/NetTransport.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Texture2D.h"

namespace Tintwork::FD::Net {

namespace {

class HttpNetTransfer : public INetTransfer {
public:
    HttpNetTransfer(std::shared_ptr<engine::HttpRequest> request, bool loadTexture)
        : m_request(std::move(request)), m_loadTexture(loadTexture) {}
    // Release() leaves a decoded texture alone, so one that nobody took is destroyed here.
    ~HttpNetTransfer() override {
        Release();
        if (m_texture != nullptr) {
            engine::DestroyImmediate(m_texture);
        }
    }

    // Finalise() is triggered from here, so Progress(), Error() and TakeBytes() call this first to
    // see the decode result. A released transfer counts as done, which lets polling loops end.
    bool IsDone() override {
        if (!m_request) {
            return true;
        }
        if (m_request->isDone() && !m_finalised) {
            Finalise();
        }
        return m_request->isDone();
    }
    float Progress() override {
        if (!m_request) {
            return 0.0f;
        }
        // IsDone() has to run before m_decodeError is read, since it may be the call that sets it.
        // An image that arrived whole but failed to decode reports 0, not 1.
        return IsDone() && !m_decodeError.empty() ? 0.0f : m_request->progress();
    }
    std::string Error() override {
        if (!m_request) {
            return "User Aborted";
        }
        if (!IsDone()) {
            return m_request->error();
        }
        return m_request->error().empty() ? m_decodeError : m_request->error();
    }
    std::vector<uint8_t> TakeBytes() override {
        if (!m_request || !IsDone() || !Error().empty()) {
            return {};
        }
        return std::exchange(m_bytes, {});
    }
    // Ownership passes to the caller; the null left behind keeps the destructor from destroying
    // the same texture.
    engine::Texture2D* TakeTexture() override { return std::exchange(m_texture, nullptr); }
    long ResponseCode() override { return m_request ? m_request->responseCode() : 0; }
    NetHeaders ResponseHeaders() override {
        return m_request ? m_request->responseHeaders() : NetHeaders{};
    }
    void Abort() override {
        if (m_request) {
            m_request->Abort();
        }
    }
    void Release() override {
        if (m_request) {
            m_request->Release();
            m_request.reset();
        }
        m_bytes.clear();
    }

private:
    // Once, when the request is first seen done: keep the body and decode the image.
    void Finalise() {
        // Set before the early returns, so a failed request or decode is not processed again on
        // the next poll.
        m_finalised = true;
        if (!m_request->error().empty()) {
            return;
        }
        m_bytes = m_request->data();
        if (!m_loadTexture) {
            return;
        }
        engine::Texture2D* texture = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32,
                                                               false, "net:" + m_request->url());
        if (texture == nullptr ||
            !texture->LoadImage(std::span<const uint8_t>(m_bytes.data(), m_bytes.size()), true)) {
            if (texture != nullptr) {
                engine::DestroyImmediate(texture);
            }
            // A failed decode fails the whole transfer: the bytes go too, and Error() returns this
            // text, so the worker treats it like a failed download.
            m_decodeError = "Cannot decode image";
            m_bytes.clear();
            return;
        }
        m_texture = texture;
    }

    std::shared_ptr<engine::HttpRequest> m_request;
    bool m_loadTexture = false;
    bool m_finalised = false;
    std::vector<uint8_t> m_bytes;
    engine::Texture2D* m_texture = nullptr;
    std::string m_decodeError;
};

}  // namespace

HttpNetTransport::HttpNetTransport() : HttpNetTransport(engine::HttpOptions{}) {}

HttpNetTransport::HttpNetTransport(engine::HttpOptions options)
    : m_options(std::make_unique<engine::HttpOptions>(std::move(options))) {
    // Overwrites whatever limits the caller passed, leaving the worker's game-clock rule to end
    // slow attempts.
    m_options->timeoutSeconds = 0;
    m_options->idleTimeoutSeconds = 0;
}

// Defined here because the header only forward-declares HttpOptions, and unique_ptr needs the
// complete type to delete it.
HttpNetTransport::~HttpNetTransport() = default;

std::unique_ptr<INetTransfer> HttpNetTransport::Get(const std::string& url, bool loadTexture) {
    return std::make_unique<HttpNetTransfer>(engine::HttpRequest::Get(url, *m_options),
                                             loadTexture);
}

std::optional<std::string> FindHeader(const NetHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // The lengths must match first, as std::equal reads as many characters of name as key has.
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Tintwork::FD::Net
