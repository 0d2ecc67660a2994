// One game per data folder: an exclusive flock on a lock file in the folder, held for the life of
// the process. The kernel drops it when the process ends in any way (SIGKILL included), so a lock
// is never left stale.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace wh {

class FolderLock {
 public:
  enum class Result { kHeld, kInUse, kFailed };

  // Tries to take the lock of `dir` without waiting. kInUse means another process holds it;
  // kFailed (the lock file cannot be made, a read-only folder) leaves `why` set and no lock.
  static Result Acquire(const std::filesystem::path& dir, std::unique_ptr<FolderLock>* lock,
                        std::string* why);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr const char* kFileName = "wordheap.lock";

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace wh
