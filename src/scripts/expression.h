// Expressions and conditions: a text such as DRUH = 12 AND PLOCHA > 0.5 is
// compiled into a tree of operator tools and evaluated with one element as input; the
// identifiers stand for that element's properties.
//
//   std::unique_ptr<TCondition> c = CompileCondition("DRUH = 12 AND PLOCHA > 0.5");
//   c->InputList()->Put(0, &element);
//   bool yes = c->Value();
//
// Evaluation never raises: a combination the operators do not define gives no value. Integer
// overflow and division by zero have defined results (see expression.cpp, "Defined results").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kasor_error.h"
#include "framework/technology.h"
#include "framework/value_elements.h"

namespace lhx::scripts {

// A compile error: its text and the position (1-based) in the compiled expression.
class SyntaxExcept : public KasorError {
 public:
  SyntaxExcept(const std::string& text, int position) : KasorError(text), position_(position) {}
  int Position() const { return position_; }

 private:
  int position_;
};

// One value produced by an operator.
struct ExprValue {
  TType type = TType::_Other;
  bool boolean = false;
  char character = '\0';
  uint8_t byte = 0;
  double real = 0;
  int32_t integer = 0;
  int64_t pointer = 0;
  std::string text;

  static ExprValue Boolean(bool v);
  static ExprValue Char(char v);
  static ExprValue Byte(uint8_t v);
  static ExprValue Float(double v);
  static ExprValue String(std::string v);
  static ExprValue Integer(int32_t v);
  static ExprValue Pointer(int64_t v);

  // Byte, Float or Integer.
  bool IsNumeric() const;
  // Byte or Integer.
  bool IsWhole() const;
  // The numeric value as double (0 for other types).
  double AsDouble() const;
  // The value as a value element (the caller owns it).
  std::unique_ptr<TTypeElement> ToElement() const;
  // GetAsBoolean / GetAsString of the value, as its value element answers them.
  bool AsBoolean() const;
  std::string AsString() const;
};
using MaybeValue = std::optional<ExprValue>;

// The set of result types an operator may produce: bit n for TType value n.
using TypeSet = uint8_t;
constexpr TypeSet TypeBit(TType t) {
  return static_cast<TypeSet>(1u << static_cast<int>(t));
}

// The input list shared by all operators of one compiled tree; position 0 holds the element
// under test. The list does not own the elements it holds.
class TShortList : public TOwnerElement {
  LHX_ELEMENT_CLASS(TShortList, TOwnerElement)

 public:
  TElement* At(int index) const;
  void Put(int index, TElement* element);
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<WeakRef<TElement>> items_;
};

class TOperator : public TTechnology {
  LHX_ELEMENT_CLASS(TOperator, TTechnology)

 public:
  // Evaluates the operands, then this operator; no value when it cannot produce one.
  virtual MaybeValue Evaluate() { return std::nullopt; }
  // The types this operator may produce, from its operands' sets.
  virtual TypeSet ResultTypes() { return 0; }
  // A tree is valid when its root may produce at least one type.
  virtual bool IsValid() { return ResultTypes() != 0; }
  // Attaches the shared input list to this operator and every operand below it.
  virtual void SetInputList(TShortList* /*list*/) {}
  virtual TShortList* InputList() const { return nullptr; }
  // Evaluates and sets as output a new value element held as this tool's child (no output
  // when there is no value).
  void Execute() override;

 private:
  WeakRef<TElement> value_;
};

class TNoPtrOperator : public TOperator {
  LHX_ELEMENT_CLASS(TNoPtrOperator, TOperator)

 public:
  void SetInputList(TShortList* list) override;
  TShortList* InputList() const override { return list_.Get(); }
  int Position() const { return position_; }
  // The element at this operator's position of the input list, or null.
  TElement* InputElement() const;

 protected:
  int OperandCount() const { return static_cast<int>(operands_.size()); }
  TOperator* OperandAt(int index) const;
  // Adds an operand as a sub-tool, which the operator then owns.
  void AddOperand(TOperator* op);

 private:
  WeakRef<TShortList> list_;
  int position_ = 0;
  std::vector<TOperator*> operands_;  // the sub-tools, held by the tools child
};

class TOnePtrOperator : public TNoPtrOperator {
  LHX_ELEMENT_CLASS(TOnePtrOperator, TNoPtrOperator)

 public:
  TOperator* Operand() const { return OperandAt(0); }
  void SetOperand(TOperator* op) { AddOperand(op); }
  // Operand's value, then Apply; no value when the operand has none.
  MaybeValue Evaluate() override;
  TypeSet ResultTypes() override;

 protected:
  virtual MaybeValue Apply(const ExprValue& /*v*/) { return std::nullopt; }
};

class TTwoPtrOperator : public TOnePtrOperator {
  LHX_ELEMENT_CLASS(TTwoPtrOperator, TOnePtrOperator)

 public:
  TOperator* Left() const { return OperandAt(0); }
  TOperator* Right() const { return OperandAt(1); }
  void SetOperands(TOperator* left, TOperator* right);
  MaybeValue Evaluate() override;
  TypeSet ResultTypes() override;

 protected:
  virtual MaybeValue Apply2(const ExprValue& /*l*/, const ExprValue& /*r*/) { return std::nullopt; }
  // Types that samples of the operand types do not show (for "*": the Float of an overflow).
  virtual TypeSet ExtraTypes(TypeSet /*left*/, TypeSet /*right*/) { return 0; }
};

class TConstOperator : public TNoPtrOperator {
  LHX_ELEMENT_CLASS(TConstOperator, TNoPtrOperator)

 public:
  TConstOperator() = default;
  explicit TConstOperator(ExprValue value) : value_(std::move(value)) {}
  const ExprValue& Constant() const { return value_; }
  MaybeValue Evaluate() override { return value_; }
  TypeSet ResultTypes() override { return TypeBit(value_.type); }

 private:
  ExprValue value_;
};

// CLASS(name), ANCESTOR(name), EXISTSPROP(name): the operand is a string constant.
class TClassIsOperator : public TOnePtrOperator {
  LHX_ELEMENT_CLASS(TClassIsOperator, TOnePtrOperator)

 public:
  MaybeValue Evaluate() override;
  TypeSet ResultTypes() override { return TypeBit(TType::_Boolean); }
  std::string ConstantText() const;
};
class TIsAncestorOperator : public TClassIsOperator {
  LHX_ELEMENT_CLASS(TIsAncestorOperator, TClassIsOperator)

 public:
  MaybeValue Evaluate() override;
};
class TPropExistsOperator : public TClassIsOperator {
  LHX_ELEMENT_CLASS(TPropExistsOperator, TClassIsOperator)

 public:
  MaybeValue Evaluate() override;
};

// Reads the property named by its operand (a TPropExistsOperator over a string constant).
class TReadPropOperator : public TOnePtrOperator {
  LHX_ELEMENT_CLASS(TReadPropOperator, TOnePtrOperator)

 public:
  std::string PropertyName() const;
  MaybeValue Evaluate() override;
  TypeSet ResultTypes() override;
};

// The value of an identifier: the property read on one element, by name (no value for a null
// element).
MaybeValue ReadPropertyValue(TElement* element, const std::string& name);

#define LHX_UNARY_OPERATOR(Name)                   \
  class Name : public TOnePtrOperator {            \
    LHX_ELEMENT_CLASS(Name, TOnePtrOperator)       \
                                                   \
   protected:                                      \
    MaybeValue Apply(const ExprValue& v) override; \
  };

LHX_UNARY_OPERATOR(TAbsValOperator)
LHX_UNARY_OPERATOR(TRoundOperator)
LHX_UNARY_OPERATOR(TTruncOperator)
LHX_UNARY_OPERATOR(TCosOperator)
LHX_UNARY_OPERATOR(TSinOperator)
LHX_UNARY_OPERATOR(TArcTanOperator)
LHX_UNARY_OPERATOR(TExpOperator)
LHX_UNARY_OPERATOR(TFracOperator)
LHX_UNARY_OPERATOR(TLnOperator)
LHX_UNARY_OPERATOR(TSqrOperator)
LHX_UNARY_OPERATOR(TSqrtOperator)
LHX_UNARY_OPERATOR(TUnMinusOperator)
LHX_UNARY_OPERATOR(TNotOperator)
LHX_UNARY_OPERATOR(TNaBooleanOperator)
LHX_UNARY_OPERATOR(TNaCharOperator)
LHX_UNARY_OPERATOR(TNaByteOperator)
LHX_UNARY_OPERATOR(TNaFloatOperator)
LHX_UNARY_OPERATOR(TNaStringOperator)
LHX_UNARY_OPERATOR(TNaIntegerOperator)
#undef LHX_UNARY_OPERATOR

#define LHX_BINARY_OPERATOR(Name, Base)                                 \
  class Name : public Base {                                            \
    LHX_ELEMENT_CLASS(Name, Base)                                       \
                                                                        \
   protected:                                                           \
    MaybeValue Apply2(const ExprValue& l, const ExprValue& r) override; \
  };

LHX_BINARY_OPERATOR(TPlusOperator, TTwoPtrOperator)
LHX_BINARY_OPERATOR(TMinusOperator, TTwoPtrOperator)
LHX_BINARY_OPERATOR(TDelenoOperator, TTwoPtrOperator)
LHX_BINARY_OPERATOR(TModOperator, TTwoPtrOperator)
LHX_BINARY_OPERATOR(TDivOperator, TTwoPtrOperator)

class TKratOperator : public TTwoPtrOperator {
  LHX_ELEMENT_CLASS(TKratOperator, TTwoPtrOperator)

 protected:
  MaybeValue Apply2(const ExprValue& l, const ExprValue& r) override;
  TypeSet ExtraTypes(TypeSet left, TypeSet right) override;
};

// AND and OR: the right operand is evaluated only when the left does not decide.
class TAndOperator : public TTwoPtrOperator {
  LHX_ELEMENT_CLASS(TAndOperator, TTwoPtrOperator)

 public:
  MaybeValue Evaluate() override;
  TypeSet ResultTypes() override;

 protected:
  // The left value that decides without the right operand.
  virtual bool Decisive() const { return false; }
};
class TOrOperator : public TAndOperator {
  LHX_ELEMENT_CLASS(TOrOperator, TAndOperator)

 protected:
  bool Decisive() const override { return true; }
};

// The comparisons: -1, 0 or 1 from Compare, or no value.
class TCompareOperator : public TTwoPtrOperator {
  LHX_ELEMENT_CLASS(TCompareOperator, TTwoPtrOperator)

 protected:
  enum class Kind { kLess, kGreater, kEqual };
  virtual Kind CompareKind() const { return Kind::kEqual; }
  MaybeValue Apply2(const ExprValue& l, const ExprValue& r) override;
};
class TVetsiOperator : public TCompareOperator {
  LHX_ELEMENT_CLASS(TVetsiOperator, TCompareOperator)

 protected:
  Kind CompareKind() const override { return Kind::kGreater; }
};
class TMensiOperator : public TCompareOperator {
  LHX_ELEMENT_CLASS(TMensiOperator, TCompareOperator)

 protected:
  Kind CompareKind() const override { return Kind::kLess; }
};
class TRovnoOperator : public TCompareOperator {
  LHX_ELEMENT_CLASS(TRovnoOperator, TCompareOperator)

 protected:
  Kind CompareKind() const override { return Kind::kEqual; }
};

// The root of a compiled condition, named "Condition".
class TCondition : public TOnePtrOperator {
  LHX_ELEMENT_CLASS(TCondition, TOnePtrOperator)

 public:
  TCondition() { SetName("Condition"); }
  // True only when the operand produced a true _Boolean value.
  bool Value();
  MaybeValue Evaluate() override { return ExprValue::Boolean(Value()); }
  TypeSet ResultTypes() override { return TypeBit(TType::_Boolean); }
  // Valid when the operand may produce a type (a condition without operand is false).
  bool IsValid() override;
  // Sets as output a new TBooleanElement holding Value().
  void Execute() override;
  // Puts the element under test at position 0 of the input list and answers Value().
  bool Test(TElement* element);
};

// Compiles an expression text; raises SyntaxExcept. The result has a new TShortList
// attached (held by the root). The caller owns the result.
std::unique_ptr<TOperator> CompileExpression(std::string_view text);
// A TCondition named "Condition" over the compiled text (no operand for an empty text),
// with a new TShortList attached. The caller owns the result.
std::unique_ptr<TCondition> CompileCondition(std::string_view text);
// Compiles and evaluates the expression with `element` as input.
MaybeValue EvaluateExpression(std::string_view text, TElement* element = nullptr);

// Compiles Command; the root operator becomes the output, held as this tool's child until
// the next Execute (ReleaseOutput hands it over to the caller).
class TExpressionCreator : public TTool {
  LHX_ELEMENT_CLASS(TExpressionCreator, TTool)

 public:
  const std::string& GetCommand() const { return command_; }
  void SetCommand(const std::string& command) { command_ = command; }
  void Execute() override;
  // The output, no longer held by this tool: the caller owns it.
  TOperator* ReleaseOutput();

 protected:
  virtual std::unique_ptr<TOperator> Compile();
  void HoldOutput(std::unique_ptr<TOperator> root);

 private:
  std::string command_;
  WeakRef<TOperator> held_;
};

class TCondCreator : public TExpressionCreator {
  LHX_ELEMENT_CLASS(TCondCreator, TExpressionCreator)

 protected:
  std::unique_ptr<TOperator> Compile() override;
};

// Registers the operator, creator and selector classes.
void RegisterExpressionClasses();

}  // namespace lhx::scripts
