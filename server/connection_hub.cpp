// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "connection_hub.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "proxies.h"

namespace scores {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 503: return "Service Unavailable";
    }
    return "Error";
}

// An empty result means the peer could not be named; such connections share the empty string as
// their address in the hub's counts. NI_NUMERICHOST avoids a name lookup, which could hold up the
// accepting thread.
std::string PeerAddress(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return "";
    char host[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) !=
        0)
        return "";
    return NormalAddress(host);
}

/// Writes what the socket takes at once: a short answer to a client the server is leaving.
void WriteNow(int fd, const std::string& text) {
    ssize_t n;
    do {
        n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
}

}  // namespace

std::string PlainAnswer(int status) {
    const std::string body = std::to_string(status) + "\n";
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nX-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\n" +
           (status == 503 ? "Retry-After: 10\r\n" : "") + "Connection: close\r\n\r\n" + body;
}

// With 8 threads, 2 are held back and one address may have 6; with 4 it may have 3. The outer max
// keeps the result at 1 for a single thread, where none can be held back.
int TConnectionHub::WorkersPerAddress(int threads) {
    // A quarter of the workers (one at least) stays for the other addresses.
    return std::max(1, threads - std::max(1, threads / 4));
}

// A connection has one owner at a time: Incoming, Waiting while its head is short, Ready, then a
// worker's local pointer, and Incoming again when kept alive. Its fields therefore need no lock of
// their own. Mutex guards the two queues, the counts and Stopping.
struct TConnectionHub::TImpl {
    THubOptions Options;
    TServe Serve;
    TRefused Refused;
    TUncapped Uncapped;
    int PerAddressWorkers;

    int Poll = -1;  // epoll: the connections waiting for their head, and Wake
    int Wake = -1;  // eventfd: something for the waiting thread in Incoming
    std::thread Waiter;
    std::vector<std::thread> Workers;

    std::mutex StopMutex;  // one Stop at a time
    bool Stopped = false;
    std::mutex Mutex;
    std::condition_variable RoomLeft, WorkWaiting;
    bool Stopping = false;
    size_t OpenTotal = 0;
    std::unordered_map<std::string, size_t> OpenPer, BusyPer;
    std::deque<std::unique_ptr<TConnection>> Incoming;  // new, or back from a worker
    std::deque<std::unique_ptr<TConnection>> Ready;     // the head is in: for a worker

    // The waiting thread's own.
    std::unordered_map<int, std::unique_ptr<TConnection>> Waiting;

    // The worker cap is computed from Options, which is declared earlier and so already built,
    // because the parameter has been moved from by then. The threads start last, once everything
    // they touch exists.
    TImpl(THubOptions options, TServe serve, TRefused refused, TUncapped uncapped)
        : Options(std::move(options)),
          Serve(std::move(serve)),
          Refused(std::move(refused)),
          Uncapped(std::move(uncapped)),
          PerAddressWorkers(WorkersPerAddress(Options.Threads)) {
        Poll = ::epoll_create1(EPOLL_CLOEXEC);
        Wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = Wake;
        ::epoll_ctl(Poll, EPOLL_CTL_ADD, Wake, &event);
        Waiter = std::thread([this] { WaitForHeads(); });
        for (int i = 0; i < std::max(1, Options.Threads); ++i) Workers.emplace_back([this] { Work(); });
    }

    void Nudge() {
        const uint64_t one = 1;
        (void)!::write(Wake, &one, sizeof one);
    }

    /// Closes a connection and lets its place go.
    void Close(std::unique_ptr<TConnection> c) {
        ::close(c->Fd);
        // Mutex is not recursive, so callers must not hold it. One wake-up is enough, as each
        // close frees one place.
        std::lock_guard<std::mutex> lock(Mutex);
        --OpenTotal;
        auto it = OpenPer.find(c->Address);
        if (it != OpenPer.end() && --it->second == 0) OpenPer.erase(it);
        RoomLeft.notify_one();
    }

    // Runs on the waiting thread, or on the accepting thread when Add finds an address over its
    // cap, so the Refused callback can be entered from two threads. Call it without Mutex, which
    // Close takes.
    void Refuse(std::unique_ptr<TConnection> c, int status) {
        WriteNow(c->Fd, PlainAnswer(status));
        ::shutdown(c->Fd, SHUT_WR);
        Refused(*c, status);
        Close(std::move(c));
    }

    enum class TReceived { More, Ended, Failed };

    /// Reads what the socket has.
    TReceived Receive(TConnection& c) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(c.Fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.In.append(buffer, size_t(n));
                // Enough to judge the head (and a short body) by: more is the next request's.
                if (c.In.size() > Options.Limits.MaxHead + Options.Limits.LargestBody()) return TReceived::More;
                continue;
            }
            if (n == 0) return TReceived::Ended;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? TReceived::More : TReceived::Failed;
        }
    }

    /// A connection whose bytes may hold a whole request: to a worker, refused, or left waiting
    /// (`registered`: it is in Poll already).
    void Judge(std::unique_ptr<TConnection> c, bool registered) {
        c->Head = ScanRequestHead(c->In.data(), c->In.size(), Options.Limits);
        if (c->Head.State == THeadScan::Incomplete) {
            if (!registered) {
                epoll_event event{};
                event.events = EPOLLIN | EPOLLRDHUP;
                event.data.fd = c->Fd;
                ::epoll_ctl(Poll, EPOLL_CTL_ADD, c->Fd, &event);
            }
            const int fd = c->Fd;
            Waiting[fd] = std::move(c);
            return;
        }
        // Must come before the hand-over: a descriptor left in Poll would keep waking this thread
        // for bytes that now belong to a worker.
        if (registered) ::epoll_ctl(Poll, EPOLL_CTL_DEL, c->Fd, nullptr);
        if (c->Head.State == THeadScan::Refused) {
            const int status = c->Head.Status;
            Refuse(std::move(c), status);
            return;
        }
        c->ReadyAt = TSteady::now();
        std::lock_guard<std::mutex> lock(Mutex);
        Ready.push_back(std::move(c));
        WorkWaiting.notify_one();
    }

    void WaitForHeads() {
        std::vector<epoll_event> events(256);
        TSteady::time_point lastSweep = TSteady::now();
        for (;;) {
            // The timeout lets deadlines be checked when no socket stirs. A failed wait, such as
            // one cut short by a signal, gives -1, and the loop over the events is then skipped.
            const int n = ::epoll_wait(Poll, events.data(), int(events.size()), 100);
            std::deque<std::unique_ptr<TConnection>> incoming;
            {
                std::lock_guard<std::mutex> lock(Mutex);
                if (Stopping) break;
                incoming.swap(Incoming);
            }
            for (int i = 0; i < n; ++i) {
                const int fd = events[size_t(i)].data.fd;
                if (fd == Wake) {
                    uint64_t count;
                    (void)!::read(Wake, &count, sizeof count);
                    continue;
                }
                auto it = Waiting.find(fd);
                if (it == Waiting.end()) continue;
                std::unique_ptr<TConnection> c = std::move(it->second);
                Waiting.erase(it);
                const TReceived received = Receive(*c);
                if (received == TReceived::More) {
                    Judge(std::move(c), true);
                    continue;
                }
                // The peer is gone, or has said all it will: a whole request still gets its answer.
                ::epoll_ctl(Poll, EPOLL_CTL_DEL, fd, nullptr);
                // Only a complete head goes on from here: Judge would put an incomplete one back
                // in Poll, to wait for bytes that will not come.
                if (received == TReceived::Ended &&
                    ScanRequestHead(c->In.data(), c->In.size(), Options.Limits).State == THeadScan::Complete)
                    Judge(std::move(c), false);
                else
                    Close(std::move(c));
            }
            // Judged without waiting for an event first: a kept-alive connection may already hold
            // its next request in In, and Poll would not announce bytes that were read earlier.
            for (auto& c : incoming) Judge(std::move(c), false);
            const TSteady::time_point now = TSteady::now();
            if (now - lastSweep >= std::chrono::milliseconds(100)) {
                lastSweep = now;
                Sweep(now);
            }
        }
        for (auto& [fd, c] : Waiting) Close(std::move(c));
        Waiting.clear();
    }

    /// Closes the connections whose head did not come in time: 408 to those that sent part of
    /// one, silence to the idle kept-alive ones.
    void Sweep(TSteady::time_point now) {
        for (auto it = Waiting.begin(); it != Waiting.end();) {
            // HeadBy is set once for each request and is not moved by arriving bytes, so a client
            // sending one byte at a time still runs out of time.
            if (it->second->HeadBy > now) {
                ++it;
                continue;
            }
            std::unique_ptr<TConnection> c = std::move(it->second);
            it = Waiting.erase(it);
            ::epoll_ctl(Poll, EPOLL_CTL_DEL, c->Fd, nullptr);
            if (!c->In.empty())
                Refuse(std::move(c), 408);
            else
                Close(std::move(c));
        }
    }

    /// The first ready connection whose address may take one more worker (under Mutex).
    std::unique_ptr<TConnection> TakeReady() {
        // Older connections come first, but one whose address is at its cap is passed over and
        // keeps its place. With 8 threads, the seventh connection of a capped address waits until
        // one of the six being served is done.
        for (auto it = Ready.begin(); it != Ready.end(); ++it) {
            TConnection& c = **it;
            if (c.Capped && BusyPer[c.Address] >= size_t(PerAddressWorkers)) continue;
            std::unique_ptr<TConnection> taken = std::move(*it);
            Ready.erase(it);
            ++BusyPer[taken->Address];
            return taken;
        }
        return nullptr;
    }

    void Work() {
        for (;;) {
            std::unique_ptr<TConnection> c;
            {
                std::unique_lock<std::mutex> lock(Mutex);
                // The predicate also takes the connection, so finding and claiming it are one step
                // under Mutex. Stopping is tested first, so c is then still null, which ends the
                // thread and leaves the rest of Ready to Stop.
                WorkWaiting.wait(lock, [&] { return Stopping || (c = TakeReady()) != nullptr; });
                if (!c) break;  // stopping
            }
            bool keep = Serve(*c);
            {
                std::lock_guard<std::mutex> lock(Mutex);
                auto it = BusyPer.find(c->Address);
                if (it != BusyPer.end() && --it->second == 0) BusyPer.erase(it);
                // All are woken because the single wake-up given when a passed-over connection was
                // queued may already have been spent.
                WorkWaiting.notify_all();  // another of this address's connections may go now
                keep = keep && !Stopping;
            }
            if (!keep) {
                Close(std::move(c));
                continue;
            }
            ++c->Served;
            // Bytes past InRead are the start of the next request and must stay; InRead counts
            // from the front of In, so it goes back to zero with the erase.
            c->In.erase(0, c->InRead);
            c->InRead = 0;
            c->HeadBy = TSteady::now() + Options.KeepAlive;
            {
                std::lock_guard<std::mutex> lock(Mutex);
                // Once pushed, the connection belongs to the waiting thread, so its fields are set
                // before this. If Stop began after the check of Stopping above, the connection
                // stays in Incoming until Stop closes it.
                Incoming.push_back(std::move(c));
            }
            Nudge();
        }
    }
};

TConnectionHub::TConnectionHub(THubOptions options, TServe serve, TRefused refused, TUncapped uncapped)
    : impl_(std::make_unique<TImpl>(std::move(options), std::move(serve), std::move(refused), std::move(uncapped))) {}

TConnectionHub::~TConnectionHub() { Stop(); }

void TConnectionHub::Add(int fd) {
    TImpl& m = *impl_;
    // Answers go out as soon as they are written: a kept-alive client would otherwise wait
    // for its own delayed acknowledgement before the body came.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto c = std::make_unique<TConnection>();
    c->Fd = fd;
    c->Address = PeerAddress(fd);
    c->Capped = !m.Uncapped(c->Address);
    c->Opened = TSteady::now();
    c->HeadBy = c->Opened + m.Options.HeadTimeout;
    {
        std::unique_lock<std::mutex> lock(m.Mutex);
        m.RoomLeft.wait(lock, [&] { return m.Stopping || m.OpenTotal < m.Options.MaxConnections; });
        // The socket is in neither count yet, so it is closed directly here: Close would take off
        // a place that was never added.
        if (m.Stopping) {
            ::close(fd);
            return;
        }
        // Counted even if it is about to be refused, since Close takes one off both counts. With
        // PerAddress at 32, the 33rd connection of a capped address makes open 33 and gets the
        // 503.
        size_t& open = m.OpenPer[c->Address];
        ++m.OpenTotal;
        ++open;
        if (!c->Capped || open <= m.Options.PerAddress) {
            m.Incoming.push_back(std::move(c));
            c.reset();
        }
    }
    // Still set only when it was not queued. The refusal waits until the lock is released, because
    // Refuse ends in Close, which locks Mutex.
    if (c) {
        m.Refuse(std::move(c), 503);
        return;
    }
    m.Nudge();
}

// A second caller waits on StopMutex until the first is done and then returns, so the destructor
// may follow an explicit Stop. The Serve callback must not call this: it runs on a worker that is
// joined here.
void TConnectionHub::Stop() {
    TImpl& m = *impl_;
    std::lock_guard<std::mutex> once(m.StopMutex);
    if (m.Stopped) return;
    m.Stopped = true;
    {
        // Set under Mutex so that no thread can test its condition, miss the change and then sleep
        // through the notification.
        std::lock_guard<std::mutex> lock(m.Mutex);
        m.Stopping = true;
    }
    m.RoomLeft.notify_all();
    m.WorkWaiting.notify_all();
    m.Nudge();
    if (m.Waiter.joinable()) m.Waiter.join();
    for (std::thread& t : m.Workers)
        if (t.joinable()) t.join();
    m.Workers.clear();
    // With the threads joined, no worker can add to Incoming any more. The queues are emptied into
    // a local one first, because Close locks Mutex for itself.
    std::deque<std::unique_ptr<TConnection>> left;
    {
        std::lock_guard<std::mutex> lock(m.Mutex);
        left.swap(m.Ready);
        for (auto& c : m.Incoming) left.push_back(std::move(c));
        m.Incoming.clear();
    }
    for (auto& c : left) m.Close(std::move(c));
    if (m.Wake >= 0) ::close(m.Wake);
    if (m.Poll >= 0) ::close(m.Poll);
    m.Wake = m.Poll = -1;
}

}  // namespace scores
