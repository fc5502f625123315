// The online submission: an HTTP client and the worker thread that sends a result.
#pragma once

/// The HTTP client used by the submission thread.
class THttpClient {};

/// The online submission thread (created suspended at start-up).
class TConnThrd {
public:
    explicit TConnThrd(THttpClient* client) : Client(client) {}
    THttpClient* Client;
};
