// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace scores {
namespace {

using TClock = std::chrono::steady_clock;

// Marks the descriptor as closed with -1, so a second call does nothing and cannot close a number
// that was reused meanwhile. The loop in Exchange reads the same mark to see which ends are still
// open.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

/// Feeds `input` to `in` and reads `out` (keeping `cap` bytes) until the child closes it, or
/// `deadline` passes or `stop` is set (false then).
bool Exchange(int& in, int& out, const std::string& input, size_t cap, TClock::time_point deadline,
              const std::atomic<bool>* stop, std::string* output) {
    size_t written = 0;
    // With nothing to send, the child has to see the end of its input at once, or it could wait
    // for it until the deadline.
    if (input.empty()) CloseFd(in);
    while (out >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0 || (stop != nullptr && stop->load())) return false;
        // The input end stands second so that it can be left out by passing a count of 1 once it
        // is closed.
        pollfd fds[2] = {{out, POLLIN, 0}, {in, POLLOUT, 0}};
        // Short waits, so that a stopping server need not wait for the run.
        const int rc = ::poll(fds, in >= 0 ? 2 : 1, int(std::min<int64_t>(left, 200)));
        if (rc < 0 && errno != EINTR) return false;
        // A timeout or an interrupting signal only leads back to the top, where the deadline and
        // the stop flag are checked again.
        if (rc <= 0) continue;
        if (in >= 0 && fds[1].revents != 0) {
            // The descriptor is non-blocking, so a large input goes in pieces between reads. If a
            // write takes 65536 of 100000 bytes, the next starts at that offset with 34464 left. A
            // blocking write could hang for good, with the child stuck in turn on output nobody
            // reads.
            const ssize_t n = ::write(in, input.data() + written, input.size() - written);
            if (n > 0) written += size_t(n);
            // A verifier that stops reading (it refused the replay) just gets no more.
            if (n < 0 && errno != EAGAIN && errno != EINTR) CloseFd(in);
            if (written == input.size()) CloseFd(in);
        }
        // A hang-up counts as well as data: the read then returns 0, which is how the end of the
        // output is noticed.
        if (fds[0].revents != 0) {
            char buffer[4096];
            const ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) {
                CloseFd(out);
                break;
            }
            // With a cap of 4096 and 4000 bytes kept, a read of 500 adds 96. Later reads add
            // nothing but still empty the pipe, so a talkative child is not blocked. The inner min
            // keeps the unsigned subtraction from wrapping.
            output->append(buffer, std::min(size_t(n), cap - std::min(cap, output->size())));
        }
    }
    CloseFd(in);
    return true;
}

/// Waits for the child until `deadline` (at once when the exchange timed out), then kills it;
/// the run's status filled in.
void Reap(pid_t pid, TClock::time_point deadline, bool exchanged, TVerifierRun* run) {
    // A non-empty Failure also steers the loop below: it means the child was killed, and waitpid
    // may then block.
    if (!exchanged) {
        ::kill(pid, SIGKILL);
        run->Failure = "timed out";
    }
    int status = 0;
    for (;;) {
        // Polls while the child may still be running, and waits properly once it has been killed,
        // so that no zombie is left behind.
        const pid_t done = ::waitpid(pid, &status, run->Failure.empty() ? WNOHANG : 0);
        if (done == pid) break;
        // The child cannot be waited for. Finished stays false and Failure empty, which JudgeRun
        // reports as "no answer".
        if (done < 0 && errno != EINTR) return;
        if (done != 0) continue;
        if (TClock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            run->Failure = "timed out";
        } else {
            ::usleep(5000);
        }
    }
    // After a kill the status is ignored, even if the child ended by itself just before.
    if (!run->Failure.empty()) return;
    if (WIFEXITED(status)) {
        run->Finished = true;
        run->ExitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run->Failure = "killed by signal " + std::to_string(WTERMSIG(status));
    }
}

/// The `name=value` words of a `played` line.
std::map<std::string, std::string> Fields(const std::string& line) {
    // "played score=120 level=3" gives score 120 and level 3. Words without an equals sign are
    // skipped, and of a repeated name the last value counts.
    std::map<std::string, std::string> fields;
    std::istringstream words(line);
    std::string word;
    words >> word;  // "played"
    while (words >> word) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return fields;
}

// Reads a field as a whole number without a sign. At most 12 digits are let through, so std::stoll
// can neither overflow nor throw; on false `value` is unchanged.
bool Whole(const std::map<std::string, std::string>& fields, const char* name, int64_t* value) {
    const auto it = fields.find(name);
    if (it == fields.end() || it->second.empty() || it->second.size() > 12 ||
        it->second.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stoll(it->second);
    return true;
}

}  // namespace

// Runs the verifier once: pipes, spawn, exchange, reaping, then the first line of output. Failures
// to set up or finish a run are reported in the result's Failure. Exchange and Reap share one
// deadline, so a child that closes its output but does not exit is still bounded by it.
TVerifierRun RunVerifier(const TVerifierOptions& options, const std::string& input, const char* extraArgument) {
    TVerifierRun run;
    int in[2], out[2];
    // Close-on-exec keeps these ends out of children that other threads start meanwhile; a stray
    // copy of a write end would hold back the end of file. The copies made for descriptors 0 and 1
    // lose the flag and survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        run.Failure = "no pipe";
        return run;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        run.Failure = "no pipe";
        return run;
    }
    // The server's threads block its stop signals, and it ignores SIGPIPE: the verifier starts
    // with neither, as from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {options.Program};
    if (extraArgument != nullptr) {
        args.emplace_back(extraArgument);
    } else {
        args.insert(args.end(), {"--data", options.DataFolder});
    }
    std::vector<char*> argv;
    // The pointers refer into the strings of `args`, so nothing may be added to it after this.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* noEnvironment[] = {nullptr};
    pid_t pid = -1;
    // posix_spawn takes the program as a path and does not search PATH. The empty environment
    // keeps the server's variables from the child.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), noEnvironment);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        run.Failure = std::string("cannot start the verifier: ") + std::strerror(spawned);
        return run;
    }
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    const auto deadline = TClock::now() + std::chrono::milliseconds(int64_t(options.WallSeconds * 1000));
    std::string output;
    // A verifier that refuses without reading all of its input closes the pipe under the write:
    // SIGPIPE is held on this thread and taken back after, whatever the process does with it.
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const bool exchanged = Exchange(in[1], out[0], input, options.MaxOutput, deadline, options.Stop, &output);
    const timespec now{0, 0};
    // Takes back the SIGPIPE a failed write left pending, before the old mask returns; afterwards
    // it would be delivered. The zero timeout makes the call return at once when none is there.
    while (::sigtimedwait(&pipeSignal, nullptr, &now) > 0) {}
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // Does nothing after a complete exchange; after a timeout or a stop both ends are still open.
    CloseFd(in[1]);
    CloseFd(out[0]);
    Reap(pid, deadline, exchanged, &run);
    // Reap calls each broken-off exchange a timeout, so a stop is told apart here. A run that
    // finished keeps its result even if the stop came right after.
    if (options.Stop != nullptr && options.Stop->load() && !run.Finished) {
        run.Stopped = true;
        run.Failure = "stopped";
    }
    // Without a newline, find gives npos and the whole output is the line.
    run.Line = output.substr(0, output.find('\n'));
    if (!run.Line.empty() && run.Line.back() == '\r') run.Line.pop_back();
    return run;
}

// Checks in order: did the run end by itself, did it refuse, did it answer in full, does the
// answer match the claim. Returns that set just a Reason leave State at the default of TVerdict.
TVerdict JudgeRun(const TVerifierRun& run, int32_t difficulty, int32_t score, int32_t level) {
    TVerdict verdict;
    if (!run.Finished) {
        verdict.Reason = "verifier failed: " + (run.Failure.empty() ? std::string("no answer") : run.Failure);
        return verdict;
    }
    // A refusal needs both the word and exit status 1; with another status the line ends up as "no
    // verdict" below. The 8 is the length of "refused ", so "refused version 7" leaves "version 7"
    // and the code "version".
    if (run.Line.rfind("refused ", 0) == 0 && run.ExitStatus == 1) {
        const std::string rest = run.Line.substr(8);
        const std::string code = rest.substr(0, rest.find(' '));
        if (code == "version") {
            verdict.State = TVerifyState::Unverifiable;
            verdict.Reason = "not verifiable (version)";
            verdict.OtherVersion = true;
            return verdict;
        }
        verdict.Reason = "refused: " + rest.substr(0, 120);
        return verdict;
    }
    const auto fields = Fields(run.Line);
    int64_t d = 0, s = 0, l = 0;
    if (run.Line.empty()) {
        verdict.Reason = "verifier failed: exit status " + std::to_string(run.ExitStatus) + " without an answer";
        return verdict;
    }
    // Exit status 0 and all three numbers are required, so a line that looks complete does not
    // count when the process then failed.
    if (run.Line.rfind("played ", 0) != 0 || run.ExitStatus != 0 || !Whole(fields, "difficulty", &d) ||
        !Whole(fields, "score", &s) || !Whole(fields, "level", &l)) {
        verdict.Reason = "verifier failed: no verdict (" + run.Line.substr(0, 60) + ")";
        return verdict;
    }
    // The first difference is the one reported. If 5000 points at level 3 were claimed and 4800 at
    // level 2 played, the reason names the score alone.
    if (d != difficulty)
        verdict.Reason = "difficulty " + std::to_string(difficulty) + " claimed, " + std::to_string(d) + " played";
    else if (s != score)
        verdict.Reason = "score " + std::to_string(score) + " claimed, " + std::to_string(s) + " played";
    else if (l != level)
        verdict.Reason = "level " + std::to_string(level) + " claimed, " + std::to_string(l) + " played";
    else
        verdict.State = TVerifyState::Verified;
    return verdict;
}

// Asks the program for its version with a 10-second limit of its own; the copied options keep the
// stop flag. An empty string means no usable answer.
std::string VerifierVersion(const TVerifierOptions& options) {
    TVerifierOptions quick = options;
    quick.WallSeconds = 10;
    const TVerifierRun run = RunVerifier(quick, "", "--version");
    if (!run.Finished || run.ExitStatus != 0 || run.Line.empty() || run.Line.size() > 64) return "";
    // The SQLite store frames versions in angle brackets inside one text column, so a version
    // containing one would confuse its search.
    for (const char c : run.Line)
        if (c < 0x20 || c > 0x7E || c == '<' || c == '>') return "";
    return run.Line;
}

// Takes what follows the last "this verifier plays " up to the end of the line. "refused version
// 7, this verifier plays 9" gives "9"; with a full stop after the 9 the result is empty, since
// only digits are accepted.
std::string RefusingVersion(const std::string& line) {
    static const std::string kSays = "this verifier plays ";
    const size_t at = line.rfind(kSays);
    if (line.rfind("refused version ", 0) != 0 || at == std::string::npos) return "";
    const std::string version = line.substr(at + kSays.size());
    if (version.empty() || version.size() > 12 || version.find_first_not_of("0123456789") != std::string::npos)
        return "";
    return version;
}

}  // namespace scores
