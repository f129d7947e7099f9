#pragma once
// A plain HTTP/1.1 client over a loopback socket that reports exactly what arrived, so tests
// can see truncated bodies, stalls and trickled bodies as a download client would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace data_test {

// What a plain HTTP/1.1 client sees of one GET.
struct Answer {
    bool connected = false;
    int status = 0;
    std::string headers;
    std::string body;
    bool complete = false;  // the body is as long as announced
    int reads = 0;          // separate arrivals of body bytes
    double seconds = 0;
};

inline Answer Get(int port, const std::string& target, int timeoutMs = 5000,
                  const std::string& method = "GET", const std::string& body = "") {
    Answer a;
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return a;
    }
    a.connected = true;
    std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!body.empty())
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n";
    request += "\r\n" + body;
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string raw;
    size_t headerEnd = std::string::npos;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        raw.append(buf, static_cast<size_t>(n));
        if (headerEnd != std::string::npos)
            ++a.reads;
        if (headerEnd == std::string::npos)
            headerEnd = raw.find("\r\n\r\n");
    }
    ::close(fd);
    a.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (headerEnd == std::string::npos)
        return a;
    a.headers = raw.substr(0, headerEnd);
    a.body = raw.substr(headerEnd + 4);
    if (a.headers.size() > 12)
        a.status = std::atoi(a.headers.c_str() + 9);
    const auto cl = a.headers.find("Content-Length: ");
    a.complete = cl != std::string::npos && std::stoul(a.headers.substr(cl + 16)) == a.body.size();
    return a;
}

}  // namespace data_test
