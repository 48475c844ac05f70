#include "plan_model/stand_text.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "framework/text_utils.h"

namespace lhx::plan_model {
namespace {

constexpr std::string_view kSeparator = "@$&";
// The separator after an exchange file's escaping ("&" written as " a ").
constexpr std::string_view kSeparatorInFile = "@$ a ";

// The first line of each part the pattern puts between separators; the last part takes every
// line from 6 on.
constexpr size_t kPartStarts[] = {0, 3, 4, 6};
constexpr size_t kParts = std::size(kPartStarts);

bool SeparatorBefore(size_t line) {
  for (size_t i = 1; i < kParts; ++i) {
    if (kPartStarts[i] == line) return true;
  }
  return false;
}

// Costs of a way to cut a part: a line longer than the width is all but ruled out, a cut
// after the end of a sentence is welcome, any other cut is avoided where it can be.
constexpr long kOverWidth = 100000;
constexpr long kCutAtSentence = -1;
constexpr long kCutInSentence = 2;
constexpr long kNone = std::numeric_limits<long>::max();

bool EndsSentence(std::string_view text) {
  return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

// Cuts a part at blanks into lines that its blanks join again: between min_lines and
// max_lines lines (max_lines 0: any number), each trimmed, at the least cost; none when the
// part cannot be cut so.
std::vector<std::string> CutPart(std::string_view part, size_t min_lines, size_t max_lines,
                                 size_t width) {
  // Nodes: 0 the start, 1..m the blanks, m + 1 the end; a line runs from a node to a later one.
  std::vector<size_t> blanks;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] == ' ') blanks.push_back(i);
  }
  const size_t end = blanks.size() + 1;
  const auto line = [&](size_t from, size_t to) {
    const size_t a = from == 0 ? 0 : blanks[from - 1] + 1;
    const size_t b = to == end ? part.size() : blanks[to - 1];
    return part.substr(a, b - a);
  };
  const auto cost = [&](size_t from, size_t to) -> long {
    const std::string_view text = line(from, to);
    if (Trim(text) != text) return kNone;
    long c = text.size() > width ? kOverWidth + static_cast<long>(text.size() - width) : 0;
    if (to != end) c += EndsSentence(text) ? kCutAtSentence : kCutInSentence;
    return c;
  };
  // Layer l holds the ways that end a line at a node as its (l + 1)th line; without a limit
  // of lines one layer does, its lines following each other.
  const size_t layers = max_lines == 0 ? 1 : std::min(max_lines, end);
  std::vector<std::vector<long>> best(layers, std::vector<long>(end + 1, kNone));
  std::vector<std::vector<size_t>> from_node(layers, std::vector<size_t>(end + 1, 0));
  for (size_t to = 1; to <= end; ++to) {
    // A line reaches back no further than the width allows, or over one word.
    for (size_t from = to; from-- > 0;) {
      if (from + 1 < to && from > 0 && line(from, to).size() > width) break;
      const long c = cost(from, to);
      if (c == kNone) continue;
      for (size_t l = 0; l < layers; ++l) {
        const bool first = from == 0;
        if (first != (l == 0) && max_lines != 0) continue;
        long before = 0;
        if (!first) {
          const size_t prev = max_lines == 0 ? 0 : l - 1;
          before = best[prev][from];
          if (before == kNone) continue;
        }
        if (before + c < best[l][to]) {
          best[l][to] = before + c;
          from_node[l][to] = from;
        }
      }
    }
  }
  size_t chosen = layers;
  for (size_t l = max_lines == 0 ? 0 : min_lines - 1; l < layers; ++l) {
    if (best[l][end] != kNone && (chosen == layers || best[l][end] < best[chosen][end]))
      chosen = l;
  }
  if (chosen == layers) return {};
  std::vector<std::string> lines;
  for (size_t to = end, l = chosen;;) {
    const size_t from = from_node[l][to];
    lines.emplace(lines.begin(), line(from, to));
    if (from == 0) break;
    to = from;
    if (max_lines != 0) --l;
  }
  return lines;
}

}  // namespace

std::string JoinStandText(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += SeparatorBefore(i) ? kSeparator : " ";
    text += Trim(lines[i]);
  }
  return text;
}

std::vector<std::string> SplitStandText(const std::string& text, size_t width) {
  std::string joined = text;
  for (size_t at = 0; (at = joined.find(kSeparatorInFile, at)) != std::string::npos;)
    joined.replace(at, kSeparatorInFile.size(), kSeparator);
  std::vector<std::string> lines;
  if (joined.empty()) return lines;
  const std::vector<std::string> parts = SplitList(joined);
  for (size_t i = 0; i < parts.size(); ++i) {
    // A part before a separator fills its lines; the last part, and any part the pattern has
    // no place for, takes as many as it needs.
    const bool fixed = i + 1 < kParts;
    const size_t count = fixed ? kPartStarts[i + 1] - kPartStarts[i] : 0;
    std::vector<std::string> cut;
    if (fixed && i + 1 < parts.size()) cut = CutPart(parts[i], count, count, width);
    if (cut.empty()) cut = CutPart(parts[i], 1, count, width);
    if (cut.empty()) cut = {parts[i]};
    lines.insert(lines.end(), cut.begin(), cut.end());
  }
  return lines;
}

}  // namespace lhx::plan_model
