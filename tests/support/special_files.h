// The things that are no regular files, as a player's folder or a data folder may hold them in
// place of a file, for the tests of the readers that must not take them.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

enum class Special { Fifo, LinkToNothing, LinkLoop, Device, Folder };

/// Makes `kind` under the name `path`.
inline void MakeSpecial(Special kind, const std::string& path) {
    namespace fs = std::filesystem;
    switch (kind) {
        case Special::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case Special::LinkToNothing: fs::create_symlink("gone.dat", path); break;
        case Special::LinkLoop: fs::create_symlink(fs::path(path).filename(), path); break;
        case Special::Device: fs::create_symlink("/dev/zero", path); break;
        case Special::Folder: fs::create_directory(path); break;
    }
}
