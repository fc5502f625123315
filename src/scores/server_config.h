// The score server's settings, shared with the server: its host, the 32-character alphabet of
// the encoded payload and the letter of the key field. Kept in "data\server.cfg", a text file
// of `name=value` lines (host=, alphabet=, key=), read once at start; written with the
// defaults when it is missing. The protocol is described in docs/score-server.md.
#pragma once

#include <string>

struct TServerConfig {
    /// Host name or address, with an optional ":port"; letters, digits, '.', '-' only.
    std::string Host;
    /// 32 distinct characters from 'A'..'Z' and '0'..'9'; character v encodes the 5 bits v.
    std::string Alphabet;
    /// One upper-case letter.
    char Key = 'K';
};

extern const char* const kServerConfigPath;  ///< "data\server.cfg"

TServerConfig DefaultServerConfig();
/// True when every field holds a value the server and the request line can take.
bool ValidHost(const std::string& host);
bool ValidAlphabet(const std::string& alphabet);
bool ValidKey(char key);

/// Parses the file's text over the defaults: unknown names are ignored, a bad value keeps its
/// default with one warning. Surrounding spaces and "\r" are dropped.
TServerConfig ParseServerConfig(const std::string& text);
/// The config file's text for `config`.
std::string FormatServerConfig(const TServerConfig& config);
/// Reads the file at `gamePath`; when it is missing writes the defaults there (a warning if
/// that fails) and returns them.
TServerConfig LoadServerConfig(const char* gamePath);
/// The settings in use, read from kServerConfigPath on the first call (the scene start-up's,
/// on the main thread).
const TServerConfig& ServerConfig();
