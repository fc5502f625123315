// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The HTTP GET of the submission, and the POST of its replay, on libcurl. The transfer runs on a multi handle so that an
// abort from another thread wakes its wait at once instead of after the time-outs.
//
// libcurl is opened at the first GET, not linked: with it come some 25 libraries (TLS,
// Kerberos, LDAP, SSH) that a plain http GET never calls, about 7 MiB resident and their
// loading at each start, for a submission most runs never make.
#include "scores/internal/http_client.h"

#include <dlfcn.h>

#include <curl/curl.h>

#include "platform/log.h"

namespace {

/// The libcurl calls the GET makes; all null when the library is not there.
struct TCurlCalls {
    CURLcode (*GlobalInit)(long) = nullptr;
    CURL* (*EasyInit)() = nullptr;
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*EasyCleanup)(CURL*) = nullptr;
    CURLM* (*MultiInit)() = nullptr;
    CURLMcode (*MultiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*MultiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd*, unsigned, int, int*) = nullptr;
    CURLMcode (*MultiWakeup)(CURLM*) = nullptr;
    CURLMsg* (*MultiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*MultiCleanup)(CURLM*) = nullptr;
    curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
    void (*SlistFreeAll)(curl_slist*) = nullptr;
};

template <class F>
bool Find(void* library, const char* name, F* call) {
    *call = reinterpret_cast<F>(dlsym(library, name));
    return *call != nullptr;
}

TCurlCalls OpenCurl() {
    TCurlCalls c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        platform::LogWarning("libcurl not found, scores are not sent: %s", dlerror());
        return c;
    }
    const bool found =
        Find(library, "curl_global_init", &c.GlobalInit) && Find(library, "curl_easy_init", &c.EasyInit) &&
        Find(library, "curl_easy_setopt", &c.EasySetopt) && Find(library, "curl_easy_getinfo", &c.EasyGetinfo) &&
        Find(library, "curl_easy_cleanup", &c.EasyCleanup) && Find(library, "curl_multi_init", &c.MultiInit) &&
        Find(library, "curl_multi_add_handle", &c.MultiAddHandle) &&
        Find(library, "curl_multi_remove_handle", &c.MultiRemoveHandle) &&
        Find(library, "curl_multi_perform", &c.MultiPerform) && Find(library, "curl_multi_poll", &c.MultiPoll) &&
        Find(library, "curl_multi_wakeup", &c.MultiWakeup) && Find(library, "curl_multi_info_read", &c.MultiInfoRead) &&
        Find(library, "curl_multi_cleanup", &c.MultiCleanup) && Find(library, "curl_slist_append", &c.SlistAppend) &&
        Find(library, "curl_slist_free_all", &c.SlistFreeAll);
    if (!found) {
        platform::LogWarning("libcurl is too old (no curl_multi_poll or curl_multi_wakeup), scores are not sent");
        return TCurlCalls{};
    }
    // The library stays open for the process: its global state lives until the exit. Its
    // set-up runs once, here; no other part of the program calls curl or its TLS libraries,
    // so no other thread can be inside them meanwhile.
    c.GlobalInit(CURL_GLOBAL_DEFAULT);
    return c;
}

/// Opened on first use, from whichever thread GETs first; read-only after.
const TCurlCalls& Curl() {
    static const TCurlCalls calls = OpenCurl();
    return calls;
}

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

void THttpClient::Abort() {
    aborted_.store(true);
    std::lock_guard<std::mutex> lock(transferMutex_);
    if (transfer_ != nullptr) Curl().MultiWakeup(static_cast<CURLM*>(transfer_));
}

bool THttpClient::Get(const std::string& url, std::string* body) { return Transfer(url, nullptr, body); }

bool THttpClient::Post(const std::string& url, const std::vector<uint8_t>& body, std::string* reply) {
    return Transfer(url, &body, reply);
}

bool THttpClient::Transfer(const std::string& url, const std::vector<uint8_t>* post, std::string* body) {
    body->clear();
    if (aborted_.load()) return false;
    const TCurlCalls& c = Curl();
    if (c.EasyInit == nullptr) return false;
    CURL* curl = c.EasyInit();
    CURLM* multi = c.MultiInit();
    if (curl == nullptr || multi == nullptr) {
        if (curl != nullptr) c.EasyCleanup(curl);
        if (multi != nullptr) c.MultiCleanup(multi);
        return false;
    }
    TBodySink sink{body, MaxBodyBytes};
    c.EasySetopt(curl, CURLOPT_URL, url.c_str());
    c.EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    c.EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    c.EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    c.EasySetopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    c.EasySetopt(curl, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
    c.EasySetopt(curl, CURLOPT_FAILONERROR, 1L);
    c.EasySetopt(curl, CURLOPT_USERAGENT, "Brindlemoss");
    c.EasySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    c.EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_slist* headers = nullptr;
    if (post != nullptr) {
        c.EasySetopt(curl, CURLOPT_POST, 1L);
        c.EasySetopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(post->data()));
        c.EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post->size()));
        // No "Expect: 100-continue": the server answers the whole request at once.
        headers = c.SlistAppend(c.SlistAppend(nullptr, "Content-Type: application/octet-stream"), "Expect:");
        c.EasySetopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    c.MultiAddHandle(multi, curl);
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
        if (c.MultiPerform(multi, &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = c.MultiInfoRead(multi, &left))
                if (message->msg == CURLMSG_DONE) {
                    finished = true;
                    code = message->data.result;
                }
            break;
        }
        // curl shortens the wait to its own next time-out.
        if (c.MultiPoll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }

    {
        std::lock_guard<std::mutex> lock(transferMutex_);
        transfer_ = nullptr;
    }
    long status = 0;
    c.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    c.MultiRemoveHandle(multi, curl);
    c.EasyCleanup(curl);
    c.MultiCleanup(multi);
    if (headers != nullptr) c.SlistFreeAll(headers);
    if (!finished || aborted_.load() || code != CURLE_OK || status < 200 || status >= 300) {
        body->clear();
        return false;
    }
    return true;
}
