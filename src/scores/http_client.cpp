// The HTTP GET of the submission on libcurl.
#include "scores/http_client.h"

#include <curl/curl.h>

#include <mutex>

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

bool THttpClient::Get(const std::string& url, std::string* body) {
    body->clear();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return false;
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
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || status < 200 || status >= 300) {
        body->clear();
        return false;
    }
    return true;
}
