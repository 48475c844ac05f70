/*
 * Parses and writes recipes, the UTF-8 "name = value" text form of GeneratorOptions. ParseRecipe
 * walks the text line by line, trims each line, skips blanks and "#" comments, rejects repeated or
 * unknown names and range-checks each number, then checks that compartment numbers stay within
 * 999. On the first error it returns with ok false and a message naming file and line.
 * ReadRecipeFile loads a file in binary and hands it to ParseRecipe; FormatRecipe writes options
 * back in the same form, converting the unit name from Windows-1250 to UTF-8.
 */
#include "planbuilder/plan_recipe.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

// Strips spaces, tabs and the carriage return of CRLF line ends; other whitespace stays.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// from_chars must consume the whole text, so "12abc", "1.5", a leading "+" or an inner space all
// fail.
bool ParseInt(std::string_view text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// Limits keep a damaged or hostile recipe from asking for an unbounded plan.
constexpr long long kMaxCompartments = 5000;
constexpr long long kMaxGroups = 2000;

}  // namespace

RecipeResult ParseRecipe(std::string_view text, const std::string& file_name) {
  RecipeResult result;
  std::set<std::string> seen;
  int line_number = 0;
  // Records the current line and returns a copy of the result, so callers can return it directly.
  auto fail = [&](const std::string& what) {
    result.ok = false;
    result.line = line_number;
    result.error = fmt::format("{}:{}: {}", file_name, line_number, what);
    return result;
  };
  while (!text.empty()) {
    ++line_number;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline is still read; text then becomes empty and the loop ends.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return fail("expected \"name = value\"");
    std::string key(Trim(line.substr(0, eq)));
    std::string_view value = Trim(line.substr(eq + 1));
    // A name counts as given even when its value then fails.
    if (!seen.insert(key).second) return fail(fmt::format("\"{}\" is given twice", key));
    long long n = 0;
    // On failure number has already written the error into result, so callers only return result.
    auto number = [&](long long lo, long long hi) {
      if (ParseInt(value, lo, hi, n)) return true;
      fail(fmt::format("\"{}\" must be a whole number from {} to {}, not \"{}\"", key, lo, hi,
                       std::string(value)));
      return false;
    };
    GeneratorOptions& o = result.options;
    if (key == "lhc_kod") {
      if (!number(1, 999999)) return result;
      o.lhc_code = static_cast<int>(n);
    } else if (key == "lhc_nazev") {
      if (value.size() > 200) return fail("\"lhc_nazev\" is longer than 200 bytes");
      o.lhc_name = platform::Win1250FromUtf8(value);
    } else if (key == "lhp_od" || key == "lhp_do") {
      if (!number(1900, 2999)) return result;
      (key == "lhp_od" ? o.valid_from : o.valid_to) = std::to_string(n);
    } else if (key == "seed") {
      if (!number(0, 4294967295LL)) return result;
      o.seed = static_cast<uint32_t>(n);
    } else if (key == "compartments") {
      if (!number(1, kMaxCompartments)) return result;
      o.compartments = static_cast<int>(n);
    } else if (key == "first_compartment") {
      // With the limit of 5000 compartments this allows 1 to 499.
      if (!number(1, 999 - kMaxCompartments / 10)) return result;
      o.first_compartment = static_cast<int>(n);
    } else if (key == "situations") {
      if (!number(0, 1)) return result;
      o.situations = n == 1;
    } else if (key == "groups_per_compartment") {
      if (!number(1, kMaxGroups)) return result;
      o.groups_per_compartment = static_cast<int>(n);
    } else {
      return fail(fmt::format("unknown name \"{}\"", key));
    }
  }
  // The situations add two compartments after the last.
  int extra = result.options.situations ? 2 : 0;
  // First 400 with 600 compartments and situations gives 400 + 600 - 1 + 2 = 1001, which is
  // rejected.
  if (result.options.first_compartment + result.options.compartments - 1 + extra > 999)
    return fail("compartment numbers would exceed 999");
  result.ok = true;
  result.line = 0;
  return result;
}

RecipeResult ReadRecipeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RecipeResult r;
    r.error = fmt::format("{}: cannot be read", path);
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseRecipe(text.str(), path);
}

std::string FormatRecipe(const GeneratorOptions& o) {
  std::string out = "# lhx plan builder recipe\n";
  out += fmt::format("lhc_kod = {}\n", o.lhc_code);
  // An empty name is left out, so parsing gives the empty name back and GeneratePlan uses its
  // default.
  if (!o.lhc_name.empty())
    out += fmt::format("lhc_nazev = {}\n", platform::Utf8FromWin1250(o.lhc_name));
  out += fmt::format("lhp_od = {}\nlhp_do = {}\n", o.valid_from, o.valid_to);
  out += fmt::format("seed = {}\ncompartments = {}\nfirst_compartment = {}\n", o.seed,
                     o.compartments, o.first_compartment);
  out += fmt::format("groups_per_compartment = {}\n", o.groups_per_compartment);
  // Written only when set; a recipe without the key keeps the default false.
  if (o.situations) out += "situations = 1\n";
  return out;
}

}  // namespace lhx::planbuilder
