// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "request_head.h"

#include <strings.h>
#include <cstring>

namespace scores {
namespace {

/// The line's text without its line end.
std::string LineText(const char* bytes, size_t start, size_t newline) {
    size_t end = newline;
    if (end > start && bytes[end - 1] == '\r') --end;
    return std::string(bytes + start, end - start);
}

// The length is compared first, so a header whose name merely begins like `name` does not match.
// Case does not count.
bool NameIs(const std::string& line, size_t colon, const char* name) {
    return colon == std::strlen(name) && ::strncasecmp(line.c_str(), name, colon) == 0;
}

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
    return text.substr(a, b - a);
}

// "GET /a?type=1 HTTP/1.1" gives Method GET, Path /a and Query type=1. A line without a blank is
// all method, and the path then stays empty.
void ReadRequestLine(const std::string& line, THeadScan* scan) {
    const size_t space = line.find(' ');
    scan->Method = line.substr(0, space);
    if (space == std::string::npos) return;
    const size_t end = line.find(' ', space + 1);
    const std::string target = line.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
    const size_t question = target.find('?');
    scan->Path = target.substr(0, question);
    if (question != std::string::npos) scan->Query = target.substr(question + 1);
}

THeadScan Refuse(THeadScan scan, int status) {
    scan.State = THeadScan::Refused;
    scan.Status = status;
    return scan;
}

}  // namespace

// Keeps nothing between calls and starts again at the first byte, so the caller passes all it has
// received so far. Until the blank line is in, the result is Incomplete with whatever the finished
// lines gave.
THeadScan ScanRequestHead(const char* bytes, size_t size, const THeadLimits& limits) {
    THeadScan scan;
    bool haveLength = false, haveEncoding = false;
    size_t length = 0;
    size_t pos = 0;
    for (bool first = true;; first = false) {
        const void* found = std::memchr(bytes + pos, '\n', size - pos);
        const int tooLong = first ? 414 : 431;
        if (found == nullptr) {
            // A line still without its line feed is refused at MaxLine bytes already, since the
            // line feed would take it past the limit.
            if (size - pos >= limits.MaxLine) return Refuse(scan, tooLong);
            if (size > limits.MaxHead) return Refuse(scan, 431);
            return scan;  // the line is still coming
        }
        const size_t newline = size_t(static_cast<const char*>(found) - bytes);
        if (newline + 1 - pos > limits.MaxLine) return Refuse(scan, tooLong);
        if (newline + 1 > limits.MaxHead) return Refuse(scan, 431);
        const std::string line = LineText(bytes, pos, newline);
        const bool crlf = newline > pos && bytes[newline - 1] == '\r';
        pos = newline + 1;
        if (first) {
            ReadRequestLine(line, &scan);
            continue;
        }
        // The head ends at an empty line ended by CR LF (a bare LF line is skipped, as the HTTP
        // library does).
        if (line.empty()) {
            if (crlf) break;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string value = Trimmed(line.substr(colon + 1));
        if (NameIs(line, colon, "Content-Length")) {
            // Digits alone pass, so "+5" and "5, 5" are refused. Eighteen digits fit in 64 bits,
            // so stoull below cannot overflow.
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos)
                return Refuse(scan, 400);
            const size_t v = std::stoull(value);
            // Repeating the same length is harmless; two different ones would leave it open where
            // the body ends.
            if (haveLength && v != length) return Refuse(scan, 400);
            haveLength = true;
            length = v;
        } else if (NameIs(line, colon, "Transfer-Encoding")) {
            haveEncoding = true;
        } else if (NameIs(line, colon, "X-Forwarded-For")) {
            // Values are joined in the order they came, which keeps the address added last at the
            // right end, where TTrustedProxies::Client starts reading.
            scan.ForwardedFor += (scan.ForwardedFor.empty() ? "" : ",") + value;
        }
    }
    // A body whose length is not said up front could only be read as it comes, holding a worker.
    if (haveEncoding) return Refuse(scan, 411);
    // The path is compared without its query, so an upload's parameters do not cost it the larger
    // limit.
    const bool upload = scan.Method == "POST" && !limits.UploadPath.empty() && scan.Path == limits.UploadPath;
    if (length > (upload ? limits.MaxUploadBody : limits.MaxBody)) return Refuse(scan, 413);
    scan.HeadBytes = pos;
    scan.BodyBytes = length;
    const std::string& m = scan.Method;
    // Set by the method alone: a GET without a body has it too, and BodyBytes tells whether there
    // is a body.
    scan.BodyUnread = !(m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE" || m == "PRI");
    // With a head of 100 bytes and a Content-Length of 20, 119 bytes are still Incomplete and 120
    // are Complete.
    if (size >= pos + length) scan.State = THeadScan::Complete;
    return scan;
}

}  // namespace scores
