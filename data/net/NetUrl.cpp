/*
 * Joins a project path to the prefix of the server in use, and switches between the two prefixes
 * so that a retry requests the same path elsewhere.
 */
#include "data/net/NetUrl.h"

#include "data/net/NetUrlDefine.h"

namespace Tintwork::FD::Net {

NetUrl::NetUrl(std::string_view urlContent)
    : m_UrlContent(std::string(NetUrlDefine::ProjName) + std::string(urlContent)) {}

std::string NetUrl::GetCurrentCDN() const {
    // The list is fetched on each call, so changed prefixes also reach URLs built earlier.
    const auto prefixes = NetUrlDefine::kCDNUrlPrefixs();
    if (m_CurrentCDNIndex < 0 || static_cast<size_t>(m_CurrentCDNIndex) >= prefixes.size()) {
        return prefixes.empty() ? std::string() : prefixes[0];
    }
    return prefixes[static_cast<size_t>(m_CurrentCDNIndex)];
}

std::string NetUrl::GetCurrentUrl() const {
    return GetCurrentCDN() + m_UrlContent;
}

std::string NetUrl::GetFileName() const {
    const size_t slash = m_UrlContent.rfind('/');
    return slash == std::string::npos ? m_UrlContent : m_UrlContent.substr(slash + 1);
}

void NetUrl::ChangeCDN() {
    m_CurrentCDNIndex = (m_CurrentCDNIndex + 1) % 2;
}

}  // namespace Tintwork::FD::Net
