// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "options.h"

#include <cstdlib>

namespace scores {

const char* const kUsage =
    "usage: brindlemoss-scores [options]\n"
    "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0: any free port)\n"
    "  --db PATH|URI           SQLite file (default scores.sqlite) or a postgresql:// connection string\n"
    "  --config FILE           a server.cfg giving the alphabet and the key (default: the game's defaults)\n"
    "  --user NAME             when started as root, the user to run as (root itself is refused)\n"
    "  --rate N                requests per client address and minute (default 120; 0: no limit)\n"
    "  --burst N               requests an address may make at once (default 30)\n"
    "  --table-cap N           entries kept per difficulty (default 10000)\n"
    "  --page-size N           entries a table shows on the page (default 100)\n"
    "  --token-seconds N       how long a value p stays valid (default 300)\n"
    "  --threads N             worker threads (default 8)\n"
    "  --deadline N            seconds a connection may last (default 10)\n"
    "  --db-connections N      PostgreSQL connections (default 4)\n"
    "  --help                  this text\n";

namespace {

bool Number(const std::string& text, long low, long high, long* value) {
    if (text.empty() || text.size() > 10) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

}  // namespace

bool ParseListen(const std::string& text, std::string* host, int* port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    }
    long p = 0;
    if (!Number(text.substr(colon + 1), 0, 65535, &p)) return false;
    *host = h;
    *port = int(p);
    return true;
}

bool ParseOptions(int argc, char** argv, TOptions* o, bool* help, std::string* error) {
    *help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            *help = true;
            return true;
        }
        if (i + 1 >= argc) {
            *error = name == "--listen" || name == "--db" || name.rfind("--", 0) == 0 ? name + " needs a value"
                                                                                     : "unknown argument " + name;
            return false;
        }
        const std::string value = argv[++i];
        long n = 0;
        if (name == "--listen") {
            if (!ParseListen(value, &o->Http.Host, &o->Http.Port)) {
                *error = "--listen wants HOST:PORT, not " + value;
                return false;
            }
        } else if (name == "--db") {
            if (value.empty()) {
                *error = "--db is empty";
                return false;
            }
            o->Db = value;
        } else if (name == "--config") {
            o->Config = value;
        } else if (name == "--user") {
            o->User = value;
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
        } else if (name == "--deadline" && Number(value, 1, 3600, &n)) {
            o->Http.DeadlineSeconds = int(n);
        } else if (name == "--db-connections" && Number(value, 1, 256, &n)) {
            o->DbConnections = int(n);
        } else {
            *error = "bad option " + name + " " + value;
            return false;
        }
    }
    return true;
}

}  // namespace scores
