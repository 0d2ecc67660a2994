#include "engine/system/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace wh {
namespace {

std::optional<std::filesystem::path> EnvPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

// HOME can be missing under some service managers; the password database still knows.
std::filesystem::path HomeDir() {
  if (auto home = EnvPath("HOME")) return *home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : cwd;
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override) {
  if (override && !override->empty()) return *override;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "wordheap";
  return HomeDir() / ".local" / "share" / "wordheap";
}

bool EnsurePrivateDir(const std::filesystem::path& dir, std::string* error) {
  if (dir.empty()) {
    SetError(error, "the data folder path is empty");
    return false;
  }
  std::error_code ec;
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_directory(status)) {
      SetError(error, "the data folder " + dir.string() + " exists but is not a folder");
      return false;
    }
    // An existing folder may be one the player pointed --data-dir at (their home, a shared
    // folder): a mode that only lets others read is theirs to choose, and the save files are
    // owner-only on their own. A folder others can write is different: they could swap the
    // save for a link or a file of their own, so the player's folder is closed, and someone
    // else's (a sticky /tmp) is at least named in the log.
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 0022) != 0) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
      const bool mine = st.st_uid == ::geteuid();
      const bool closed = mine && ::chmod(dir.c_str(), 0700) == 0;
      const int err = errno;
      if (closed) {
        Log("The data folder " + dir.string() + " was open to other users for writing (mode " + mode +
            "); it is now 0700, the player's alone");
      } else {
        Log("The data folder " + dir.string() + " can be written by other users (mode " + mode +
            ") and cannot be closed to them: " +
            (mine ? std::string(std::strerror(err)) : "it belongs to uid " + std::to_string(st.st_uid)) +
            "; its files are still opened only when they are the player's own");
      }
    }
    return true;
  }

  if (dir.has_parent_path() && dir.parent_path() != dir) {
    std::filesystem::create_directories(dir.parent_path(), ec);
    if (ec) {
      SetError(error,
               "cannot create the folders above the data folder " + dir.string() + ": " + ec.message());
      return false;
    }
  }
  // mkdir with 0700 so the folder is never open to others, not even for a moment; the chmod
  // after it makes the mode exact whatever the umask took away.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, "cannot create the data folder " + dir.string() + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetError(error, "the data folder " + dir.string() + " is not a folder after creating it");
    return false;
  }
  if (::chmod(dir.c_str(), 0700) != 0) {
    SetError(error, "cannot make the data folder " + dir.string() + " private: " + std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> MakeFallbackDir(std::string* error) {
  std::error_code ec;
  const auto tmp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    SetError(error, "no temporary folder: " + ec.message());
    return std::nullopt;
  }
  std::string name = (tmp / "wordheap-fallback-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    SetError(error, "cannot make a private folder in " + tmp.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return std::filesystem::path(name);
}

}  // namespace wh
