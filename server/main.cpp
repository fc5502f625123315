// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// brindlemoss-scores: the score server the game's online submission talks to, with the web page
// of the high-score tables. docs/score-server.md.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "http_server.h"
#include "log.h"
#include "options.h"
#include "privileges.h"
#include "service.h"
#include "store.h"
#include "verify_workers.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "brindlemoss-scores: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    scores::TOptions options;
    bool help = false;
    std::string error;
    if (!scores::ParseOptions(argc, argv, &options, &help, &error)) {
        std::fprintf(stderr, "brindlemoss-scores: %s\n%s", error.c_str(), scores::kUsage);
        return 2;
    }
    if (help) {
        std::fputs(scores::kUsage, stdout);
        return 0;
    }

    if (!scores::GiveUpRoot(options.User, &error)) return Fail(error);

    // SIGINT and SIGTERM end the server through one thread that waits for them; every other
    // thread (made after this) has them blocked. A lost peer is an error return, not a signal.
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<scores::TScoreStore> store;
    try {
        store = scores::OpenScoreStore(options.Db, options.DbConnections);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }

    scores::TScoreService service(*store, options.Service, scores::StderrLog(options.LogLevel));
    scores::TScoreHttpServer server(service, options.Http);
    const int port = server.Bind();
    if (port < 0) return Fail("cannot listen on " + options.Http.Host + ":" + std::to_string(options.Http.Port));

    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });

    const std::string shown =
        options.Http.Host.find(':') != std::string::npos ? "[" + options.Http.Host + "]" : options.Http.Host;
    std::printf("listening on %s:%d\n", shown.c_str(), port);
    std::fflush(stdout);
    service.Log(scores::TLogLevel::Info,
                "serving http://" + shown + ":" + std::to_string(port) + "/ from the " + store->Describe());

    options.Verify.Name = scores::ProcessName();
    scores::TVerifyWorkers verifying(*store, service, options.Verify);
    verifying.Start();

    const bool served = server.Serve();
    verifying.Stop();
    // Serve also ends without a signal when the socket fails: let the waiter go all the same.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    service.Log(scores::TLogLevel::Info, "stopped");
    return served ? 0 : 1;
}
