// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "level_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "level_text.h"

namespace levels {

namespace fs = std::filesystem;

// Turns command arguments into a list of files, parses those files into one level set, and reads
// and writes whole files as bytes. The order of the arguments is kept and only the files within a
// folder are sorted, which fixes the order of the levels in the set. The sort compares paths as
// text, so "10.lvl" comes before "2.lvl". Problems with paths and sources are gathered in `errors`
// while the work goes on with the next one.
std::vector<std::string> ExpandSourcePaths(const std::vector<std::string>& args, std::vector<std::string>& errors,
                                           const std::string& extension) {
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<std::string> found;
            for (const auto& entry : fs::directory_iterator(arg, ec))
                if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
                    found.push_back(entry.path().string());
            std::sort(found.begin(), found.end());
            if (found.empty())
                errors.push_back(arg + (extension.empty() ? ": no files" : ": no " + extension + " files"));
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(arg, ec)) {
            files.push_back(arg);
        } else {
            errors.push_back(arg + ": no such file or folder");
        }
    }
    return files;
}

bool LoadLevelSources(const std::vector<std::string>& files, LevelSet& set, std::vector<std::string>& errors) {
    bool ok = true;
    for (const std::string& file : files) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(file, bytes)) {
            errors.push_back(file + ": cannot read");
            ok = false;
            continue;
        }
        // The parse stands left of && so that it runs even after an earlier file has failed; one
        // pass then reports the errors of the later files too. Levels are appended to `set`, also
        // from a file with errors.
        ok = ParseLevelText(std::string(bytes.begin(), bytes.end()), file, set, errors) && ok;
    }
    return ok;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out errors of data still in the stream's buffer, such as a full disk,
    // before success is reported.
    return static_cast<bool>(out.flush());
}

}  // namespace levels
