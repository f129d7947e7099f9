#pragma once
// What the download client needs of an HTTP GET, so that its queues, retries and time-outs can
// be driven by a scripted transport in tests and by engine::HttpRequest in the game.
//
// Error texts with a meaning to the client: "Request timeout", "Request aborted" (after
// Abort()), "User Aborted" and "No Internet Connection". A response status of 400 or more is an
// error (its text is the status line), never data. Time-outs are the client's business: the
// transport runs a transfer until it ends or is aborted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Texture2D;
struct HttpOptions;
}  // namespace engine

namespace Tintwork::FD::Net {

using NetHeaders = std::vector<std::pair<std::string, std::string>>;

// One GET in flight. Main thread only; polled once per frame.
class INetTransfer {
public:
    virtual ~INetTransfer() = default;
    virtual bool IsDone() = 0;
    // 0..1; 1 once done without error.
    virtual float Progress() = 0;
    // Empty while running and on success.
    virtual std::string Error() = 0;
    // The body once done without error (moved out: a second call gives nothing).
    virtual std::vector<uint8_t> TakeBytes() = 0;
    // Texture transfers: the decoded image once done without error, or none. The caller owns it.
    virtual engine::Texture2D* TakeTexture() = 0;
    virtual long ResponseCode() = 0;
    virtual NetHeaders ResponseHeaders() = 0;
    // Stops the transfer: done with "Request aborted" unless it was done already.
    virtual void Abort() = 0;
    // Frees what the transfer holds; a transfer in flight is stopped.
    virtual void Release() = 0;
};

class INetTransport {
public:
    virtual ~INetTransport() = default;
    // Starts a GET of url. With loadTexture the body is also decoded into a texture that is not
    // readable by the CPU; a body that is not an image is then an error.
    virtual std::unique_ptr<INetTransfer> Get(const std::string& url, bool loadTexture) = 0;
};

// The game's transport: engine::HttpRequest, polled by the frame loop.
// Options must not carry time-outs: the client times attempts out on the game clock.
class HttpNetTransport : public INetTransport {
public:
    HttpNetTransport();
    explicit HttpNetTransport(engine::HttpOptions options);
    ~HttpNetTransport() override;
    std::unique_ptr<INetTransfer> Get(const std::string& url, bool loadTexture) override;

private:
    std::unique_ptr<engine::HttpOptions> m_options;
};

// The first header of that name, compared without case.
std::optional<std::string> FindHeader(const NetHeaders& headers, std::string_view name);

}  // namespace Tintwork::FD::Net
