// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The head of an HTTP request (its request line and headers) read before a worker takes the
// connection: the server waits for the whole head, and the body its Content-Length announces,
// without holding a worker, and refuses what is too large before anything else reads it.
#pragma once

#include <cstddef>
#include <string>

namespace scores {

struct THeadLimits {
    size_t MaxLine = 8192;   ///< the request line, or one header line, with its line end
    size_t MaxHead = 32768;  ///< the request line and every header together
    size_t MaxBody = 1024;   ///< a body's Content-Length
    /// A POST to UploadPath may announce up to MaxUploadBody instead (0: no such request).
    std::string UploadPath;
    size_t MaxUploadBody = 0;
    /// The larger of the two: what a connection may hold before its head is judged.
    size_t LargestBody() const { return MaxUploadBody > MaxBody ? MaxUploadBody : MaxBody; }
};

/// What the bytes received so far make of a request.
struct THeadScan {
    enum TState { Incomplete, Complete, Refused } State = Incomplete;
    int Status = 0;            ///< Refused: the status to answer with (400, 411, 413, 414, 431)
    size_t HeadBytes = 0;      ///< Complete: the head's length, its blank line included
    size_t BodyBytes = 0;      ///< Complete: the body's length (Content-Length, 0 without)
    bool BodyUnread = false;   ///< Complete: a body the HTTP library would leave unread (a GET's)
    std::string Method, Path;  ///< from the request line, as far as it came (the path without its query)
    std::string Query;         ///< the query string, without "?"
    std::string ForwardedFor;  ///< the X-Forwarded-For header's value ("" without; several joined by ",")
};

/// Reads the head at the start of `bytes`. Complete once the blank line and the body are in;
/// Refused as soon as a line, the head or the announced body is beyond `limits`, or the
/// Content-Length is not a number, or a Transfer-Encoding leaves the body's length unknown.
THeadScan ScanRequestHead(const char* bytes, size_t size, const THeadLimits& limits);

}  // namespace scores
