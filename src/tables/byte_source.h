// Random access to the bytes of one table file: a file on disk or a buffer in memory (the
// fuzz targets and the tests of damaged input use the latter). Reads past the end fail with
// an error naming the file and the offset instead of returning short data.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace lhx::tables {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads exactly `size` bytes at `offset`; throws TableError when the file is shorter.
  virtual void ReadAt(uint64_t offset, void* data, size_t size) const = 0;
  virtual void WriteAt(uint64_t offset, const void* data, size_t size) = 0;
  virtual void Truncate(uint64_t size) = 0;
  virtual void Sync() {}
  virtual bool Writable() const = 0;
  const std::filesystem::path& path() const { return path_; }

 protected:
  explicit ByteSource(std::filesystem::path path) : path_(std::move(path)) {}

 private:
  std::filesystem::path path_;
};

enum class FileAccess { kRead, kReadWrite, kCreate };

std::unique_ptr<ByteSource> OpenFileSource(const std::filesystem::path& path, FileAccess access);
// `path` only names the buffer in error messages.
std::unique_ptr<ByteSource> MemorySource(std::string bytes, std::filesystem::path path = "memory");

// Tests simulate a full disk or a crash: when set, every write to a file is first passed to
// the hook, and a hook that returns false makes that write fail with an error.
using WriteFailureHook = std::function<bool(const std::filesystem::path& file, uint64_t offset)>;
void SetWriteFailureHookForTesting(WriteFailureHook hook);

}  // namespace lhx::tables
