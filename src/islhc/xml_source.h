// Text read block by block for the exchange-file check and reader, so that a file of any size
// is never held whole: a source hands out the text in blocks, and a window over it keeps only
// the bytes its user still needs, addressed by their position in the whole text.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace lhx::islhc {

class XmlSource {
 public:
  virtual ~XmlSource() = default;
  // Up to `size` bytes of the text into `into`; 0 at its end.
  virtual size_t Read(char* into, size_t size) = 0;
};

// The bytes of a stream as they are.
class StreamSource : public XmlSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  size_t Read(char* into, size_t size) override;
  // The stream failed while being read (not just ended).
  bool failed() const { return in_.bad(); }

 private:
  std::istream& in_;
};

// A window over a text held in memory or read from a source. Positions count from the start
// of the whole text. Bytes before the position given to Release may be dropped when more is
// read; every other byte read stays where it is until then.
class TextWindow {
 public:
  static constexpr size_t npos = std::string_view::npos;
  static constexpr size_t kBlock = 64 * 1024;

  explicit TextWindow(std::string_view text);
  explicit TextWindow(XmlSource& source, size_t block = kBlock);

  // Whether the text has a byte at `pos`; reads on as far as needed.
  bool Has(size_t pos) { return pos < end_ || Load(pos); }
  // The byte at `pos`, which Has answered for and which is not released.
  char At(size_t pos) const { return data_[pos - base_]; }
  // The bytes from `from` to `to`, all of them read and not released. Valid until more is read.
  std::string_view View(size_t from, size_t to) const {
    return data_.substr(from - base_, to - from);
  }
  // The first position at or after `from`, and before `limit`, where `needle` starts; npos when
  // there is none. With `release` the bytes scanned past are released as the search goes on.
  size_t Find(std::string_view needle, size_t from, size_t limit = npos, bool release = false);
  // The first position at or after `from` of one of the bytes of `set`; npos when none.
  size_t FindAny(std::string_view set, size_t from);
  // The bytes before `pos` are not needed any more.
  void Release(size_t pos);
  // The line of `pos` (CR, LF and CR LF each end a line). Asked positions must not decrease,
  // and the bytes before them since the last question must not be released.
  int LineAt(size_t pos);
  // Bytes read so far, or the whole text's size once it has been read to its end.
  size_t end() const { return end_; }

 private:
  bool Load(size_t pos);
  void CountLines(size_t to);

  XmlSource* source_ = nullptr;
  size_t block_ = kBlock;
  std::string buffer_;
  std::string_view data_;  // the bytes held: the whole text, or buffer_
  size_t base_ = 0;        // the position of data_[0]
  size_t end_ = 0;         // the position after data_'s last byte
  size_t released_ = 0;
  size_t counted_ = 0;  // lines are counted up to here
  int line_ = 1;
  bool after_cr_ = false;
};

}  // namespace lhx::islhc
