// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The HTTP GET of the submission on libcurl. The transfer runs on a multi handle so that an
// abort from another thread wakes its wait at once instead of after the time-outs.
#include "scores/internal/http_client.h"

#include <curl/curl.h>

namespace {

struct TBodySink {
    std::string* Body;
    size_t Limit;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<TBodySink*>(user);
    const size_t bytes = size * count;
    if (sink->Body->size() + bytes > sink->Limit) return 0;  // too long: curl ends the transfer
    sink->Body->append(data, bytes);
    return bytes;
}

}  // namespace

THttpClient::THttpClient() {
    // curl's global set-up is not thread-safe: do it here, on the main thread, once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void THttpClient::Abort() {
    aborted_.store(true);
    std::lock_guard<std::mutex> lock(transferMutex_);
    if (transfer_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(transfer_));
}

bool THttpClient::Get(const std::string& url, std::string* body) {
    body->clear();
    if (aborted_.load()) return false;
    CURL* curl = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (curl == nullptr || multi == nullptr) {
        if (curl != nullptr) curl_easy_cleanup(curl);
        if (multi != nullptr) curl_multi_cleanup(multi);
        return false;
    }
    TBodySink sink{body, MaxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brindlemoss");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_multi_add_handle(multi, curl);
    {
        std::lock_guard<std::mutex> lock(transferMutex_);
        transfer_ = multi;
    }

    // An Abort before this point is seen by the flag; one after it wakes the poll (the wake-up
    // is kept until the next poll, so none is lost between the perform and the poll).
    bool finished = false;
    CURLcode code = CURLE_OK;
    int running = 1;
    while (!aborted_.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) {
                    finished = true;
                    code = message->data.result;
                }
            break;
        }
        // curl shortens the wait to its own next time-out.
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }

    {
        std::lock_guard<std::mutex> lock(transferMutex_);
        transfer_ = nullptr;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi, curl);
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    if (!finished || aborted_.load() || code != CURLE_OK || status < 200 || status >= 300) {
        body->clear();
        return false;
    }
    return true;
}
