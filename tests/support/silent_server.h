// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A score server that never answers in time: it listens on 127.0.0.1 (a free port), takes one
// connection, reads the request and then waits for the client to hang up. Only if the client
// is still there after `patience` does it answer 200 "late", so a client that fails to give up
// shows as a success instead of hanging the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

class TSilentServer {
public:
    explicit TSilentServer(std::chrono::milliseconds patience = std::chrono::seconds(3)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t length = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        thread_ = std::thread([this, patience] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) {
                requestRead_.set_value();
                return;
            }
            accepted = true;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            requestLine = request.substr(0, request.find("\r\n"));
            requestRead_.set_value();
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, int(patience.count())) > 0 && ::read(client, buffer, sizeof buffer) <= 0) {
                hungUp = true;
            } else {
                const std::string late = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nlate";
                (void)!::write(client, late.data(), late.size());
            }
            ::close(client);
        });
    }
    ~TSilentServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;

    /// Blocks until a client's request has been read (or the server was closed unused).
    void WaitForRequest() { requestReadFuture_.wait(); }
    /// After a request was read: blocks until the server is done with that client.
    void Finish() { thread_.join(); }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }

    int port = 0;
    std::atomic<bool> accepted{false};
    std::atomic<bool> hungUp{false};  ///< the client closed the connection before any answer
    std::string requestLine;

private:
    int fd_ = -1;
    std::promise<void> requestRead_;
    std::future<void> requestReadFuture_ = requestRead_.get_future();
    std::thread thread_;
};
