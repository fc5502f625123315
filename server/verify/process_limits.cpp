// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "process_limits.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace verify {
namespace {

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
#error "the verifier's seccomp filter knows x86-64 and AArch64"
#endif

/// Async-signal-safe: the one line, then the end.
void OnCpuLimit(int) {
    static const char kLine[] = "refused timeout the processor time limit ran out\n";
    const ssize_t written = write(STDOUT_FILENO, kLine, sizeof kLine - 1);
    (void)written;
    _exit(1);
}

bool SetLimit(int resource, rlim_t soft, rlim_t hard, const char* name, std::string* why) {
    const rlimit limit{soft, hard};
    if (setrlimit(resource, &limit) == 0) return true;
    *why = std::string("setrlimit ") + name + ": " + std::strerror(errno);
    return false;
}

constexpr sock_filter Statement(uint16_t code, uint32_t k) { return sock_filter{code, 0, 0, k}; }
constexpr sock_filter Jump(uint16_t code, uint32_t k, uint8_t yes, uint8_t no) { return sock_filter{code, yes, no, k}; }

/// socket() and connect() fail with EPERM; a call through another architecture's table (the
/// 32-bit one on x86-64, where socketcall() would slip past) ends the process.
bool DenyNetwork(std::string* why) {
    constexpr uint32_t kDeny = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    const sock_filter program[] = {
        Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        Jump(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        Statement(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#if defined(__x86_64__)
        // The x32 numbers, which carry the same calls.
        Jump(BPF_JMP | BPF_JGE | BPF_K, __X32_SYSCALL_BIT, 3, 0),
#else
        Jump(BPF_JMP | BPF_JA, 0, 0, 0),
#endif
        Jump(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 2, 0),
        Jump(BPF_JMP | BPF_JEQ | BPF_K, __NR_connect, 1, 0),
        Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        Statement(BPF_RET | BPF_K, kDeny),
    };
    sock_fprog filter{uint16_t(sizeof program / sizeof program[0]), const_cast<sock_filter*>(program)};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        *why = std::string("no_new_privs: ") + std::strerror(errno);
        return false;
    }
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
        *why = std::string("seccomp: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool ApplyProcessLimits(const ProcessLimits& limits, std::string* why) {
    if (!SetLimit(RLIMIT_CORE, 0, 0, "RLIMIT_CORE", why)) return false;
    if (!SetLimit(RLIMIT_NOFILE, kMaxOpenFiles, kMaxOpenFiles, "RLIMIT_NOFILE", why)) return false;
    // The address sanitizer reserves terabytes of address space for its shadow memory and
    // cannot run under an address-space cap: the sanitized builds (the deep check) go without.
    if (!kAddressSanitizer && !SetLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes, "RLIMIT_AS", why))
        return false;
    if (limits.cpuSeconds > 0) {
        // The frame loop stops itself at cpuSeconds with its own line; these are the backstop.
        const rlim_t soft = rlim_t(std::ceil(limits.cpuSeconds)) + 1;
        struct sigaction action {};
        action.sa_handler = &OnCpuLimit;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGXCPU, &action, nullptr) != 0) {
            *why = std::string("sigaction: ") + std::strerror(errno);
            return false;
        }
        if (!SetLimit(RLIMIT_CPU, soft, soft + 1, "RLIMIT_CPU", why)) return false;
    }
    return DenyNetwork(why);
}

}  // namespace verify
