/*
 * Supplies the exchange-file readers with text block by block. StreamSource hands out a stream's
 * raw bytes, and TextWindow buffers them and addresses each byte by its position in the whole
 * text. Load appends blocks until a position is held, first counting lines through the released
 * bytes and then dropping them. Find and FindAny search what is held and read on as needed.
 */
#include "islhc/xml_source.h"

#include <algorithm>

namespace lhx::islhc {

size_t StreamSource::Read(char* into, size_t size) {
  in_.read(into, static_cast<std::streamsize>(size));
  return static_cast<size_t>(in_.gcount());
}

TextWindow::TextWindow(std::string_view text) : data_(text), end_(text.size()) {}

TextWindow::TextWindow(XmlSource& source, size_t block)
    : source_(&source), block_(std::max<size_t>(block, 1)) {}

bool TextWindow::Load(size_t pos) {
  // A window over in-memory text already holds everything, so a position past its end answers
  // false.
  if (source_ == nullptr) return false;
  // Drop what is released, counting its lines first.
  const size_t drop = std::min(released_, end_);
  if (drop > base_) {
    // Lines are counted before the erase because CountLines reads the bytes themselves; later
    // LineAt questions still get the right line.
    CountLines(drop);
    buffer_.erase(0, drop - base_);
    base_ = drop;
  }
  while (end_ <= pos) {
    const size_t held = buffer_.size();
    buffer_.resize(held + block_);
    const size_t got = source_->Read(buffer_.data() + held, block_);
    buffer_.resize(held + got);
    end_ += got;
    if (got == 0) break;
  }
  data_ = buffer_;
  return pos < end_;
}

size_t TextWindow::Find(std::string_view needle, size_t from, size_t limit, bool release) {
  while (true) {
    const size_t stop = std::min(end_, limit);
    if (from < stop) {
      const size_t found = data_.substr(0, stop - base_).find(needle, from - base_);
      if (found != std::string_view::npos) return base_ + found;
    }
    if (end_ >= limit) return npos;
    // Go on where a needle cut by the end of the bytes held could start.
    from = std::max(from, end_ >= needle.size() ? end_ - needle.size() + 1 : 0);
    if (release) Release(from);
    if (!Load(end_)) return npos;
  }
}

size_t TextWindow::FindAny(std::string_view set, size_t from) {
  while (true) {
    if (from < end_) {
      const size_t found = data_.find_first_of(set, from - base_);
      if (found != std::string_view::npos) return base_ + found;
      from = end_;
    }
    if (!Load(end_)) return npos;
  }
}

void TextWindow::Release(size_t pos) {
  released_ = std::max(released_, pos);
}

void TextWindow::CountLines(size_t to) {
  for (; counted_ < to; ++counted_) {
    const char c = data_[counted_ - base_];
    if (c == '\r' || (c == '\n' && !after_cr_)) ++line_;
    after_cr_ = c == '\r';
  }
}

int TextWindow::LineAt(size_t pos) {
  CountLines(std::min(pos, end_));
  return line_;
}

}  // namespace lhx::islhc
