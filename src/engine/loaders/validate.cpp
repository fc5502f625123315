// First-pass checks: the file exists and is not empty. The loaders refine these.
#include "engine/loaders/validate.h"

#include <sys/stat.h>

namespace engine {
namespace {
bool NonEmptyFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}
}  // namespace

bool ValidateMeshFile(const std::string& path, int* parts) {
    if (parts) *parts = 1;
    return NonEmptyFile(path);
}
bool ValidateSkinMeshFile(const std::string& path) { return NonEmptyFile(path); }
bool ValidateImageFile(const std::string& path) { return NonEmptyFile(path); }
bool ValidateImageMemory(const void* data, size_t size) { return data != nullptr && size > 8; }
bool ValidateFontFile(const std::string& path) { return NonEmptyFile(path); }
bool ValidateSoundFile(const std::string& path) { return NonEmptyFile(path); }

}  // namespace engine
