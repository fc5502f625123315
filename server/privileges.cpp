// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "privileges.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace scores {

// Makes the process give up root for an ordinary account. A process whose real and effective user
// ids are both other than root has nothing to give up and passes straight through.
bool GiveUpRoot(const std::string& user, std::string* message) {
    if (::geteuid() != 0 && ::getuid() != 0) return true;
    if (user.empty()) {
        *message = "refusing to run as root; start it as an ordinary user, or give --user NAME to run as NAME";
        return false;
    }
    const passwd* entry = ::getpwnam(user.c_str());
    if (entry == nullptr) {
        *message = "no user " + user;
        return false;
    }
    if (entry->pw_uid == 0) {
        *message = "--user " + user + " is root";
        return false;
    }
    const uid_t uid = entry->pw_uid;
    const gid_t gid = entry->pw_gid;
    // The order matters: once setuid has given up root, the process may no longer clear its
    // supplementary groups or change its group, so the user id goes last.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        *message = "cannot become " + user;
        return false;
    }
    // The switch must be for good.
    if (::setuid(0) == 0 || ::geteuid() != uid || ::getegid() != gid) {
        *message = "running as " + user + " could be undone; stopping";
        return false;
    }
    return true;
}

}  // namespace scores
