#pragma once
// A content file's server-independent path (the project root "/Hueberry" plus the formatted
// path) with the index of the content server currently in use: 0 the primary, 1 the backup.
// Requests are compared by their path alone; a retry switches the server.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tintwork::FD::Net {

class NetUrl {
public:
    explicit NetUrl(std::string_view urlContent = {});

    const std::string& urlContent() const { return m_UrlContent; }
    int32_t GetCurrentCDNIndex() const { return m_CurrentCDNIndex; }
    // The prefix of the server in use; an index outside the list selects the primary.
    std::string GetCurrentCDN() const;
    // The address to request: the server prefix followed by the path.
    std::string GetCurrentUrl() const;
    // The text after the last "/" of the path.
    std::string GetFileName() const;
    // Primary -> backup -> primary ...
    void ChangeCDN();

    bool operator==(const NetUrl& other) const { return m_UrlContent == other.m_UrlContent; }

    // For tests of the out-of-range rule; nothing else sets the index directly.
    void SetCurrentCDNIndexForTests(int32_t index) { m_CurrentCDNIndex = index; }

private:
    std::string m_UrlContent;
    int32_t m_CurrentCDNIndex = 0;
};

}  // namespace Tintwork::FD::Net
