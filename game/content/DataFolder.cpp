/*
 * Finds the data folder by probing for levels.json around the executable, the installed layout
 * before the build tree. The source-tree folder is the last resort and is returned unprobed.
 */
#include "game/content/DataFolder.h"

namespace {
// Every data folder holds the level records; the other files are optional or checked later.
bool HoldsData(const std::filesystem::path& dir) {
  // With an error code the check doesn't throw; an unreadable folder counts as holding no data.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "levels.json", ec);
}
}  // namespace

std::filesystem::path GameDataDirFor(const std::filesystem::path& exe,
                                     const std::filesystem::path& sourceData) {
  if (!exe.empty()) {
    const auto bin = exe.parent_path();
    if (const auto installed = bin.parent_path() / "share" / "wordheap"; HoldsData(installed))
      return installed.lexically_normal();
    // For /w/build/wordheap this tries /w/build/data, then /w/data, and stops before the root.
    for (auto dir = bin; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (HoldsData(dir / "data")) return dir / "data";
  }
  return sourceData;
}

std::filesystem::path GameDataDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return GameDataDirFor(ec ? std::filesystem::path() : exe, std::filesystem::path(WH_SOURCE_DIR) / "data");
}
