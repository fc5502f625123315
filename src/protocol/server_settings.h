// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The settings the game and the score server share, as text: the host, the 32-character
// alphabet of the encoded payload and the letter of the key field, in `name=value` lines
// (host=, alphabet=, key=). The game keeps them in "data\server.cfg" (scores/server_config.h);
// the server reads the same file format for its alphabet and key (--config).
#pragma once

#include <string>
#include <vector>

struct TServerConfig {
    /// Host name or address, with an optional ":port"; letters, digits, '.', '-' only.
    std::string Host;
    /// 32 distinct characters from 'A'..'Z' and '0'..'9'; character v encodes the 5 bits v.
    std::string Alphabet;
    /// One upper-case letter.
    char Key = 'K';
};

TServerConfig DefaultServerConfig();
/// True when every field holds a value the server and the request line can take.
bool ValidHost(const std::string& host);
bool ValidAlphabet(const std::string& alphabet);
bool ValidKey(char key);

/// True while the host is one under the reserved ".invalid" domain (RFC 6761), the default's:
/// no server was ever set, so there is nobody to send a result to.
bool ServerNeverSet(const TServerConfig& config);

/// Parses the text over the defaults: unknown names are ignored, a bad value keeps its
/// default and adds one warning text to `warnings`. Surrounding spaces and "\r" are dropped.
/// `source` names the file in the warnings.
TServerConfig ParseServerSettings(const std::string& text, const std::string& source,
                                  std::vector<std::string>* warnings);
/// The settings' text for `config`.
std::string FormatServerConfig(const TServerConfig& config);
