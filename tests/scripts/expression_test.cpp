/*
 * Tests the expression language: EvaluateExpression gives a MaybeValue that is empty when the text
 * has no value, and CompileExpression throws SyntaxExcept with a message and a position counted
 * from 1. The Expect helpers check the value's type tag as well as its value. TExprSample
 * publishes one property of each kind that a property read knows, and TDynamicProperties supplies
 * properties as text. Later tests cover conditions, which are true only for a true Boolean, the
 * result types of operator trees, and the creators that compile a Command property into an
 * operator tree.
 */
#include "scripts/expression.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "framework/class_info.h"
#include "framework/entity.h"
#include "framework/list_elements.h"
#include "platform/number_settings.h"

namespace lhx::scripts {
namespace {

// An element with one published property of each kind the property read knows.
class TExprSample : public TOwnerEntity {
  // The properties have getters only, so the scripts here can read them but not set them.
  LHX_ELEMENT_CLASS(TExprSample, TOwnerEntity)

 public:
  int druh = 0;
  double plocha = 0;
  bool flag = false;
  int colour = 0;
  char letter = 'x';
  std::string text;
};

const ClassInfo& TExprSample::StaticClass() {
  using T = TExprSample;
  static const ClassInfo info =
      ClassBuilder<T>("TExprSample")
          .Integer("DRUH", [](T& s) { return s.druh; })
          .Float("PLOCHA", [](T& s) { return s.plocha; })
          .Boolean("Flag", [](T& s) { return s.flag; })
          .Enumeration("Colour", {"clRed", "clGreen"}, [](T& s) { return s.colour; })
          .Char("Letter", [](T& s) { return s.letter; })
          .String("Text", [](T& s) { return s.text; })
          .Build();
  return info;
}

// The element is the input for property reads; with null, every property read gives no value.
MaybeValue Eval(const std::string& text, TElement* element = nullptr) {
  return EvaluateExpression(text, element);
}

// A failed ASSERT returns only from this helper, so the calling test goes on with its next check.
void ExpectInteger(const std::string& text, int32_t expected, TElement* e = nullptr) {
  MaybeValue v = Eval(text, e);
  ASSERT_TRUE(v.has_value()) << text;
  EXPECT_EQ(v->type, TType::_Integer) << text;
  EXPECT_EQ(v->integer, expected) << text;
}

void ExpectFloat(const std::string& text, double expected, TElement* e = nullptr) {
  MaybeValue v = Eval(text, e);
  ASSERT_TRUE(v.has_value()) << text;
  EXPECT_EQ(v->type, TType::_Float) << text;
  EXPECT_DOUBLE_EQ(v->real, expected) << text;
}

void ExpectBoolean(const std::string& text, bool expected, TElement* e = nullptr) {
  MaybeValue v = Eval(text, e);
  ASSERT_TRUE(v.has_value()) << text;
  EXPECT_EQ(v->type, TType::_Boolean) << text;
  EXPECT_EQ(v->boolean, expected) << text;
}

void ExpectNone(const std::string& text, TElement* e = nullptr) {
  EXPECT_FALSE(Eval(text, e).has_value()) << text;
}

// Positions count from 1. For example, "1 +" reports 4, one past its last character.
void ExpectError(const std::string& text, const std::string& message, int position) {
  try {
    CompileExpression(text);
    ADD_FAILURE() << "no error for " << text;
  } catch (const SyntaxExcept& e) {
    EXPECT_EQ(std::string(e.what()), message) << text;
    EXPECT_EQ(e.Position(), position) << text;
  }
}

TEST(Expression, WorkedCases) {
  ExpectInteger("1 + 2 * 3", 7);
  ExpectInteger("7 + 5 MOD 3", 0);  // (7 + 5) MOD 3
  ExpectInteger("10 - 2 - 3", 5);
  ExpectFloat("2.5 + 1", 3.5);
  MaybeValue ab = Eval("'a' + 'b'");
  ASSERT_TRUE(ab);
  EXPECT_EQ(ab->type, TType::_String);
  EXPECT_EQ(ab->text, "ab");
  ExpectNone("'a' + 1");
  // 65536 * 65536 = 4294967296 does not fit in 32 bits, so the product becomes a _Float instead of
  // wrapping, while 1000 * 1000 stays an _Integer.
  ExpectFloat("65536 * 65536", 4294967296.0);
  ExpectInteger("1000 * 1000", 1000000);
  // A zero divisor in DIV or MOD gives no value instead of throwing.
  ExpectNone("7 DIV 0");
  ExpectNone("7 MOD 0");
  // "/" gives a _Float even when both operands are integers: 7 / 2 = 3.5.
  ExpectFloat("7 / 2", 3.5);
  // The missing right operand is reported at position 9, one past the 8 characters of the text.
  ExpectError("PLOCHA >", "Ocekavam vyraz", 9);
}

TEST(Expression, PrecedenceAndAssociativity) {
  ExpectInteger("2 * 3 + 4", 10);
  ExpectInteger("(1 + 2) * 3", 9);
  ExpectInteger("20 DIV 3 * 2", 3);  // DIV binds less tightly than *
  ExpectInteger("2 * -3", -6);
  ExpectInteger("-3 * 2", -6);
  ExpectInteger("- (2 + 3)", -5);
  ExpectInteger("+4", 4);
  ExpectInteger("8 - -2", 10);
  ExpectFloat("12 / 4 / 3", 1.0);
  ExpectBoolean("1 < 2 AND 3 > 2", true);
  ExpectBoolean("1 > 2 OR 3 > 2", true);
  ExpectBoolean("NOT (1 > 2)", true);
  ExpectNone("NOT 1 > 2");                 // the comparison splits first: (NOT 1) > 2
  ExpectBoolean("1 = 1 and 2 = 2", true);  // keywords in any case
}

TEST(Expression, IntegerDivisionAndRemainder) {
  ExpectInteger("7 DIV 2", 3);
  // DIV truncates toward zero (-7 DIV 2 = -3, not -4), and MOD takes the sign of its left operand:
  // -7 MOD 2 = -1, 7 MOD -2 = 1.
  ExpectInteger("-7 DIV 2", -3);
  ExpectInteger("-7 MOD 2", -1);
  ExpectInteger("7 MOD -2", 1);
  // DIV takes integers only; a float operand gives no value.
  ExpectNone("7.5 DIV 2");
}

TEST(Expression, OverflowAndDivisionByZeroHaveDefinedResults) {
  // An integer result outside 32 bits becomes an exact _Float, and that includes negating
  // -2147483648 and -2147483648 DIV -1. The matching MOD stays an _Integer 0.
  ExpectFloat("2147483647 + 1", 2147483648.0);
  ExpectFloat("-2147483648 - 1", -2147483649.0);
  ExpectFloat("-(-2147483648)", 2147483648.0);
  ExpectFloat("ABS(-2147483648)", 2147483648.0);
  ExpectFloat("-2147483648 DIV -1", 2147483648.0);
  ExpectInteger("-2147483648 MOD -1", 0);
  ExpectInteger("-2147483647 * 1", -2147483647);
  ExpectFloat("-2147483648 * 1", -2147483648.0);  // the product is above 2147483647
  ExpectFloat("-2147483648 * -1", 2147483648.0);
  // A conversion from float to integer that is out of range gives no value. So does a float result
  // that overflows, such as EXP(100000), and a division by zero with floats.
  ExpectNone("ROUND(EXP(100))");
  ExpectNone("TRUNC(-EXP(100))");
  ExpectNone("ROUND(99999999999.5)");
  ExpectNone("TRUNC(99999999999.5)");
  ExpectNone("TOINTEGER(99999999999.5)");
  ExpectNone("1 / 0");
  ExpectNone("1.5 / 0.0");
  ExpectNone("EXP(100000)");
  ExpectFloat("99999999999", 99999999999.0);  // a literal beyond 32 bits is a _Float
}

TEST(Expression, Functions) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  ExpectInteger("ROUND(2.5)", 2);
  ExpectInteger("ROUND(3.5)", 4);
  // TRUNC cuts toward zero, so -3.7 gives -3.
  ExpectInteger("TRUNC(-3.7)", -3);
  ExpectFloat("ABS(-1.5)", 1.5);
  ExpectInteger("ABS(-4)", 4);
  // SQR of an integer gives a _Float.
  ExpectFloat("SQR(3)", 9.0);
  ExpectFloat("SQRT(9)", 3.0);
  // Arguments outside a function's domain give no value.
  ExpectNone("SQRT(-1)");
  ExpectNone("LN(0)");
  ExpectFloat("LN(1)", 0.0);
  ExpectFloat("COS(0)", 1.0);
  ExpectFloat("SIN(0)", 0.0);
  ExpectFloat("ARCTAN(0)", 0.0);
  ExpectFloat("EXP(0)", 1.0);
  ExpectFloat("FRAC(2.25)", 0.25);
  ExpectFloat("TOFLOAT(3)", 3.0);
  ExpectInteger("TOINTEGER(3.9)", 3);
  // TOBYTE keeps the low 8 bits: 300 - 256 = 44.
  ExpectInteger("TOINTEGER(TOBYTE(300))", 44);
  ExpectBoolean("TOBOOLEAN(2)", true);
  // TOBOOLEAN takes the integer 2 as true but refuses a float with a fraction.
  ExpectNone("TOBOOLEAN(2.5)");
  MaybeValue c = Eval("TOCHAR(TOBYTE(65))");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type, TType::_Char);
  EXPECT_EQ(c->character, 'A');
  MaybeValue s = Eval("TOSTRING(12) + 'x'");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, "12x");
  // NOT needs a Boolean operand.
  ExpectNone("NOT 1");
}

TEST(Expression, Comparisons) {
  // Integer and float compare by value, and two floats count as equal when they differ by less
  // than 1E-13.
  ExpectBoolean("1 = 1.0", true);
  ExpectBoolean("0.1 + 0.2 = 0.3", true);  // difference below 1E-13
  ExpectBoolean("'abc' < 'abd'", true);
  ExpectBoolean("'B' < 'a'", true);  // byte-wise, case-sensitive
  ExpectBoolean("'a' = 'a'", true);
  // A string and a number cannot be compared, so the comparison has no value.
  ExpectNone("'a' = 1");
  // Booleans can be tested for equality but not ordered.
  ExpectBoolean("(1 = 1) = (2 = 2)", true);
  ExpectNone("(1 = 1) > (2 = 1)");
  ExpectNone("(1 = 1) < (2 = 1)");
}

TEST(Expression, AndOrShortCircuitAndConvertTheRightOperand) {
  ExpectBoolean("1 > 2 AND 1 / 0 = 1", false);  // right not evaluated
  // With a true left operand, OR does not evaluate the right one, so the string there is never
  // converted.
  ExpectBoolean("1 < 2 OR 'x'", true);
  ExpectNone("1 < 2 AND 1 / 0 = 1");   // right has no value
  // When AND's left operand is true, the right value is converted to a Boolean: 5 and 'ANO' both
  // give true.
  ExpectBoolean("1 < 2 AND 5", true);  // right's value as a Boolean
  ExpectBoolean("1 < 2 AND 'ANO'", true);
  ExpectNone("1 AND 1 < 2");  // left not a Boolean
}

TEST(Expression, CompileErrors) {
  // Empty or blank text reports position 1.
  ExpectError("", "Ocekavam vyraz", 1);
  ExpectError("   ", "Ocekavam vyraz", 1);
  ExpectError("* 3", "Ocekavam vyraz", 1);
  ExpectError("AND 1", "Ocekavam vyraz", 1);
  ExpectError("1 +", "Ocekavam vyraz", 4);
  ExpectError("1 + ", "Ocekavam vyraz", 4);
  ExpectError("(1 + 2", "Ocekavam: )", 7);
  ExpectError("ROUND 2", "Ocekavam: (", 6);
  ExpectError("ROUND(2", "Ocekavam: )", 8);
  ExpectError("CLASS x", "Ocekavam: (", 6);
  // The position points at b, the word that cannot follow the string.
  ExpectError("'a' b", "Chyba v syntaxi", 5);
  // A sign before a string is refused while compiling, at the position just after the sign.
  ExpectError("+'a'", "Vyraz nema smysl", 2);
  ExpectError("-'a'", "Vyraz nema smysl", 2);
  // A malformed number is reported at its first character.
  ExpectError("1.2.3", "Chybna hodnota", 1);
  ExpectError("12a", "Chyba v sytaxi", 3);
  ExpectError("ABC DEF", "Chyba v systaxi", 5);
  // The stray "#" is at position 5.
  ExpectError("1 + #", "Nesmyslny znak", 5);
  // The text after a complete function call is reported at the x, position 10.
  ExpectError("ROUND(2) x", "Chyba v syntaxi", 10);
  // Both spacings of the missing operand report position 9.
  ExpectError("1 + (2 * )", "Ocekavam vyraz", 9);
  ExpectError("1 + (2 *)", "Ocekavam vyraz", 9);
}

TEST(Expression, TextAfterAClosingParenthesisIsNotExamined) {
  ExpectInteger("(2) 3", 2);
}

TEST(Expression, KeywordsThatAreIdentifiers) {
  TExprSample e;
  // FIND, ODD ... compile as property reads; the sample has no such property.
  ExpectNone("ODD", &e);
  ExpectNone("FIND", &e);
}

TEST(Expression, PropertyReads) {
  TExprSample e;
  e.druh = 12;
  e.plocha = 0.75;
  e.flag = true;
  e.letter = 'q';
  e.text = "abc";
  // Property names match without regard to case, so druh reads DRUH.
  ExpectInteger("DRUH", 12, &e);
  ExpectInteger("druh + 1", 13, &e);
  ExpectFloat("PLOCHA", 0.75, &e);
  ExpectBoolean("FLAG", true, &e);
  ExpectNone("COLOUR", &e);  // an enumeration that is not Boolean
  MaybeValue c = Eval("LETTER", &e);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type, TType::_Char);
  EXPECT_EQ(c->character, 'q');
  MaybeValue t = Eval("TEXT", &e);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->type, TType::_String);
  ExpectBoolean("DRUH = 12 AND PLOCHA > 0.5", true, &e);
  ExpectNone("DRUH");  // no input element
}

TEST(Expression, DynamicPropertiesReadByTheirText) {
  TDynamicProperties bag;
  // Dynamic properties hold text, and a read parses it: "12.5" gives a _Float, "7" an _Integer,
  // other text a _String, and empty text no value.
  bag.SetPropertyText("A", "12.5");
  bag.SetPropertyText("B", "7");
  bag.SetPropertyText("C", "hello");
  bag.SetPropertyText("E", "");
  ExpectFloat("A", 12.5, &bag);
  ExpectInteger("B", 7, &bag);
  MaybeValue c = Eval("C", &bag);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->type, TType::_String);
  EXPECT_EQ(c->text, "hello");
  ExpectNone("E", &bag);
  ExpectNone("MISSING", &bag);
  // The separator is global state and is restored at the end. Under ',' both "12,5" and the
  // earlier "12.5" read as 12.5.
  const char saved = platform::DecimalSeparator();
  platform::SetDecimalSeparator(',');
  bag.SetPropertyText("D", "12,5");
  ExpectFloat("D", 12.5, &bag);
  ExpectFloat("A", 12.5, &bag);
  platform::SetDecimalSeparator(saved);
}

TEST(Expression, ClassAncestorAndExistsProp) {
  TExprSample e;
  // CLASS matches the element's own class name without regard to case, and ANCESTOR is true only
  // for its base classes. EXISTSPROP with an empty name is false, and with no element the result
  // has no value.
  ExpectBoolean("CLASS(texprsample)", true, &e);
  ExpectBoolean("CLASS(TOwnerEntity)", false, &e);
  ExpectBoolean("ANCESTOR(TOwnerEntity)", true, &e);
  ExpectBoolean("ANCESTOR(TTool)", false, &e);
  ExpectBoolean("EXISTSPROP(plocha)", true, &e);
  ExpectBoolean("EXISTSPROP(NOPE)", false, &e);
  ExpectBoolean("EXISTSPROP()", false, &e);
  ExpectNone("CLASS(TExprSample)");
}

TEST(Condition, TrueOnlyForATrueBoolean) {
  TExprSample e;
  // A compiled condition is named "Condition", and Test is true only when the result is a _Boolean
  // true. The integer DRUH, and an empty condition that is not valid, both test false.
  auto c = CompileCondition("DRUH = 12");
  EXPECT_EQ(c->GetName(), "Condition");
  EXPECT_FALSE(c->Test(&e));
  e.druh = 12;
  EXPECT_TRUE(c->Test(&e));
  auto number = CompileCondition("DRUH");
  EXPECT_FALSE(number->Test(&e));  // an _Integer is not a true _Boolean
  auto empty = CompileCondition("");
  EXPECT_FALSE(empty->Test(&e));
  EXPECT_FALSE(empty->IsValid());
  c->Execute();
  auto* out = dynamic_cast<TBooleanElement*>(c->GetOutput());
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->GetAsBoolean());
}

TEST(Condition, EmptyPropertyTextIsFalse) {
  TDynamicProperties bag;
  // The empty text has no value, so the comparison has none and the condition is false.
  bag.SetPropertyText("DRUH", "");
  auto c = CompileCondition("DRUH = 12");
  EXPECT_FALSE(c->Test(&bag));
}

TEST(Operators, ResultTypesValidateTrees) {
  // IsValid checks the operand types while compiling: 'a' - 1 and NOT 1 fail, but a read of the
  // unknown property X passes.
  EXPECT_TRUE(CompileExpression("1 + 2")->IsValid());
  EXPECT_FALSE(CompileExpression("'a' - 1")->IsValid());
  EXPECT_FALSE(CompileExpression("NOT 1")->IsValid());
  auto times = CompileExpression("2 * 3");
  // "*" is given both result types, since an integer product that overflows becomes a _Float.
  EXPECT_EQ(times->ResultTypes(), TypeBit(TType::_Integer) | TypeBit(TType::_Float));
  EXPECT_EQ(CompileExpression("1 < 2")->ResultTypes(), TypeBit(TType::_Boolean));
  EXPECT_TRUE(CompileExpression("X + 1")->IsValid());
}

TEST(Operators, ExecuteSetsAValueElementAsOutput) {
  // Execute places the value in a value element as the output; when there is no value, the output
  // is null.
  auto op = CompileExpression("2 + 3");
  op->Execute();
  auto* out = dynamic_cast<TIntegerElement*>(op->GetOutput());
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetAsInteger(), 5);
  auto none = CompileExpression("1 / 0");
  none->Execute();
  EXPECT_EQ(none->GetOutput(), nullptr);
}

TEST(Creators, CompileTheirCommand) {
  TExpressionCreator creator;
  // The creator's output is the root operator of the compiled tree, and its operands sit in its
  // input list. An empty command leaves no output.
  creator.SetCommand("1 + 1");
  creator.Execute();
  auto* root = dynamic_cast<TPlusOperator*>(creator.GetOutput());
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->InputList(), nullptr);
  EXPECT_EQ(root->Evaluate()->integer, 2);
  creator.SetCommand("");
  creator.Execute();
  EXPECT_EQ(creator.GetOutput(), nullptr);

  TCondCreator cond;
  cond.SetCommand("1 < 2");
  cond.Execute();
  auto* condition = dynamic_cast<TCondition*>(cond.GetOutput());
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->GetName(), "Condition");
  EXPECT_TRUE(condition->Value());
  // ReleaseOutput gives the condition away, so the unique_ptr now owns and frees it.
  std::unique_ptr<TOperator> taken(cond.ReleaseOutput());
  EXPECT_EQ(taken.get(), condition);

  // A command that fails to compile throws from Execute and leaves no output behind.
  cond.SetCommand("1 <");
  EXPECT_THROW(cond.Execute(), SyntaxExcept);
  EXPECT_EQ(cond.GetOutput(), nullptr);
}

TEST(Creators, CommandIsAPublishedProperty) {
  // The Command property is found by name without regard to case.
  EXPECT_NE(TExpressionCreator::StaticClass().Find("Command"), nullptr);
  EXPECT_NE(TCondCreator::StaticClass().Find("command"), nullptr);
}

}  // namespace
}  // namespace lhx::scripts
