/*
 * Looks both folders up afresh on each call, keeping file-system failures in error codes.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace qb {

std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::filesystem::current_path(ec);
    return self.parent_path();
}

std::filesystem::path shippedDataFolder() {
    // An empty value counts as unset; a named folder is returned without checking that it exists.
    if (const char* named = std::getenv("QB_DATA_DIR"); named && *named) return named;
    const std::filesystem::path program = programFolder();
    const std::filesystem::path beside = program / "data";
    // A program in /opt/q/bin gives /opt/q/share/quorbel/data here.
    const std::filesystem::path installed = program.parent_path() / "share" / "quorbel" / "data";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside;
}

}  // namespace qb
