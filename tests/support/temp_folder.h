// A fresh folder under the system's temporary folder, made the working folder for the
// test's life and removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.h"

class TempFolder {
public:
    TempFolder() {
        path_ = MakeTempFolder("bmtest");
        char cwd[4096];
        old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
        if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
    }
    ~TempFolder() {
        if (chdir(old_.c_str()) != 0) return;
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    /// Writes a file (folders made as needed), relative to the folder.
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_, old_;
};
