/*
 * Implements ByteSource over a POSIX file descriptor and over an in-memory string, both with
 * bounds-checked reads that throw TableError. A process-wide hook, set through
 * SetWriteFailureHookForTesting, is consulted before writes so tests can make them fail.
 * OpenFileSource maps the access mode to open flags and accepts only regular files; MemorySource
 * wraps a buffer that is always writable.
 */
#include "tables/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tables/table_error.h"

namespace lhx::tables {
namespace {

// The hook is a function-local static, so it exists on first use; an empty function means no hook.
WriteFailureHook& Hook() {
  static WriteFailureHook hook;
  return hook;
}

void CheckHook(const std::filesystem::path& path, uint64_t offset) {
  if (Hook() && !Hook()(path, offset)) {
    throw TableError(path, "write failed at offset " + std::to_string(offset));
  }
}

std::string ShortReadMessage(uint64_t offset, size_t size, uint64_t file_size) {
  return "unexpected end of file: " + std::to_string(size) + " bytes wanted at offset " +
         std::to_string(offset) + ", the file has " + std::to_string(file_size);
}

class FileSource : public ByteSource {
 public:
  FileSource(std::filesystem::path path, int fd, bool writable)
      : ByteSource(std::move(path)), fd_(fd), writable_(writable) {
    struct stat st {};
    if (fstat(fd_, &st) == 0) size_ = static_cast<uint64_t>(st.st_size);
  }
  // The source owns fd from construction onward, and the destructor closes it.
  ~FileSource() override { close(fd_); }

  uint64_t Size() const override { return size_; }
  bool Writable() const override { return writable_; }

  void ReadAt(uint64_t offset, void* data, size_t size) const override {
    // Checking offset first keeps the subtraction from wrapping: in a 100-byte file, offset 90
    // with size 20 gives 20 > 10 and throws.
    if (offset > size_ || size > size_ - offset) {
      throw TableError(path(), ShortReadMessage(offset, size, size_));
    }
    auto* out = static_cast<char*>(data);
    while (size > 0) {
      // pread may return fewer bytes than asked, so the loop advances and repeats; EINTR repeats
      // the same call, while 0 or any other error throws.
      ssize_t n = pread(fd_, out, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw TableError(path(), "cannot read at offset " + std::to_string(offset));
      out += n;
      offset += static_cast<uint64_t>(n);
      size -= static_cast<size_t>(n);
    }
  }

  void WriteAt(uint64_t offset, const void* data, size_t size) override {
    if (!writable_) throw TableError(path(), "the file is open read-only");
    CheckHook(path(), offset);
    const auto* in = static_cast<const char*>(data);
    // The end is taken before the loop uses up size, and it raises the cached size only when the
    // write extends the file.
    uint64_t end = offset + size;
    while (size > 0) {
      ssize_t n = pwrite(fd_, in, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        throw TableError(path(), "cannot write at offset " + std::to_string(offset) + ": " +
                                     std::strerror(errno));
      }
      in += n;
      offset += static_cast<uint64_t>(n);
      size -= static_cast<size_t>(n);
    }
    if (end > size_) size_ = end;
  }

  void Truncate(uint64_t size) override {
    if (!writable_) throw TableError(path(), "the file is open read-only");
    CheckHook(path(), size);
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      throw TableError(path(), std::string("cannot truncate: ") + std::strerror(errno));
    }
    size_ = size;
  }

  void Sync() override {
    if (writable_) fsync(fd_);
  }

 private:
  int fd_;
  bool writable_;
  uint64_t size_ = 0;
};

class BufferSource : public ByteSource {
 public:
  BufferSource(std::string bytes, std::filesystem::path path)
      : ByteSource(std::move(path)), bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Writable() const override { return true; }
  void ReadAt(uint64_t offset, void* data, size_t size) const override {
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
      throw TableError(path(), ShortReadMessage(offset, size, bytes_.size()));
    }
    std::memcpy(data, bytes_.data() + offset, size);
  }
  void WriteAt(uint64_t offset, const void* data, size_t size) override {
    CheckHook(path(), offset);
    // A write past the end grows the buffer, and resize zero-fills any gap.
    if (offset + size > bytes_.size()) bytes_.resize(offset + size);
    std::memcpy(bytes_.data() + offset, data, size);
  }
  void Truncate(uint64_t size) override { bytes_.resize(size); }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::filesystem::path& path, FileAccess access) {
  int flags = O_RDONLY;
  if (access == FileAccess::kReadWrite) flags = O_RDWR;
  if (access == FileAccess::kCreate) flags = O_RDWR | O_CREAT | O_TRUNC;
  // O_CLOEXEC keeps the descriptor out of child processes; the mode 0644 matters only when kCreate
  // creates the file.
  int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw TableError(path, std::string("cannot open: ") + std::strerror(errno));
  }
  struct stat st {};
  // A directory can be opened read-only, so the type is checked after open, and the descriptor is
  // closed before throwing.
  if (fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    close(fd);
    throw TableError(path, "not a regular file");
  }
  return std::make_unique<FileSource>(path, fd, access != FileAccess::kRead);
}

std::unique_ptr<ByteSource> MemorySource(std::string bytes, std::filesystem::path path) {
  return std::make_unique<BufferSource>(std::move(bytes), std::move(path));
}

void SetWriteFailureHookForTesting(WriteFailureHook hook) {
  Hook() = std::move(hook);
}

}  // namespace lhx::tables
