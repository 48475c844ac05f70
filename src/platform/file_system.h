// The file system as the program sees it. The commands carry directories and files as
// std::filesystem paths, made once from what the front end was given (the command line's
// UTF-8, the window's text); the older file services below take paths as Windows-1250 text in
// which a backslash stands for the platform's separator, and such a text becomes a path only
// here, through UTF-8. Directories are answered without a trailing separator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lhx::platform {

// The path with every backslash turned into the platform's separator ('/').
std::string NativePath(std::string path);
// A program path (Windows-1250, backslashes allowed) as a std::filesystem path.
std::filesystem::path ToFsPath(const std::string& path);
// A std::filesystem path as a program path (Windows-1250, the platform's separators).
std::string FromFsPath(const std::filesystem::path& path);
// A path as a person typed it in UTF-8 (the command line), a backslash taken as the
// platform's separator; no detour through Windows-1250, so any name the system allows works.
std::filesystem::path PathFromUtf8(const std::string& utf8);
// The path as UTF-8 text, for the terminal.
std::string Utf8FromPath(const std::filesystem::path& path);

// The running program's file (from /proc/self/exe) and its directory.
std::string ExecutablePath();
std::string ExecutableDirectory();

// Where the program's data lies (the DTDs, the code lists in "ciselnik", the start scripts):
// the installed data directory when the program runs from its installed place (found from the
// program's directory as the build configured it, "../share/lhx" from "bin"), otherwise the
// program's own directory, where the build tree and a copied program keep the data beside it.
std::string DataDirectory();
// Where the data lies when the running program is not lhx's own: the GDAL driver plugin, loaded
// into GDAL's programs or QGIS, sets it from its own place; DataDirectory answers it from then on.
void SetDataDirectory(const std::string& directory);
// The same rule for a given program directory.
std::string DataDirectoryFor(const std::string& program_directory);

std::string CurrentDirectory();
bool SetCurrentDirectory(const std::string& directory);

// True for an existing file that is not a directory.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the directory with its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& directory);
// Deletes a file; false when it could not be deleted (or did not exist).
bool DeleteFile(const std::string& path);
// The size of a file in bytes, -1 when it is not an existing file.
std::int64_t FileSize(const std::string& path);
// Bytes available to this user on the file system holding the directory; 0 when unknown.
std::uintmax_t FreeSpace(const std::string& directory);

enum class ListWhat { kFiles, kDirectories, kBoth };
// Names (without the directory) of the entries matching the mask, sorted by name without
// regard to case. The mask uses '*' and '?' and compares letters without regard to case,
// as on Windows; "*.*" and an empty mask match every name. "." and ".." are never listed.
// A missing directory lists nothing.
std::vector<std::string> ListDirectory(const std::string& directory, const std::string& mask,
                                       ListWhat what);
// Whether the name matches a '*' / '?' mask, without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask);

// $HOME (or the password database's home directory).
std::string HomeDirectory();
// $XDG_CONFIG_HOME/lhx, or ~/.config/lhx.
std::string UserConfigDirectory();

}  // namespace lhx::platform
