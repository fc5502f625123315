// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The shared settings' text: defaults, checks, parsing and formatting.
#include "protocol/server_settings.h"

namespace {

// Reads the server settings from name=value text and writes them back in the same form. Parsing
// starts from the defaults and replaces a field only when its new value passes the matching check,
// so a bad line costs a warning and not the whole configuration. Spaces, tabs and carriage returns
// are trimmed around lines, names and values, which lets files with Windows line ends parse the
// same.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

TServerConfig DefaultServerConfig() {
    TServerConfig config;
    config.Host = "scores.brindlemoss.invalid";  // a name that never resolves until the real server is set
    config.Alphabet = "Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6";
    config.Key = 'M';
    return config;
}

// Accepts a name with an optional port, and the 253-character limit covers both. Splitting at the
// first colon leaves any further colon in the port, where the digit test refuses it.
bool ValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    for (const char c : name)
        if (!IsHostChar(c)) return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    // Five digits at most keep the sum below 100000, so it cannot overflow before the range check.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// Exactly 32 different characters, upper-case letters or digits; the seen table, indexed by byte
// value, catches repeats.
bool ValidAlphabet(const std::string& alphabet) {
    if (alphabet.size() != 32) return false;
    bool seen[256] = {};
    for (const char c : alphabet) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) || seen[u]) return false;
        seen[u] = true;
    }
    return true;
}

bool ValidKey(char key) { return key >= 'A' && key <= 'Z'; }

// True for hosts under the reserved top-level name "invalid". Port, trailing dots and letter case
// are ignored, so "Scores.INVALID.:80" counts too.
bool ServerNeverSet(const TServerConfig& config) {
    std::string name = config.Host.substr(0, config.Host.find(':'));
    while (!name.empty() && name.back() == '.') name.pop_back();  // "a.invalid." is the same name
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    const std::string reserved = ".invalid";
    if (name == "invalid") return true;
    return name.size() > reserved.size() && name.compare(name.size() - reserved.size(), reserved.size(), reserved) == 0;
}

// Unknown names and lines without '=' are skipped silently. When a name is repeated, the last
// valid value wins. The warnings pointer must not be null, as a refused value is reported through
// it.
TServerConfig ParseServerSettings(const std::string& text, const std::string& source,
                                  std::vector<std::string>* warnings) {
    TServerConfig config = DefaultServerConfig();
    size_t start = 0;
    // The <= gives the text after the last newline its turn, even when empty; start then passes
    // size() and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Only the first '=' separates, so any later one belongs to the value.
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        const std::string name = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (name == "host") {
            if (ValidHost(value))
                config.Host = value;
            else
                warnings->push_back(source + ": host \"" + value + "\" is not a host name; using " + config.Host);
        } else if (name == "alphabet") {
            if (ValidAlphabet(value))
                config.Alphabet = value;
            else
                warnings->push_back(source +
                                    ": the alphabet must be 32 distinct letters and digits; using the default");
        } else if (name == "key") {
            if (value.size() == 1 && ValidKey(value[0]))
                config.Key = value[0];
            else
                warnings->push_back(source + ": the key must be one upper-case letter; using " +
                                    std::string(1, config.Key));
        }
    }
    return config;
}

// Writes the fields without checking them; when they are valid, ParseServerSettings reads the same
// configuration back.
std::string FormatServerConfig(const TServerConfig& config) {
    return "host=" + config.Host + "\nalphabet=" + config.Alphabet + "\nkey=" + std::string(1, config.Key) + "\n";
}
