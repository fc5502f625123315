// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Whose request it is: the connection's peer, unless that peer is a listed proxy (nginx in
// front of the server), in which case the player's address is the last one of the
// X-Forwarded-For header that is not itself a listed proxy. A header from anyone else is
// ignored, so a client cannot pick the address the rate limit counts.
#pragma once

#include <set>
#include <string>

namespace scores {

/// A numeric address as the server compares it: an IPv4 address mapped into IPv6
/// ("::ffff:10.0.0.1") as plain IPv4, IPv6 in lower case.
std::string NormalAddress(const std::string& address);

class TTrustedProxies {
public:
    TTrustedProxies() = default;
    /// `list`: numeric addresses separated by commas or spaces. False (and `bad` says which)
    /// when an entry is not an IPv4 or IPv6 address.
    bool Parse(const std::string& list, std::string* bad);

    bool Empty() const { return addresses_.empty(); }
    bool Contains(const std::string& address) const { return addresses_.count(NormalAddress(address)) > 0; }
    /// The client's address for a request from `peer` with the X-Forwarded-For value
    /// `forwardedFor` (several headers joined by ","). A listed proxy's request without a
    /// usable address in the header stays the proxy's.
    std::string Client(const std::string& peer, const std::string& forwardedFor) const;

private:
    std::set<std::string> addresses_;
};

}  // namespace scores
