// File helpers of the framework: a file copy with numeric result codes, the writability test
// of a directory, one-call INI access, the computer's name, progress and alarms. Paths are
// Windows-1250 program paths (see platform/file_system.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace lhx {

// Result codes of CopyFileWithCode besides 0 (success) and the error number of a destination
// directory that cannot be entered.
inline constexpr int kCopySourceNotOpened = 1;
inline constexpr int kCopyNoFreeSpace = 250;
inline constexpr int kCopyShortWrite = 251;

// What CopyFileWithCode asks of the system, replaceable in tests.
struct CopyFileSystem {
  // Free bytes on the file system of the directory.
  std::function<std::uintmax_t(const std::string& directory)> free_space;
  // Writes up to `size` bytes to the descriptor; answers how many were written, or -1 with
  // errno set (as POSIX write).
  std::function<long(int fd, const char* data, std::size_t size)> write;
};
// The real file system.
CopyFileSystem DefaultCopyFileSystem();

// Copies source to destination in blocks of 35000 bytes and answers:
//   0   done, or nothing to do because source and destination are the same file (the message
//       "Soubor "{source}" nelze kopírovat na sebe sama." is shown);
//   the error number (errno) when the destination's directory cannot be entered;
//   1   the source cannot be opened ("Nelze otevřít soubor "{source}"" is shown);
//   250 the destination's file system has not room for the source, counting the space of
//       the destination file it replaces (nothing is written);
//   251 a write wrote fewer bytes than were read (disk full); the incomplete destination is
//       deleted.
// An error while creating, reading, writing or closing throws std::system_error naming the
// file (the incomplete destination deleted). The current directory is the same afterwards.
int CopyFileWithCode(const std::string& source, const std::string& destination,
                     const CopyFileSystem& system = DefaultCopyFileSystem());

// Writes the INI file "testZapi.pok" with one entry into the directory and deletes it again;
// true when neither failed.
bool IsWritableDirectory(const std::string& directory);

// One INI access each (see platform/ini_file.h); WriteIniValue throws std::runtime_error
// naming the file when it cannot be written.
void WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);
std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& default_value);

// The computer's host name.
std::string ComputerName();
// Where Windows keeps its own directory there is no such thing here; the answer is "/etc",
// the directory of the system's own configuration files, which is what callers look there
// for.
std::string WindowsDirectory();

// Shows the progress text and lets the front end process its pending events.
void ShowProgress(const std::string& text);
// 32 warning beeps, then a message box with the text.
void Alarm(const std::string& text);

}  // namespace lhx
