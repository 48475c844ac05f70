// A stand's text as one value: its lines joined in the plan's fixed pattern (the separator
// "@$&" before lines 3, 4 and 6, a single blank before the others) and split back into lines
// so that joining them again gives the same value.
#pragma once

#include <string>
#include <vector>

namespace lhx::plan_model {

// A line of a stand text as the plan's note table holds it.
inline constexpr size_t kStandTextLineWidth = 80;

// The lines, each trimmed, joined in the fixed pattern; no lines give an empty text.
std::string JoinStandText(const std::vector<std::string>& lines);

// The lines of a joined stand text. The separator is also recognised as an exchange file
// writes it ("@$ a ", its "&" spelled out). Each part between separators fills the lines the
// pattern joins with blanks: it is cut at blanks, preferably after the end of a sentence,
// into lines of at most `width` characters (as far as its blanks allow), so that joining the
// lines again gives the text back.
std::vector<std::string> SplitStandText(const std::string& text,
                                        size_t width = kStandTextLineWidth);

}  // namespace lhx::plan_model
