// The bytes of a file, and of every file under a directory, for tests that compare what a
// step left behind.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace lhx::testing {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under `root` but the exchange files (.xml), by relative path, with its bytes.
inline std::map<std::string, std::string> DirectoryContents(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() != ".xml")
      files[std::filesystem::relative(entry.path(), root).string()] = FileBytes(entry.path());
  }
  return files;
}

}  // namespace lhx::testing
