// A blocking HTTP GET for the score submission, on libcurl: plain http only, no redirects,
// a few seconds' time-out, the reply body capped. Tests replace it with a fake by deriving.
#pragma once

#include <string>

class THttpClient {
public:
    THttpClient();
    virtual ~THttpClient() = default;
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    /// GET `url` ("http://host/path?query"). True with the body in `body` on a 2xx reply;
    /// false on a failed connection, a time-out or an HTTP error status (body then empty).
    /// Safe to call from the worker thread; one call at a time per client.
    virtual bool Get(const std::string& url, std::string* body);

    long ConnectTimeoutSeconds = 4;
    long TotalTimeoutSeconds = 8;
    size_t MaxBodyBytes = 64 * 1024;
};
