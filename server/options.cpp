// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "options.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "protocol/server_settings.h"

namespace scores {

// Fills a TOptions in layers, each over the last: built-in defaults, the configuration file, then
// the command line. ParseOptions holds the command-line pairs back until the file is read, so it
// does not matter where --config stands among them. Both sources end in Apply, which takes names
// in their "--" form, so a file key and an option share the same checks. The alphabet and key
// bypass Apply and come from the defaults or the file. Verifier paths still empty at the end are
// looked up beside the program.
const char* const kUsage =
    "usage: brindlemoss-scores [options]\n"
    "  --config FILE           key = value lines: any option below without its \"--\", and the game's\n"
    "                          alphabet and key (a server.cfg of the game is such a file); options\n"
    "                          given here override it\n"
    "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0: any free port)\n"
    "  --db PATH|URI           SQLite file (default scores.sqlite) or a postgresql:// connection string\n"
    "  --user NAME             when started as root, the user to run as (root itself is refused)\n"
    "  --rate N                requests per client address and minute (default 120; 0: no limit)\n"
    "  --burst N               requests an address may make at once (default 30)\n"
    "  --trusted-proxies LIST  addresses of proxies whose X-Forwarded-For names the client (default none)\n"
    "  --table-cap N           entries kept per difficulty (default 10000)\n"
    "  --page-size N           entries a table shows on the page (default 100)\n"
    "  --token-seconds N       how long a value p stays valid (default 300)\n"
    "  --threads N             worker threads (default 8)\n"
    "  --max-connections N     connections open at once (default 512)\n"
    "  --per-address N         connections open at once from one address (default 32)\n"
    "  --header-timeout N      seconds a request line and its headers may take to arrive (default 3)\n"
    "  --deadline N            seconds after which a connection takes no new request (default 10)\n"
    "  --db-connections N      PostgreSQL connections (default 4)\n"
    "  --log-level LEVEL       error, warning or info (default info: one access line per request)\n"
    "  --verify-workers N      threads verifying uploaded replays (default 1; 0: none on this server)\n"
    "  --verifier PATH         the brindlemoss-verify program (default: beside this program)\n"
    "  --verify-data DIR       the game data folder it plays on (default: beside this program)\n"
    "  --verify-seconds N      wall-clock seconds a verification may take before it is killed (default 90)\n"
    "  --help                  this text\n";

namespace {

// Takes the whole text or nothing: strtol must stop at the terminator, so "12x" fails, and both
// bounds are included. Ten characters are enough for the largest bound used here, 1000000000. On
// failure `value` is left alone.
bool Number(const std::string& text, long low, long high, long* value) {
    if (text.empty() || text.size() > 10) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

/// One option and its value over `o`; false with a message on a bad one.
bool Apply(const std::string& name, const std::string& value, TOptions* o, std::string* error) {
    // Number is called inside the conditions below, so a value out of range matches no branch:
    // "--threads 300" falls through to the last one and is reported as "bad option --threads 300".
    // A new numeric option needs its range in its condition too.
    long n = 0;
    std::string bad;
    if (name == "--listen") {
        if (ParseListen(value, &o->Http.Host, &o->Http.Port)) return true;
        *error = "--listen wants HOST:PORT, not " + value;
        return false;
    }
    if (name == "--db") {
        if (value.empty()) {
            *error = "--db is empty";
            return false;
        }
        o->Db = value;
    } else if (name == "--user") {
        o->User = value;
    } else if (name == "--trusted-proxies") {
        // `bad` receives the entry to name in the message.
        if (!o->Http.TrustedProxies.Parse(value, &bad)) {
            *error = "--trusted-proxies: " + bad + " is not a numeric address";
            return false;
        }
    } else if (name == "--log-level") {
        if (!ParseLogLevel(value, &o->LogLevel)) {
            *error = "--log-level is error, warning or info, not " + value;
            return false;
        }
    } else if (name == "--rate" && Number(value, 0, 1000000000, &n)) {
        o->Http.RatePerMinute = double(n);
    } else if (name == "--burst" && Number(value, 1, 1000000000, &n)) {
        o->Http.RateBurst = double(n);
    } else if (name == "--table-cap" && Number(value, 1, 100000000, &n)) {
        o->Service.TableCap = n;
    } else if (name == "--page-size" && Number(value, 1, 1000, &n)) {
        o->Service.PageSize = n;
    } else if (name == "--token-seconds" && Number(value, 1, 86400, &n)) {
        o->Service.TokenSeconds = n;
    } else if (name == "--threads" && Number(value, 1, 256, &n)) {
        o->Http.Threads = int(n);
    } else if (name == "--max-connections" && Number(value, 1, 100000, &n)) {
        o->Http.MaxConnections = size_t(n);
    } else if (name == "--per-address" && Number(value, 1, 100000, &n)) {
        o->Http.PerAddress = size_t(n);
    } else if (name == "--header-timeout" && Number(value, 1, 600, &n)) {
        o->Http.HeadTimeoutSeconds = double(n);
    } else if (name == "--deadline" && Number(value, 1, 3600, &n)) {
        o->Http.DeadlineSeconds = int(n);
    } else if (name == "--db-connections" && Number(value, 1, 256, &n)) {
        o->DbConnections = int(n);
    } else if (name == "--verify-workers" && Number(value, 0, 256, &n)) {
        o->Verify.Workers = int(n);
    } else if (name == "--verifier" && !value.empty()) {
        o->Verify.Verifier.Program = value;
    } else if (name == "--verify-data" && !value.empty()) {
        o->Verify.Verifier.DataFolder = value;
    } else if (name == "--verify-seconds" && Number(value, 1, 3600, &n)) {
        o->Verify.Verifier.WallSeconds = double(n);
        // The lease moves with the limit and stays a minute longer: 90 seconds give a lease of
        // 150.
        o->Verify.LeaseSeconds = n + 60;
    } else {
        *error = "bad option " + name + " " + value;
        return false;
    }
    return true;
}

// Strips the carriage return as well, which getline leaves on lines ending in CR LF. Text of
// blanks alone gives "", so the second search runs only when there is a character to find.
std::string Trim(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

// readlink adds no terminator, so the string is built from the length it returns. "/usr/sbin/x"
// gives "/usr/sbin"; a failed read, or a program directly in the root folder, gives ".".
std::string ProgramFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string self(path, size_t(n));
    const size_t slash = self.rfind('/');
    return slash == std::string::npos || slash == 0 ? "." : self.substr(0, slash);
}

std::string DefaultVerifyData() {
    // Beside the server in a build folder; installed, the game's data as its package lays it
    // out (sbin/ beside games/ and share/).
    const std::string here = ProgramFolder();
    // The first folder with a readable data/Levels.dat wins; the empty entry tries the program's
    // own folder before the installed places.
    for (const char* place : {"", "/../share/games/brindlemoss", "/../share/brindlemoss"}) {
        const std::string folder = here + place;
        if (::access((folder + "/data/Levels.dat").c_str(), R_OK) == 0) return folder;
    }
    // With no data found the result is still a folder, not an empty string; this function reports
    // no error.
    return here;
}

// Splits at the last colon, so "[::1]:8080" gives host "::1" and port 8080. `host` and `port` are
// written only once both parts have passed.
bool ParseListen(const std::string& text, std::string* host, int* port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        // Three characters at least, which refuses "[]" as an empty host.
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    }
    long p = 0;
    if (!Number(text.substr(colon + 1), 0, 65535, &p)) return false;
    *host = h;
    *port = int(p);
    return true;
}

// Reads the text twice: once for the alphabet and key, once line by line for the server's options.
// Lines before a bad one have already changed `o`, so it is not to be used after false.
bool ParseConfigText(const std::string& text, const std::string& source, TOptions* o, std::string* error) {
    // The alphabet and the key with the game's own reading and checks; a bad one stops the
    // server, since the game and the server must agree on them.
    std::vector<std::string> warnings;
    const TServerConfig settings = ParseServerSettings(text, source, &warnings);
    if (!warnings.empty()) {
        *error = warnings.front();
        return false;
    }
    // Assigned whether or not the text names them, replacing what ParseOptions set earlier.
    o->Service.Alphabet = settings.Alphabet;
    o->Service.Key = settings.Key;

    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number in a message matches the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // Only the first "=" separates, so a database URI ending in "?a=b" keeps its own.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = where + "not a key = value line";
            return false;
        }
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (key == "alphabet" || key == "key" || key == "host") continue;  // the game's (host: the game's only)
        // These two belong to ParseOptions and are unknown to Apply; testing them first gives them
        // a clearer message. Apply's own message gets the place in front, as in "server.cfg:7: bad
        // option --threads 300".
        if (key == "config" || key == "help" || !Apply("--" + key, value, o, error)) {
            *error = where + (key == "config" || key == "help" ? "no " + key + " in the file" : *error);
            return false;
        }
    }
    return true;
}

// Nothing is applied during the first pass, so "--threads 300 --help" still shows the help. Each
// other name takes the next argument as its value whatever it looks like: in "--user --help" the
// user is "--help".
bool ParseOptions(int argc, char** argv, TOptions* o, bool* help, std::string* error) {
    *help = false;
    std::vector<std::pair<std::string, std::string>> given;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            *help = true;
            return true;
        }
        if (i + 1 >= argc) {
            *error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return false;
        }
        if (name == "--config")
            o->Config = argv[++i];
        else
            given.emplace_back(name, argv[++i]);
    }
    const TServerConfig defaults = DefaultServerConfig();
    o->Service.Alphabet = defaults.Alphabet;
    o->Service.Key = defaults.Key;
    if (!o->Config.empty()) {
        std::ifstream file(o->Config, std::ios::binary);
        std::ostringstream text;
        // An empty file sets the fail bit on `text`, not on `file`, so it passes the check below
        // as an empty configuration.
        if (file) text << file.rdbuf();
        if (!file || file.bad()) {
            *error = "cannot read " + o->Config;
            return false;
        }
        if (!ParseConfigText(text.str(), o->Config, o, error)) return false;
    }
    // Applied in the order given, so of two --threads the later one holds.
    for (const auto& [name, value] : given)
        if (!Apply(name, value, o, error)) return false;
    // Done last, so the program's folder is looked up only when neither the file nor the command
    // line named a path.
    if (o->Verify.Verifier.Program.empty()) o->Verify.Verifier.Program = ProgramFolder() + "/brindlemoss-verify";
    if (o->Verify.Verifier.DataFolder.empty()) o->Verify.Verifier.DataFolder = DefaultVerifyData();
    return true;
}

}  // namespace scores
