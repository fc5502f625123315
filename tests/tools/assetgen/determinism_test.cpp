// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The generator is deterministic: two runs into fresh folders give byte-identical files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(Determinism, TwoRunsGiveIdenticalFiles) {
    const fs::path root = MakeTempFolder("bm-assets-");
    const fs::path a = root / "a", b = root / "b";
    // Both runs at once (the machine has two cores); the shell fails when either does.
    const std::string run = std::string("\"") + BM_ASSETGEN + "\" ";
    const std::string both =
        "(" + run + a.string() + " >/dev/null & p=$!; " + run + b.string() + " >/dev/null; r=$?; wait $p && exit $r)";
    ASSERT_EQ(std::system(("sh -c '" + both + "'").c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        const fs::path other = b / fs::relative(entry.path(), a);
        SCOPED_TRACE(other.string());
        ASSERT_TRUE(fs::exists(other));
        EXPECT_TRUE(Read(entry.path()) == Read(other));
        ++files;
    }
    EXPECT_GT(files, 100);
    fs::remove_all(root);
}

}  // namespace
