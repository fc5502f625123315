// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Plain sockets to the server under test, for what no well-behaved client does: connections
// from a chosen loopback address, requests written by hand (oversized, slow, with a body), and
// the answer read back as it came.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace scores_test {

/// A connection to 127.0.0.1:`port` from the loopback address `from` (any 127.x.y.z); -1 when
/// it could not be made.
inline int ConnectFrom(const std::string& from, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

struct TAnswer {
    int Status = 0;  ///< 0: none came (closed, or nothing within the wait)
    std::string Head, Body;
};

/// One answer from `fd`: its head, and its body by Content-Length (or up to the close), within
/// `waitMs` in all.
inline TAnswer ReadAnswer(int fd, int waitMs = 5000) {
    TAnswer answer;
    std::string in;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    size_t headEnd = std::string::npos, want = std::string::npos;
    for (;;) {
        if (headEnd == std::string::npos) {
            headEnd = in.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                answer.Head = in.substr(0, headEnd);
                const size_t at = answer.Head.find("Content-Length: ");
                if (at != std::string::npos) want = headEnd + 4 + size_t(std::atol(answer.Head.c_str() + at + 16));
            }
        }
        if (want != std::string::npos && in.size() >= want) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) break;
        // Never past this answer: a kept-alive connection's next answer may already be in the
        // socket, and it belongs to the next call. The head comes a byte at a time, the body in
        // what is left of it.
        char buffer[8192];
        size_t room = sizeof buffer;
        if (headEnd == std::string::npos)
            room = 1;
        else if (want != std::string::npos)
            room = std::min(room, want - in.size());
        const ssize_t n = ::recv(fd, buffer, room, 0);
        if (n <= 0) break;
        in.append(buffer, size_t(n));
    }
    if (headEnd == std::string::npos || in.compare(0, 9, "HTTP/1.1 ") != 0) return answer;
    answer.Status = std::atoi(in.c_str() + 9);
    answer.Body = in.substr(headEnd + 4, want == std::string::npos ? std::string::npos : want - headEnd - 4);
    return answer;
}

/// A GET of `path` on a new connection from `from`, closed after its answer.
inline TAnswer GetFrom(const std::string& from, int port, const std::string& path, const std::string& headers = "",
                       int waitMs = 5000) {
    const int fd = ConnectFrom(from, port);
    if (fd < 0) return {};
    TAnswer answer;
    if (SendAll(fd, "GET " + path + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n" + headers + "\r\n"))
        answer = ReadAnswer(fd, waitMs);
    ::close(fd);
    return answer;
}

}  // namespace scores_test
