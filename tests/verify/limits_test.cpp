// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The verifier's limits hold in the process that set them: no socket of any family and no
// connect, an allocation past the address-space cap fails, no core file, the processor limit
// still ends in the timeout line. Each case runs in a
// child of its own (the limits cannot be taken back).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "process_limits.h"

namespace {

/// The exit status of `check` run in a child after ApplyProcessLimits(limits); 100 when the
/// limits could not be applied.
int InLimitedChild(const verify::ProcessLimits& limits, const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        std::string why;
        _exit(verify::ApplyProcessLimits(limits, &why) ? check() : 100);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST(VerifierLimits, NoSocketOfAnyFamilyOpens) {
    for (const int family : {AF_INET, AF_INET6, AF_UNIX, AF_NETLINK}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(
            InLimitedChild({}, [family] { return socket(family, SOCK_STREAM, 0) == -1 && errno == EPERM ? 0 : 1; }), 0);
    }
    // Without the limits the same call works: the filter, not the machine, refuses it.
    const int open = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_GE(open, 0);
    if (open >= 0) close(open);
    // A socket made before the limits cannot connect either.
    EXPECT_EQ(InLimitedChild({},
                             [] {
                                 const sockaddr_in nowhere{};
                                 return connect(0, reinterpret_cast<const sockaddr*>(&nowhere), sizeof nowhere) == -1 &&
                                                errno == EPERM
                                            ? 0
                                            : 1;
                             }),
              0);
}

TEST(VerifierLimits, MemoryPastTheCapIsRefusedAndNoCoreIsWritten) {
    if (verify::kAddressSanitizer)
        GTEST_SKIP() << "built with the address sanitizer, which runs without the memory cap";
    verify::ProcessLimits limits;
    limits.memoryBytes = uint64_t(96) << 20;
    EXPECT_EQ(InLimitedChild(limits,
                             [] {
                                 void* big = std::malloc(size_t(128) << 20);
                                 void* small = std::malloc(size_t(16) << 20);
                                 rlimit core{};
                                 getrlimit(RLIMIT_CORE, &core);
                                 return big == nullptr && small != nullptr && core.rlim_max == 0 ? 0 : 1;
                             }),
              0);
}

TEST(VerifierLimits, PastTheProcessorLimitTheTimeoutLineIsStillPrinted) {
    // Where the frame loop cannot look at the clock (a start-up or a frame that never ends),
    // SIGXCPU at the soft limit (a second past cpuSeconds) prints the line.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    verify::ProcessLimits limits;
    limits.cpuSeconds = 0.1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        std::string why;
        if (!verify::ApplyProcessLimits(limits, &why)) _exit(100);
        volatile uint64_t spin = 0;
        for (;;) spin = uint64_t(spin) + 1;
    }
    close(out[1]);
    char line[128] = {};
    size_t got = 0;
    for (ssize_t n; got < sizeof line - 1 && (n = read(out[0], line + got, sizeof line - 1 - got)) > 0;)
        got += size_t(n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_STREQ(line, "refused timeout the processor time limit ran out\n");
}

}  // namespace
