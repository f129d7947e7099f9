#pragma once
// A scripted transport for the download client: every GET is recorded and stays in flight
// until the test finishes it, or is answered from a script of replies for its path.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/net/NetTransport.h"

namespace data_test {

struct FakeReply {
    std::string error;           // empty: success
    std::vector<uint8_t> bytes;  // the body on success
    long code = 200;
    bool pending = false;  // stays in flight until the test ends it
};

// The state of one scripted GET, shared between the transfer and the test.
struct FakeTransferState {
    std::string url;
    bool loadTexture = false;
    bool done = false;
    float progress = 0;
    std::string error;
    std::vector<uint8_t> bytes;
    long code = 0;
    bool aborted = false;
    bool released = false;

    void Succeed(std::vector<uint8_t> body, long status = 200) {
        done = true;
        progress = 1;
        bytes = std::move(body);
        code = status;
    }
    void Fail(std::string text, long status = 0) {
        done = true;
        error = std::move(text);
        code = status;
    }
};

class FakeTransfer : public Tintwork::FD::Net::INetTransfer {
public:
    explicit FakeTransfer(std::shared_ptr<FakeTransferState> s) : m_s(std::move(s)) {}
    bool IsDone() override { return m_s->done; }
    float Progress() override { return m_s->done && m_s->error.empty() ? 1.0f : m_s->progress; }
    std::string Error() override { return m_s->done ? m_s->error : std::string(); }
    std::vector<uint8_t> TakeBytes() override {
        return m_s->done && m_s->error.empty() ? std::exchange(m_s->bytes, {})
                                               : std::vector<uint8_t>{};
    }
    engine::Texture2D* TakeTexture() override { return nullptr; }
    long ResponseCode() override { return m_s->code; }
    Tintwork::FD::Net::NetHeaders ResponseHeaders() override { return {{"X-Test", m_s->url}}; }
    void Abort() override {
        if (!m_s->done) {
            m_s->aborted = true;
            m_s->Fail("Request aborted");
        }
    }
    void Release() override { m_s->released = true; }

private:
    std::shared_ptr<FakeTransferState> m_s;
};

class FakeTransport : public Tintwork::FD::Net::INetTransport {
public:
    std::unique_ptr<Tintwork::FD::Net::INetTransfer> Get(const std::string& url,
                                                         bool loadTexture) override {
        auto s = std::make_shared<FakeTransferState>();
        s->url = url;
        s->loadTexture = loadTexture;
        for (auto& [suffix, replies] : m_scripts) {
            if (url.size() >= suffix.size() && url.ends_with(suffix) && !replies.empty()) {
                const FakeReply r = replies.front();
                if (replies.size() > 1) {
                    replies.pop_front();  // the last reply repeats
                }
                if (r.pending) {
                } else if (r.error.empty()) {
                    s->Succeed(r.bytes, r.code);
                } else {
                    s->Fail(r.error, r.code);
                }
            }
        }
        transfers.push_back(s);
        return std::make_unique<FakeTransfer>(s);
    }

    // Replies, in order, for the GETs whose URL ends with suffix; the last one repeats.
    void Script(const std::string& suffix, std::deque<FakeReply> replies) {
        m_scripts[suffix] = std::move(replies);
    }
    int CountFor(const std::string& suffix) const {
        int n = 0;
        for (const auto& t : transfers) {
            n += t->url.ends_with(suffix) ? 1 : 0;
        }
        return n;
    }
    std::vector<std::shared_ptr<FakeTransferState>> transfers;

private:
    std::map<std::string, std::deque<FakeReply>> m_scripts;
};

}  // namespace data_test
