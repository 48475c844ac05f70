// Compiling an expression text into an operator tree.
//
// The text is split at the last top-level binary operator of the loosest group found; with
// no operator it is one operand. Positions in errors count from 1 in the whole text.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/number_text.h"
#include "scripts/expression.h"

namespace lhx::scripts {

namespace {

// The texts raised in SyntaxExcept, one chosen per failure site below; the caller sees the text
// and a 1-based position, never the constant's name.
constexpr const char* kExpectExpression = "Ocekavam vyraz";
constexpr const char* kExpectOpen = "Ocekavam: (";
constexpr const char* kExpectClose = "Ocekavam: )";
constexpr const char* kSyntax = "Chyba v syntaxi";
constexpr const char* kNoSense = "Vyraz nema smysl";
constexpr const char* kBadValue = "Chybna hodnota";
constexpr const char* kNumberSyntax = "Chyba v sytaxi";  // sic: the message as operators know it
constexpr const char* kWordSyntax = "Chyba v systaxi";   // sic: the message as operators know it
constexpr const char* kBadCharacter = "Nesmyslny znak";

// Deeper than this (nested operators and parentheses) the text is refused rather than risking
// the stack on hostile input. Real conditions have a few operators.
constexpr int kMaxDepth = 400;
// Raised by Compile when a nesting level passes kMaxDepth; each recursive Compile, Operand and
// Word call adds one level.
constexpr const char* kTooDeep = "Vyraz je prilis slozity";

// Only these four characters count as blanks; any other control character reaches Operand and is
// refused with kBadCharacter.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// The cast to unsigned char keeps std::isalpha defined for characters with the high bit set; what
// counts as a letter follows the current C locale.
bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Identifier characters: a word runs while these match, so "PLOCHA_2" is read as one word.
bool IsWordChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}
// Only these four characters break FollowsOperand's backward scan; comparisons and keywords do
// not.
bool IsArithmetic(char c) {
  return c == '*' || c == '/' || c == '+' || c == '-';
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// True for an empty text too, so Compile refuses "" and "()" with kExpectExpression.
bool OnlyBlanks(std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// Whether the letters of `word` (upper case) stand at `pos` delimited by non-letters.
bool WordAt(std::string_view text, size_t pos, std::string_view word) {
  // A word that would run past the end cannot match, which also keeps the indexing below in range.
  if (pos + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Upper(text[pos + i]) != word[i]) return false;
  }
  // Only a letter on either side blocks the match, so "ORDER" holds no OR and "LANDA" no AND.
  if (pos > 0 && IsLetter(text[pos - 1])) return false;
  if (pos + word.size() < text.size() && IsLetter(text[pos + word.size()])) return false;
  return true;
}

// The binary operators, mapped one to one onto operator classes by NewBinary.
enum class Code { kAnd, kOr, kLess, kGreater, kEqual, kMod, kDiv, kPlus, kMinus, kTimes, kSlash };

// pos is the operator's index in the text being split and length the characters it spans; found
// stays false when the text has no top-level operator.
struct Split {
  bool found = false;
  size_t pos = 0;
  size_t length = 0;
  Code code = Code::kAnd;
};

// Whether a "+" or "-" at `pos` follows an operand: a non-blank character stands between it
// and the previous "*", "/", "+" or "-" (or the start of the text).
bool FollowsOperand(std::string_view text, size_t pos) {
  // Counts i down from pos-1 to 0 without the unsigned index wrapping below zero; in "3 * -2" the
  // scan meets a blank and then "*", so this "-" is a sign, but in "A - B" it meets "A" first, so
  // the "-" is binary.
  for (size_t i = pos; i-- > 0;) {
    const char c = text[i];
    if (IsArithmetic(c)) return false;
    if (!IsBlank(c)) return true;
  }
  return false;
}

// The last top-level operator of the loosest group.
Split FindOperator(std::string_view text) {
  // One slot per precedence group, loosest first: 0 AND/OR, 1 comparisons, 2 MOD/DIV, 3 binary +
  // and -, 4 * and /.
  Split groups[5];
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Operators inside a quoted string are skipped, so 'A AND B' stays one string constant.
    if (quoted) {
      if (c == '\'') quoted = false;
      continue;
    }
    if (c == '\'') {
      quoted = true;
      continue;
    }
    if (c == '(') {
      ++depth;
      continue;
    }
    if (c == ')') {
      // A ")" with no open "(" is ignored here; only operators at depth 0 can split the text.
      if (depth > 0) --depth;
      continue;
    }
    if (depth > 0) continue;
    // Each mark overwrites its group's slot, so the last occurrence wins and chains associate to
    // the left: "8 - 3 - 2" splits at the second "-" into (8 - 3) - 2, which gives 3.
    auto mark = [&](int group, size_t length, Code code) {
      groups[group] = Split{true, i, length, code};
    };
    if (WordAt(text, i, "AND")) {
      mark(0, 3, Code::kAnd);
    } else if (WordAt(text, i, "OR")) {
      mark(0, 2, Code::kOr);
    } else if (c == '<') {
      mark(1, 1, Code::kLess);
    } else if (c == '>') {
      mark(1, 1, Code::kGreater);
    } else if (c == '=') {
      mark(1, 1, Code::kEqual);
    } else if (WordAt(text, i, "MOD")) {
      mark(2, 3, Code::kMod);
    } else if (WordAt(text, i, "DIV")) {
      mark(2, 3, Code::kDiv);
    } else if ((c == '+' || c == '-') && FollowsOperand(text, i)) {
      mark(3, 1, c == '+' ? Code::kPlus : Code::kMinus);
    } else if (c == '*') {
      mark(4, 1, Code::kTimes);
    } else if (c == '/') {
      mark(4, 1, Code::kSlash);
    }
  }
  // The first found slot is the loosest group: in "DRUH = 12 AND PLOCHA > 0.5" group 0 holds AND,
  // so the text splits there before either comparison.
  for (const Split& s : groups) {
    if (s.found) return s;
  }
  return {};
}

std::unique_ptr<TTwoPtrOperator> NewBinary(Code code) {
  switch (code) {
    case Code::kAnd:
      return std::make_unique<TAndOperator>();
    case Code::kOr:
      return std::make_unique<TOrOperator>();
    case Code::kLess:
      return std::make_unique<TMensiOperator>();
    case Code::kGreater:
      return std::make_unique<TVetsiOperator>();
    case Code::kEqual:
      return std::make_unique<TRovnoOperator>();
    case Code::kMod:
      return std::make_unique<TModOperator>();
    case Code::kDiv:
      return std::make_unique<TDivOperator>();
    case Code::kPlus:
      return std::make_unique<TPlusOperator>();
    case Code::kMinus:
      return std::make_unique<TMinusOperator>();
    case Code::kTimes:
      return std::make_unique<TKratOperator>();
    case Code::kSlash:
      return std::make_unique<TDelenoOperator>();
  }
  return nullptr;
}

// The one-operand operator of a function keyword, or null for a word that is none.
std::unique_ptr<TOnePtrOperator> NewFunction(std::string_view word) {
  // The word arrives already upper-cased by Word, so "sqrt", "Sqrt" and "SQRT" all match.
  if (word == "ROUND") return std::make_unique<TRoundOperator>();
  if (word == "TRUNC") return std::make_unique<TTruncOperator>();
  if (word == "COS") return std::make_unique<TCosOperator>();
  if (word == "SIN") return std::make_unique<TSinOperator>();
  if (word == "ARCTAN") return std::make_unique<TArcTanOperator>();
  if (word == "EXP") return std::make_unique<TExpOperator>();
  if (word == "FRAC") return std::make_unique<TFracOperator>();
  if (word == "LN") return std::make_unique<TLnOperator>();
  if (word == "SQR") return std::make_unique<TSqrOperator>();
  if (word == "SQRT") return std::make_unique<TSqrtOperator>();
  if (word == "ABS") return std::make_unique<TAbsValOperator>();
  if (word == "TOBOOLEAN") return std::make_unique<TNaBooleanOperator>();
  if (word == "TOCHAR") return std::make_unique<TNaCharOperator>();
  if (word == "TOBYTE") return std::make_unique<TNaByteOperator>();
  if (word == "TOFLOAT") return std::make_unique<TNaFloatOperator>();
  if (word == "TOSTRING") return std::make_unique<TNaStringOperator>();
  if (word == "TOINTEGER") return std::make_unique<TNaIntegerOperator>();
  return nullptr;
}

// These keywords take a bare name in parentheses, which Word wraps in quotes as a string constant.
std::unique_ptr<TClassIsOperator> NewElementTest(std::string_view word) {
  if (word == "CLASS") return std::make_unique<TClassIsOperator>();
  if (word == "ANCESTOR") return std::make_unique<TIsAncestorOperator>();
  if (word == "EXISTSPROP") return std::make_unique<TPropExistsOperator>();
  return nullptr;
}

// Holds no state; each call carries the slice being compiled, its 0-based offset in the whole text
// and its nesting depth, so error positions refer to the whole text.
class Compiler {
 public:
  // `offset`: the position (0-based) of text[0] in the whole expression.
  std::unique_ptr<TOperator> Compile(std::string_view text, size_t offset, int depth) {
    // Checked before any scanning, so an over-deep text fails without recursing further.
    if (depth > kMaxDepth) Fail(kTooDeep, offset, 0);
    if (OnlyBlanks(text)) Fail(kExpectExpression, offset, 0);
    const Split split = FindOperator(text);
    if (split.found) {
      // An operator with nothing before it, as in "AND X", has no left operand and is refused at
      // the slice's first position.
      if (split.pos == 0) Fail(kExpectExpression, offset, 0);
      // An operator that ends the slice has no right operand: "A AND" splits at 2 with length 3,
      // and 5 >= 5 fails at position 6.
      if (split.pos + split.length >= text.size()) Fail(kExpectExpression, offset, text.size());
      auto left = Compile(text.substr(0, split.pos), offset, depth + 1);
      const size_t right_start = split.pos + split.length;
      // The right slice keeps its own offset, so an error inside it still reports a position in
      // the whole text.
      auto right = Compile(text.substr(right_start), offset + right_start, depth + 1);
      auto op = NewBinary(split.code);
      // The new operator takes ownership of both operands, so the unique_ptrs give them up here.
      op->SetOperands(left.release(), right.release());
      return op;
    }
    return Operand(text, offset, depth);
  }

 private:
  // Converts a 0-based index within a slice to a 1-based position in the whole text: offset 4 and
  // index 2 give position 7.
  [[noreturn]] static void Fail(const char* message, size_t offset, size_t index) {
    throw SyntaxExcept(message, static_cast<int>(offset + index + 1));
  }

  // Raises at the first non-blank character from `from` onwards, so an operand may be followed
  // only by blanks.
  static void OnlyBlanksFrom(std::string_view text, size_t from, size_t offset,
                             const char* message) {
    for (size_t i = from; i < text.size(); ++i) {
      if (!IsBlank(text[i])) Fail(message, offset, i);
    }
  }

  // The index of the ")" matching the "(" at `open`, outside quotes; npos when missing.
  static size_t MatchingClose(std::string_view text, size_t open) {
    // The scan starts at the "(" itself, so depth is 1 once it is counted, and the ")" that brings
    // it back to 0 is the match.
    int depth = 0;
    bool quoted = false;
    for (size_t i = open; i < text.size(); ++i) {
      const char c = text[i];
      if (quoted) {
        if (c == '\'') quoted = false;
      } else if (c == '\'') {
        quoted = true;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (--depth == 0) return i;
      }
    }
    return std::string_view::npos;
  }

  std::unique_ptr<TOperator> Operand(std::string_view text, size_t offset, int depth) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    const char c = text[i];  // not at the end: the text is not blanks only
    // The string runs up to the next quote, taken as it stands; there is no escape for a quote
    // inside it.
    if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) Fail(kSyntax, offset, text.size());
      OnlyBlanksFrom(text, close + 1, offset, kSyntax);
      return std::make_unique<TConstOperator>(
          ExprValue::String(std::string(text.substr(i + 1, close - i - 1))));
    }
    if (c == '(') {
      const size_t close = MatchingClose(text, i);
      // An unclosed "(" is reported one past the slice's end: "(1+2" fails at position 5.
      if (close == std::string_view::npos) Fail(kExpectClose, offset, text.size());
      return Compile(text.substr(i + 1, close - i - 1), offset + i + 1, depth + 1);
    }
    // A unary "+" only compiles what follows and adds no operator.
    if (c == '+') {
      if (OnlyBlanks(text.substr(i + 1))) Fail(kExpectExpression, offset, text.size());
      if (text[i + 1] == '\'') Fail(kNoSense, offset, i + 1);
      return Compile(text.substr(i + 1), offset + i + 1, depth + 1);
    }
    // A "-" directly before a digit becomes a negative constant ("-5" is Integer -5); "- 5" or
    // "-X" gets a TUnMinusOperator over the rest.
    if (c == '-') {
      // Reached by a lone "-", which FindOperator does not treat as binary because nothing
      // precedes it.
      if (i + 1 >= text.size()) Fail(kExpectExpression, offset, text.size());
      const char next = text[i + 1];
      if (IsDigit(next)) return Number(text, i, offset);
      if (next == '\'') Fail(kNoSense, offset, i + 1);
      auto rest = Compile(text.substr(i + 1), offset + i + 1, depth + 1);
      auto op = std::make_unique<TUnMinusOperator>();
      op->SetOperand(rest.release());
      return op;
    }
    if (IsDigit(c)) return Number(text, i, offset);
    if (IsLetter(c) || c == '_') return Word(text, i, offset, depth);
    Fail(kBadCharacter, offset, i);
  }

  // A number starting at `start` (a digit, or "-" and a digit).
  static std::unique_ptr<TOperator> Number(std::string_view text, size_t start, size_t offset) {
    size_t end = start + (text[start] == '-' ? 1 : 0);
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
    const std::string_view run = text.substr(start, end - start);
    double value = 0;
    if (!ParseFixedFloat(run, value)) Fail(kBadValue, offset, start);
    OnlyBlanksFrom(text, end, offset, kNumberSyntax);
    if (!std::isfinite(value)) Fail(kBadValue, offset, start);
    // A whole value within int32 range becomes an Integer ("2.0" gives Integer 2); a fraction or a
    // larger value such as "3000000000" stays a Float.
    if (value >= -2147483648.0 && value <= 2147483647.0 && value == std::trunc(value)) {
      return std::make_unique<TConstOperator>(ExprValue::Integer(static_cast<int32_t>(value)));
    }
    return std::make_unique<TConstOperator>(ExprValue::Float(value));
  }

  std::unique_ptr<TOperator> Word(std::string_view text, size_t start, size_t offset, int depth) {
    size_t end = start;
    std::string word;
    while (end < text.size() && IsWordChar(text[end])) word += Upper(text[end++]);

    if (auto test = NewElementTest(word)) {
      if (end >= text.size() || text[end] != '(') Fail(kExpectOpen, offset, end);
      const size_t close = MatchingClose(text, end);
      if (close == std::string_view::npos) Fail(kExpectClose, offset, text.size());
      // The text between the parentheses is wrapped in quotes and compiled as a string constant:
      // CLASS(TFoo) compiles "'TFoo'".
      const std::string quoted = "'" + std::string(text.substr(end + 1, close - end - 1)) + "'";
      // Offset + end places the added opening quote on the "(", so quoted[1] maps back to text[end
      // + 1].
      auto name = Compile(quoted, offset + end, depth + 1);
      OnlyBlanksFrom(text, close + 1, offset, kSyntax);
      test->SetOperand(name.release());
      return test;
    }
    if (auto function = NewFunction(word)) {
      if (end >= text.size() || text[end] != '(') Fail(kExpectOpen, offset, end);
      const size_t close = MatchingClose(text, end);
      if (close == std::string_view::npos) Fail(kExpectClose, offset, text.size());
      auto argument = Compile(text.substr(end + 1, close - end - 1), offset + end + 1, depth + 1);
      OnlyBlanksFrom(text, close + 1, offset, kSyntax);
      function->SetOperand(argument.release());
      return function;
    }
    if (word == "NOT") {
      // NOT takes the rest of the slice, and binary operators were split off earlier, so "NOT A
      // AND B" compiles as (NOT A) AND B.
      auto rest = Compile(text.substr(end), offset + end, depth + 1);
      auto op = std::make_unique<TNotOperator>();
      op->SetOperand(rest.release());
      return op;
    }
    // Any other word is an identifier: it reads the property of that name through an existence
    // test over a string constant.
    OnlyBlanksFrom(text, end, offset, kWordSyntax);
    auto name = std::make_unique<TConstOperator>(ExprValue::String(word));
    auto exists = std::make_unique<TPropExistsOperator>();
    exists->SetOperand(name.release());
    auto read = std::make_unique<TReadPropOperator>();
    read->SetOperand(exists.release());
    return read;
  }
};

}  // namespace

std::unique_ptr<TOperator> CompileExpression(std::string_view text) {
  auto root = Compiler().Compile(text, 0, 0);
  // The whole tree is built before the list is attached, because SetInputList passes the list down
  // to the operands that already exist.
  auto* list = new TShortList();
  root->SetNextElement(list);  // the root holds the list; every operator refers to it
  root->SetInputList(list);
  return root;
}

std::unique_ptr<TCondition> CompileCondition(std::string_view text) {
  auto condition = std::make_unique<TCondition>();
  // Only an empty text leaves the condition without an operand; a text of blanks only still goes
  // to Compile, which raises kExpectExpression.
  if (!text.empty()) condition->SetOperand(Compiler().Compile(text, 0, 0).release());
  auto* list = new TShortList();
  condition->SetNextElement(list);
  condition->SetInputList(list);
  return condition;
}

MaybeValue EvaluateExpression(std::string_view text, TElement* element) {
  // The tree lives only for this call; the result is returned by value, after the tree is
  // released.
  auto root = CompileExpression(text);
  root->InputList()->Put(0, element);
  return root->Evaluate();
}

}  // namespace lhx::scripts
