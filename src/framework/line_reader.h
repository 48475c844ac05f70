// TCtiRadekClass: a cursor over one line of text for reading numbers and fields. Positions
// count from 1; nothing beyond position 253 is read. The end flag is set by a read that
// fails (a number that does not parse, a character asked for beyond the text) and by moving
// outside the line; once set it stays set.
#pragma once

#include <string>
#include <string_view>

namespace lhx {

class TCtiRadekClass {
 public:
  static constexpr int kLastPosition = 253;

  explicit TCtiRadekClass(std::string text = {});

  const std::string& Text() const { return text_; }
  int Position() const { return position_; }

  bool AtEnd() const { return at_end_; }
  // One position back; from position 0 or below the end flag is set instead.
  void Back();
  // One position forward; beyond position 253 the end flag is set instead.
  void Forward();
  // The character at the position, which then advances. Beyond the text's end or beyond
  // position 253 the end flag is set and character 0 answered.
  char NextChar();
  // Advances over blanks (never beyond the text or position 253).
  void SkipBlanks();
  // The next n characters (fewer when the text ends first, which sets the end flag).
  std::string Take(int n);
  // The characters up to, not including, ch; ch itself is passed over. When the text ends
  // before ch, the rest of the text is answered and the end flag set.
  std::string TakeUntil(char ch);
  // As TakeUntil, for the first character that is a member of `set`.
  std::string TakeUntilAny(std::string_view set);
  // Skips to the next "+", "-" or digit and reads a run of digits ("+" and "-" only before
  // the first digit) as a 32-bit decimal integer. A run that does not parse (an empty run at
  // the end of the text too) sets the end flag and answers 0.
  int ReadInt();
  // Skips to the next "+", "-", "." or digit and reads the run of such characters as a
  // number with "." as the decimal separator. A run that does not parse sets the end flag and
  // answers 0.
  double ReadFloat();

 private:
  // Whether the position holds a readable character (inside the text and the limit).
  bool Readable() const;
  char Current() const { return text_[static_cast<size_t>(position_ - 1)]; }
  std::string TakeUntilMatch(std::string_view stops);

  std::string text_;
  int position_ = 1;
  bool at_end_ = false;
};

}  // namespace lhx
