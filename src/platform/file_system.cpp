/*
 * Turns the program's Windows-1250 paths, where backslashes are allowed, into std::filesystem
 * paths through UTF-8 and back. File queries use error codes rather than exceptions, so a failure
 * gives an empty string, false, -1 or 0. Directory listings filter names with a Windows-style mask
 * compared through UpperWin1250 and sort them without regard to case. The data directory is either
 * the one set explicitly or derived from the running program's place.
 */
#include "platform/file_system.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/letter_case.h"
#include "platform/text_encoding.h"

namespace fs = std::filesystem;

namespace lhx::platform {
namespace {

std::string UpperName(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = UpperWin1250(c);
  return out;
}

// '*' matches any run of characters, '?' exactly one. Iterative with one backtrack point,
// so a mask full of stars stays linear in practice.
bool Match(std::string_view name, std::string_view mask) {
  // For "PP.FST" against "*.fst": the star is recorded, '.' fails against 'P' twice and each
  // failure restarts one character later, until "." meets "."; the rest then matches letter by
  // letter without regard to case.
  size_t n = 0, m = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || UpperWin1250(mask[m]) == UpperWin1250(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Stars left at the end of the mask match an empty rest, so "A*" matches "A".
  return m == mask.size();
}

}  // namespace

std::string NativePath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

fs::path ToFsPath(const std::string& path) {
  return PathFromUtf8(Utf8FromWin1250(path));
}

std::string FromFsPath(const fs::path& path) {
  return Win1250FromUtf8(Utf8FromPath(path));
}

fs::path PathFromUtf8(const std::string& utf8) {
  return fs::path(NativePath(utf8));
}

std::string Utf8FromPath(const fs::path& path) {
  return path.string();
}

std::string ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : FromFsPath(exe);
}

std::string ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : FromFsPath(exe.parent_path());
}

std::string DataDirectoryFor(const std::string& program_directory) {
  if (program_directory.empty()) return program_directory;
  std::error_code ec;
  // LHX_DATA_FROM_PROGRAM comes from the build, and lexically_normal folds the "bin/.." step away.
  // The program directory is answered when that installed directory is missing.
  const fs::path installed =
      (ToFsPath(program_directory) / LHX_DATA_FROM_PROGRAM).lexically_normal();
  return fs::is_directory(installed, ec) ? FromFsPath(installed) : program_directory;
}

namespace {
std::string& DataDirectorySet() {
  static std::string directory;
  return directory;
}
}  // namespace

std::string DataDirectory() {
  const std::string& set = DataDirectorySet();
  // An empty set value means "not set", so SetDataDirectory("") restores the derived directory.
  return set.empty() ? DataDirectoryFor(ExecutableDirectory()) : set;
}

void SetDataDirectory(const std::string& directory) {
  DataDirectorySet() = directory;
}

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  return ec ? std::string() : FromFsPath(current);
}

bool SetCurrentDirectory(const std::string& directory) {
  std::error_code ec;
  fs::current_path(ToFsPath(directory), ec);
  return !ec;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  auto status = fs::status(ToFsPath(path), ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(ToFsPath(path), ec);
}

bool CreateDirectories(const std::string& directory) {
  std::error_code ec;
  fs::path p = ToFsPath(directory);
  fs::create_directories(p, ec);
  // Checks the result rather than the creation, so a directory that already exists answers true.
  return fs::is_directory(p, ec);
}

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  fs::path p = ToFsPath(path);
  // Directories are refused here because fs::remove would delete an empty one.
  if (fs::is_directory(p, ec)) return false;
  return fs::remove(p, ec) && !ec;
}

std::int64_t FileSize(const std::string& path) {
  std::error_code ec;
  fs::path p = ToFsPath(path);
  if (!fs::is_regular_file(p, ec)) return -1;
  auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

std::uintmax_t FreeSpace(const std::string& directory) {
  std::error_code ec;
  auto info = fs::space(ToFsPath(directory.empty() ? "." : directory), ec);
  return ec ? 0 : info.available;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // A shortcut for "*.*", which Match would otherwise reject for names without a dot.
  if (mask.empty() || mask == "*.*") return true;
  return Match(name, mask);
}

std::vector<std::string> ListDirectory(const std::string& directory, const std::string& mask,
                                       ListWhat what) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(ToFsPath(directory.empty() ? "." : directory), ec);
  // An error opening the directory or advancing stops the loop, so the list holds what was read up
  // to that point. fs::directory_iterator never yields "." or "..".
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code type_ec;
    // An entry whose type cannot be read counts as a file.
    bool is_directory = entry.is_directory(type_ec);
    if (what == ListWhat::kFiles && is_directory) continue;
    if (what == ListWhat::kDirectories && !is_directory) continue;
    std::string name = FromFsPath(entry.path().filename());
    if (MatchesMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperName(a), ub = UpperName(b);
    // Spellings that differ only in case fall back to byte order, so "A.DB" always comes before
    // "a.db".
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::string HomeDirectory() {
  // HOME is used only when it is non-empty. Otherwise the password database is tried, and "/" is
  // the last resort.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return Win1250FromUtf8(home);
  }
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return Win1250FromUtf8(pw->pw_dir);
  }
  return "/";
}

std::string UserConfigDirectory() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    return Win1250FromUtf8(config) + "/lhx";
  }
  return HomeDirectory() + "/.config/lhx";
}

}  // namespace lhx::platform
