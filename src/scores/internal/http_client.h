// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// A blocking HTTP GET for the score submission (and the POST of its replay), on libcurl: plain
// http only, no redirects, a few seconds' time-out, the reply body capped. Tests replace it with a fake by deriving.
// libcurl is opened at the first GET; without it every GET fails (one warning).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class THttpClient {
public:
    THttpClient() = default;
    virtual ~THttpClient() = default;
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    /// GET `url` ("http://host/path?query"). True with the body in `body` on a 2xx reply;
    /// false on a failed connection, a time-out, an HTTP error status or an abort (body then
    /// empty). Safe to call from the worker thread; one call at a time per client.
    virtual bool Get(const std::string& url, std::string* body);
    /// POST `body` (application/octet-stream) to `url`; the same time-outs, caps and answers as
    /// Get, `reply` holding the answer's body.
    virtual bool Post(const std::string& url, const std::vector<uint8_t>& body, std::string* reply);

    /// Any thread: ends the GET in progress at once (it returns false) and refuses every later
    /// one. For leaving the program: the player does not wait for the network.
    void Abort();
    bool Aborted() const { return aborted_.load(); }

    long ConnectTimeoutSeconds = 4;
    long TotalTimeoutSeconds = 8;
    size_t MaxBodyBytes = 64 * 1024;

private:
    /// Get when `post` is null, else a POST of it.
    bool Transfer(const std::string& url, const std::vector<uint8_t>* post, std::string* body);

    std::atomic<bool> aborted_{false};
    std::mutex transferMutex_;
    void* transfer_ = nullptr;  ///< the curl multi handle of the GET in progress, to wake it
};
