// "data\server.cfg": the score server's host, the payload alphabet and the key letter.
#include "scores/server_config.h"

#include <cstring>
#include <vector>

#include "platform/log.h"
#include "platform/platform.h"

const char* const kServerConfigPath = "data\\server.cfg";

namespace {

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

}  // namespace

TServerConfig DefaultServerConfig() {
    TServerConfig config;
    config.Host = "scores.brindlemoss.invalid";  // a name that never resolves until the real server is set
    config.Alphabet = "Q7WE3RT9YUP1ASD5FGH2JKL8ZXC4VBN6";
    config.Key = 'M';
    return config;
}

bool ValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    for (const char c : name)
        if (!IsHostChar(c)) return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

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

TServerConfig ParseServerConfig(const std::string& text) {
    TServerConfig config = DefaultServerConfig();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        const std::string name = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (name == "host") {
            if (ValidHost(value))
                config.Host = value;
            else
                platform::LogWarning("%s: host \"%s\" is not a host name; using %s", kServerConfigPath,
                                     value.c_str(), config.Host.c_str());
        } else if (name == "alphabet") {
            if (ValidAlphabet(value))
                config.Alphabet = value;
            else
                platform::LogWarning("%s: the alphabet must be 32 distinct letters and digits; using the default",
                                     kServerConfigPath);
        } else if (name == "key") {
            if (value.size() == 1 && ValidKey(value[0]))
                config.Key = value[0];
            else
                platform::LogWarning("%s: the key must be one upper-case letter; using %c", kServerConfigPath,
                                     config.Key);
        }
    }
    return config;
}

std::string FormatServerConfig(const TServerConfig& config) {
    return "host=" + config.Host + "\nalphabet=" + config.Alphabet + "\nkey=" + std::string(1, config.Key) + "\n";
}

TServerConfig LoadServerConfig(const char* gamePath) {
    const std::string path = platform::ResolveSavePath(gamePath);
    if (!platform::FileExists(path)) {
        const TServerConfig defaults = DefaultServerConfig();
        const std::string text = FormatServerConfig(defaults);
        if (!platform::WriteFileAtomic(path, text.data(), text.size()))
            platform::LogWarning("cannot write %s; the score server's defaults stay in use", gamePath);
        return defaults;
    }
    std::vector<uint8_t> bytes;
    if (!platform::ReadFile(path, &bytes)) {
        platform::LogWarning("cannot read %s; using the score server's defaults", gamePath);
        return DefaultServerConfig();
    }
    return ParseServerConfig(std::string(bytes.begin(), bytes.end()));
}

const TServerConfig& ServerConfig() {
    static const TServerConfig config = LoadServerConfig(kServerConfigPath);
    return config;
}
