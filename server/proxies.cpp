// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "proxies.h"

#include <arpa/inet.h>

#include <algorithm>
#include <vector>

namespace scores {
namespace {

/// The entries of a list separated by commas and blanks.
std::vector<std::string> Entries(const std::string& list) {
    std::vector<std::string> out;
    std::string current;
    for (const char c : list + ",") {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return out;
}

bool IsAddress(const std::string& text) {
    unsigned char buffer[16];
    return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

}  // namespace

std::string NormalAddress(const std::string& address) {
    unsigned char v6[16];
    if (::inet_pton(AF_INET6, address.c_str(), v6) != 1) return address;
    char text[INET6_ADDRSTRLEN];
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(kMapped, kMapped + 12, v6)) {
        if (::inet_ntop(AF_INET, v6 + 12, text, sizeof text)) return text;
    } else if (::inet_ntop(AF_INET6, v6, text, sizeof text)) {
        return text;
    }
    return address;
}

bool TTrustedProxies::Parse(const std::string& list, std::string* bad) {
    addresses_.clear();
    for (const std::string& entry : Entries(list)) {
        if (!IsAddress(entry)) {
            *bad = entry;
            return false;
        }
        addresses_.insert(NormalAddress(entry));
    }
    return true;
}

std::string TTrustedProxies::Client(const std::string& peer, const std::string& forwardedFor) const {
    if (!Contains(peer)) return peer;
    // Each proxy appends the address it got the request from: read from the right, past the
    // listed proxies, and take the first address that is none of them.
    const std::vector<std::string> hops = Entries(forwardedFor);
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        if (!IsAddress(*hop)) return peer;  // a hop nobody can vouch for: the proxy answers for it
        if (!Contains(*hop)) return NormalAddress(*hop);
    }
    return peer;
}

}  // namespace scores
