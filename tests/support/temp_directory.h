// A fresh directory under the system's temporary directory, removed with its content when
// the object goes. path() is a program path (Windows-1250).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace lhx::testing {

class TempDirectory {
 public:
  // Under the system's temporary directory, or under `under`.
  explicit TempDirectory(
      const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
    std::string pattern = (under / "lhx-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace lhx::testing
