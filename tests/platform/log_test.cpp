// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/log.h"
#include "temp_folder.h"

namespace {

// Checks that a warning repeated with the same formatted text is counted and written once, while
// info lines are written each time. SetLogFile redirects output and ResetWarnings clears the
// count, independently: the count goes on from 2 to 3 after the file is closed. The temporary
// folder is made first, because the relative log path has to land inside it.
TEST(Log, EachWarningOnceAndToTheFile) {
    TempFolder tmp;
    platform::SetLogFile("run.log");
    platform::ResetWarnings();
    platform::LogWarning("cannot load mesh %s", "data/a.x");
    platform::LogWarning("cannot load mesh %s", "data/a.x");
    platform::LogWarning("cannot load mesh %s", "data/b.x");
    platform::LogInfo("started");
    platform::LogInfo("started");
    EXPECT_EQ(platform::WarningCount(), 2);
    EXPECT_EQ(platform::LastWarning(), "cannot load mesh data/b.x");
    platform::SetLogFile("");  // closes the file
    EXPECT_EQ(tmp.Read("run.log"),
              "warning: cannot load mesh data/a.x\nwarning: cannot load mesh data/b.x\n"
              "started\nstarted\n");

    platform::LogWarning("not written anywhere but stderr");
    EXPECT_EQ(platform::WarningCount(), 3);
    platform::ResetWarnings();
    EXPECT_EQ(platform::WarningCount(), 0);
    EXPECT_EQ(platform::LastWarning(), "");
}

TEST(Log, AnUnwritableLogFileDoesNotStopLogging) {
    TempFolder tmp;
    // A FIFO used to hold the first line (and the start-up) for ever, waiting for a reader.
    ASSERT_EQ(mkfifo("fifo.log", 0644), 0);
    for (const char* path : {"no/such/folder/run.log", "fifo.log"}) {
        platform::SetLogFile(path);
        // Both rounds log the same text, so without this reset the second would be dropped as a
        // repeat and prove nothing.
        platform::ResetWarnings();
        platform::LogWarning("still counted");
        EXPECT_EQ(platform::WarningCount(), 1) << path;
    }
    platform::SetLogFile("");
}

}  // namespace
