/*
 * Copies a file in fixed-size blocks and reports expected failures as numeric codes, throwing
 * std::system_error for any other I/O error; it also holds small helpers for INI access, a
 * directory writability probe, the host name, progress and alarms. CopyFileWithCode first rejects
 * a copy onto the same file. It then enters the destination's directory to ask CopyFileSystem for
 * free space, with CurrentDirectoryKeeper putting the old directory back. Finally it opens the
 * source and hands its descriptor to CopyBlocks, deleting the destination whenever the copy ends
 * incomplete or throws.
 */
#include "framework/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "framework/text_utils.h"
#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {

using platform::W;

// Upper bound of each read: a 100000-byte source takes reads of 35000, 35000 and 30000 bytes, then
// a fourth read answering 0 ends the loop.
constexpr std::size_t kCopyBlock = 35000;

// Sets the current directory back to the one it was at construction.
class CurrentDirectoryKeeper {
 public:
  CurrentDirectoryKeeper() : directory_(platform::CurrentDirectory()) {}
  ~CurrentDirectoryKeeper() { Restore(); }
  CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
  CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;
  // Runs twice in a copy, once explicitly after the free-space check and once from the destructor;
  // an empty saved directory is never set.
  void Restore() const {
    if (!directory_.empty()) platform::SetCurrentDirectory(directory_);
  }

 private:
  std::string directory_;
};

// The message reads like: cannot read "a.txt", with errno mapped through the generic category.
[[noreturn]] void ThrowFileError(int error, const std::string& what, const std::string& path) {
  throw std::system_error(error, std::generic_category(), what + " \"" + path + "\"");
}

// The directory part of a path, without its trailing separator; "" for a bare file name.
std::string DirectoryOf(const std::string& path) {
  size_t at = path.find_last_of("\\/");
  if (at == std::string::npos) return {};
  return WithoutBackslash(path.substr(0, at + 1));
}

bool IsSameFile(const std::string& source, const std::string& destination) {
  if (source == destination) return true;
  // Another spelling of the same file (a relative path, a link) would be truncated by the
  // copy before it is read.
  std::error_code ec;
  // Errors such as a destination that does not exist yet set ec, so such a pair counts as
  // different files.
  return std::filesystem::equivalent(platform::ToFsPath(source), platform::ToFsPath(destination),
                                     ec) &&
         !ec;
}

// Copies the open source into a new destination; answers whether every block was written
// whole. Errors other than a full disk throw.
bool CopyBlocks(int from, const std::string& source, const std::string& destination,
                const CopyFileSystem& system) {
  // O_TRUNC empties an existing destination at once, which is why the same-file check must come
  // before this.
  platform::FileDescriptor to(::open(platform::ToFsPath(destination).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (to.get() < 0) ThrowFileError(errno, "cannot create", destination);
  std::vector<char> block(kCopyBlock);
  bool whole = true;
  while (true) {
    ssize_t read_bytes = ::read(from, block.data(), block.size());
    if (read_bytes < 0 && errno == EINTR) continue;
    if (read_bytes < 0) ThrowFileError(errno, "cannot read", source);
    if (read_bytes == 0) break;
    // Writing goes through the CopyFileSystem so that tests can simulate short writes or a full
    // disk.
    long written = system.write(to.get(), block.data(), static_cast<std::size_t>(read_bytes));
    if (written < 0) {
      // Disk-full errors become a written count of 0, so they end as an incomplete copy (code 251)
      // rather than an exception.
      if (errno != ENOSPC && errno != EDQUOT && errno != EFBIG) {
        ThrowFileError(errno, "cannot write", destination);
      }
      written = 0;
    }
    // A partial write is not retried: reading 35000 and writing 20000 stops the copy with whole
    // set to false.
    if (written < read_bytes) {
      whole = false;
      break;
    }
  }
  // A failed close can lose written data, so it throws; the caller's catch then deletes the
  // destination.
  if (int error = to.Close(); error != 0) ThrowFileError(error, "cannot close", destination);
  return whole;
}

}  // namespace

CopyFileSystem DefaultCopyFileSystem() {
  return CopyFileSystem{[](const std::string& directory) { return platform::FreeSpace(directory); },
                        [](int fd, const char* data, std::size_t size) -> long {
                          ssize_t result;
                          do {
                            result = ::write(fd, data, size);
                          } while (result < 0 && errno == EINTR);
                          return static_cast<long>(result);
                        }};
}

int CopyFileWithCode(const std::string& source, const std::string& destination,
                     const CopyFileSystem& system) {
  // A negative size answer counts as 0.
  const std::int64_t destination_size = std::max<std::int64_t>(platform::FileSize(destination), 0);
  const std::int64_t source_size = std::max<std::int64_t>(platform::FileSize(source), 0);
  if (IsSameFile(source, destination)) {
    platform::Ui().ShowMessage(W("Soubor \"") + source + W("\" nelze kopírovat na sebe sama."));
    return 0;
  }

  CurrentDirectoryKeeper keeper;
  const std::string directory = DirectoryOf(destination);
  // With no directory part, the current directory is measured; on a failed chdir the keeper's
  // destructor still restores the directory.
  if (!directory.empty() && ::chdir(platform::ToFsPath(directory).c_str()) != 0) return errno;
  const std::uintmax_t free_space = system.free_space(platform::CurrentDirectory());
  // The replaced destination's space counts as available: with 1000 bytes free, a 500-byte
  // destination and a 1400-byte source, 1500 is not less than 1400, so the copy proceeds.
  if (free_space + static_cast<std::uintmax_t>(destination_size) <
      static_cast<std::uintmax_t>(source_size)) {
    return kCopyNoFreeSpace;
  }
  // Restored before the source is opened, so a relative source path resolves against the caller's
  // directory.
  keeper.Restore();

  platform::FileDescriptor from(::open(platform::ToFsPath(source).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // A directory can be opened read-only, so fstat is what rejects it as a source.
  if (from.get() < 0 || ::fstat(from.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    platform::Ui().ShowMessage(W("Nelze otevřít soubor \"") + source + "\"");
    return kCopySourceNotOpened;
  }
  bool whole = false;
  try {
    whole = CopyBlocks(from.get(), source, destination, system);
  } catch (...) {
    platform::DeleteFile(destination);
    throw;
  }
  if (!whole) {
    // A truncated copy must not be taken for the file later.
    platform::DeleteFile(destination);
    return kCopyShortWrite;
  }
  return 0;
}

bool IsWritableDirectory(const std::string& directory) {
  // Answers DeleteFile's result, so a probe file that cannot be removed also counts as not
  // writable.
  const std::string test_file = WithBackslash(directory) + "testZapi.pok";
  try {
    WriteIniValue(test_file, "Test", "Zapis", "1");
  } catch (const std::exception&) {
    return false;
  }
  return platform::DeleteFile(test_file);
}

void WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  platform::IniFile(file).WriteString(section, key, value);
}

std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& default_value) {
  return platform::IniFile(file).ReadString(section, key, default_value);
}

std::string ComputerName() {
  char name[256] = {};
  // Passing one byte less than the buffer keeps its last byte zero, so a truncated name stays
  // terminated.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return platform::Win1250FromUtf8(name);
}

std::string WindowsDirectory() {
  return "/etc";
}

void ShowProgress(const std::string& text) {
  platform::Ui().ShowProgress(text);
  // Events are processed right away so the new text shows during long work.
  platform::Ui().ProcessEvents();
}

void Alarm(const std::string& text) {
  for (int i = 0; i < 32; ++i) platform::Ui().Beep();
  platform::Ui().ShowMessage(text);
}

}  // namespace lhx
