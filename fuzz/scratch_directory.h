// The scratch directory of a fuzz target: made once per process, reused by every input and
// removed when the process ends normally. It lies in memory (/dev/shm) where the system has
// such a file system, so that writing and reading its files costs no disk work; otherwise in
// the temporary directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace lhx::fuzz {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    path_ = base / ("lhx-fuzz-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lhx::fuzz
