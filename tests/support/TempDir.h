// A temporary folder for one test, removed afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// Creates a uniquely named folder and deletes it with its contents on destruction; copying is
// disabled so that two objects never remove the same folder.
class TempDir {
 public:
  TempDir() {
    std::string tpl = (std::filesystem::temp_directory_path() / "wh-test-XXXXXX").string();
    // mkdtemp replaces the X's in `tpl` itself, so it needs a writable buffer.
    char* made = ::mkdtemp(tpl.data());
    path_ = made ? made : tpl;
  }
  ~TempDir() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
