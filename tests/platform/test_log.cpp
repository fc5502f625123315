// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/log.h"
#include "temp_folder.h"

namespace {

// Checks that warnings are dropped as repeats by their formatted text, not by their format string:
// a.x twice and b.x once count as 2. Info lines are not filtered. Closing the log file leaves the
// count and the last warning in place until ResetWarnings clears both.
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
    platform::SetLogFile("no/such/folder/run.log");
    // Reset after SetLogFile, so that the count of 1 covers the line below alone, whatever opening
    // the bad path reported.
    platform::ResetWarnings();
    platform::LogWarning("still counted");
    EXPECT_EQ(platform::WarningCount(), 1);
    platform::SetLogFile("");
}

}  // namespace
