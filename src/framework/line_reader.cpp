/*
 * Implements the cursor reads. Every read tests Readable, which keeps the 1-based position inside
 * both the text and position 253, and a read that fails sets the end flag. ReadInt and ReadFloat
 * gather a run of characters and hand it to TryTextToInt or ParseFixedFloat.
 */
#include "framework/line_reader.h"

#include <cstdint>
#include <limits>

#include "framework/number_text.h"

namespace lhx {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}

}  // namespace

TCtiRadekClass::TCtiRadekClass(std::string text) : text_(std::move(text)) {}

bool TCtiRadekClass::Readable() const {
  return position_ >= 1 && position_ <= kLastPosition &&
         static_cast<size_t>(position_) <= text_.size();
}

// Back from position 1 reaches 0, which Readable refuses, so the next read there sets the end
// flag; only a Back from 0 or below sets it at once.
void TCtiRadekClass::Back() {
  if (position_ <= 0) {
    at_end_ = true;
    return;
  }
  --position_;
}

void TCtiRadekClass::Forward() {
  if (position_ >= kLastPosition) {
    at_end_ = true;
    return;
  }
  ++position_;
}

char TCtiRadekClass::NextChar() {
  if (!Readable()) {
    at_end_ = true;
    return '\0';
  }
  char c = Current();
  ++position_;
  return c;
}

void TCtiRadekClass::SkipBlanks() {
  while (Readable() && Current() == ' ') ++position_;
}

std::string TCtiRadekClass::Take(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char c = NextChar();
    if (at_end_) break;
    out += c;
  }
  return out;
}

std::string TCtiRadekClass::TakeUntilMatch(std::string_view stops) {
  std::string out;
  while (true) {
    char c = NextChar();
    // NextChar has already advanced before this test, so the stop character is consumed and left
    // out of the result.
    if (at_end_ || stops.find(c) != std::string_view::npos) break;
    out += c;
  }
  return out;
}

std::string TCtiRadekClass::TakeUntil(char ch) {
  return TakeUntilMatch(std::string_view(&ch, 1));
}

std::string TCtiRadekClass::TakeUntilAny(std::string_view set) {
  return TakeUntilMatch(set);
}

int TCtiRadekClass::ReadInt() {
  while (Readable() && !IsSign(Current()) && !IsDigit(Current())) ++position_;
  std::string run;
  bool seen_digit = false;
  // A sign is taken only before the first digit, so "1-2" reads 1. "+-5" gathers "+-5", which
  // TryTextToInt rejects, so the flag is set and 0 answered.
  while (Readable() && (IsDigit(Current()) || (IsSign(Current()) && !seen_digit))) {
    seen_digit = seen_digit || IsDigit(Current());
    run += Current();
    ++position_;
  }
  std::int64_t value = 0;
  if (!TryTextToInt(run, value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max()) {
    at_end_ = true;
    return 0;
  }
  return static_cast<int>(value);
}

double TCtiRadekClass::ReadFloat() {
  auto in_run = [](char c) { return IsSign(c) || IsDigit(c) || c == '.'; };
  while (Readable() && !in_run(Current())) ++position_;
  std::string run;
  while (Readable() && in_run(Current())) {
    run += Current();
    ++position_;
  }
  double value = 0;
  if (!ParseFixedFloat(run, value)) {
    at_end_ = true;
    return 0;
  }
  return value;
}

}  // namespace lhx
