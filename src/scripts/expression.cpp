// The operators of expressions and their evaluation.
//
// Defined results (issue 12): integer overflow and division by zero are never left to the
// machine: the result here is defined and never undefined behaviour:
// - +, - and unary - of whole numbers whose exact result leaves the 32-bit range give the
//   _Float of the exact result (as "*" does for a product);
// - ABS of the smallest integer gives the _Float 2147483648;
// - DIV of the smallest integer by -1 gives the _Float 2147483648; MOD of it by -1 gives 0;
// - ROUND, TRUNC and TOINTEGER of a float that is not a number or whose result leaves the
//   32-bit range give no value;
// - "/" by 0 gives no value; so do the float functions whose result is not finite.
#include "scripts/expression.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/class_info.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace lhx::scripts {

namespace {

// Held as 64-bit so that sums, differences and negations of 32-bit values can be compared against
// the limits without overflowing first.
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// An exact whole result: _Integer when it fits, else the _Float of it.
ExprValue WholeResult(int64_t v) {
  // A value just outside the range becomes a float. For example, 2147483647 + 1 = 2147483648 is
  // above kIntMax, so the result is the _Float 2147483648.0 rather than a wrapped negative
  // integer.
  if (v < kIntMin || v > kIntMax) return ExprValue::Float(static_cast<double>(v));
  return ExprValue::Integer(static_cast<int32_t>(v));
}

// The caller checks IsWhole first. A _Byte is widened from its unsigned field; every other type
// reads the integer field.
int64_t WholeOf(const ExprValue& v) {
  return v.type == TType::_Byte ? v.byte : v.integer;
}

// A finite float result, or no value.
MaybeValue FiniteFloat(double v) {
  // Rejects both infinity and NaN. For example, exp(1000) overflows to infinity and gives no
  // value.
  if (!std::isfinite(v)) return std::nullopt;
  return ExprValue::Float(v);
}

// A float made whole (already rounded or truncated) as _Integer, or no value out of range.
MaybeValue IntegerFromWholeFloat(double v) {
  // NaN is tested on its own because every comparison with NaN is false, so the range test alone
  // would let it through to the cast. 2147483648.0 is refused; -2147483648.0 is accepted.
  if (std::isnan(v) || v < static_cast<double>(kIntMin) || v > static_cast<double>(kIntMax)) {
    return std::nullopt;
  }
  return ExprValue::Integer(static_cast<int32_t>(v));
}

// One value of each type, used to find the result types an operator may produce.
ExprValue Sample(TType t) {
  // Result types are found by applying the operator to these one-per-type values. A type that
  // appears only for other values (such as a float from overflow) is not found this way;
  // ExtraTypes adds such types. Types not listed give a default ExprValue.
  switch (t) {
    case TType::_Boolean:
      return ExprValue::Boolean(true);
    case TType::_Char:
      return ExprValue::Char('a');
    case TType::_Byte:
      return ExprValue::Byte(1);
    case TType::_Float:
      return ExprValue::Float(1.5);
    case TType::_String:
      return ExprValue::String("a");
    case TType::_Integer:
      return ExprValue::Integer(1);
    case TType::_Pointer:
      return ExprValue::Pointer(1);
    default:
      return ExprValue{};
  }
}

// Every type that Sample has a value for; the ResultTypes loops walk this list in order.
constexpr TType kAllTypes[] = {TType::_Boolean, TType::_Char,    TType::_Byte,   TType::_Float,
                               TType::_String,  TType::_Integer, TType::_Pointer};

// The type bits of the whole-number types; TKratOperator::ExtraTypes tests operand sets against
// it.
const TypeSet kWholeTypes = TypeBit(TType::_Byte) | TypeBit(TType::_Integer);

}  // namespace

// ---- ExprValue ----

ExprValue ExprValue::Boolean(bool v) {
  // Each factory sets the type tag and only the one matching field; the other fields keep their
  // defaults.
  ExprValue r;
  r.type = TType::_Boolean;
  r.boolean = v;
  return r;
}
ExprValue ExprValue::Char(char v) {
  ExprValue r;
  r.type = TType::_Char;
  r.character = v;
  return r;
}
ExprValue ExprValue::Byte(uint8_t v) {
  ExprValue r;
  r.type = TType::_Byte;
  r.byte = v;
  return r;
}
ExprValue ExprValue::Float(double v) {
  ExprValue r;
  r.type = TType::_Float;
  r.real = v;
  return r;
}
ExprValue ExprValue::String(std::string v) {
  ExprValue r;
  r.type = TType::_String;
  r.text = std::move(v);
  return r;
}
ExprValue ExprValue::Integer(int32_t v) {
  ExprValue r;
  r.type = TType::_Integer;
  r.integer = v;
  return r;
}
ExprValue ExprValue::Pointer(int64_t v) {
  ExprValue r;
  r.type = TType::_Pointer;
  r.pointer = v;
  return r;
}

// _Char and _Boolean are not numeric here, so arithmetic on them gives no value.
bool ExprValue::IsNumeric() const {
  return type == TType::_Byte || type == TType::_Float || type == TType::_Integer;
}
bool ExprValue::IsWhole() const {
  return type == TType::_Byte || type == TType::_Integer;
}

// Gives 0 for non-numeric types, so callers test IsNumeric before trusting the result.
double ExprValue::AsDouble() const {
  switch (type) {
    case TType::_Byte:
      return byte;
    case TType::_Float:
      return real;
    case TType::_Integer:
      return integer;
    default:
      return 0;
  }
}

// Wraps the value in a new element of the matching class and hands ownership to the caller. It
// gives nullptr for a type with no element class.
std::unique_ptr<TTypeElement> ExprValue::ToElement() const {
  switch (type) {
    case TType::_Boolean:
      return std::make_unique<TBooleanElement>(boolean);
    case TType::_Char:
      return std::make_unique<TCharElement>(character);
    case TType::_Byte:
      return std::make_unique<TByteElement>(byte);
    case TType::_Float:
      return std::make_unique<TFloatElement>(real);
    case TType::_String:
      return std::make_unique<TStringElement>(text);
    case TType::_Integer:
      return std::make_unique<TIntegerElement>(integer);
    case TType::_Pointer:
      return std::make_unique<TPointerElement>(pointer);
    default:
      return nullptr;
  }
}

// Non-boolean values are converted through a temporary element's GetAsBoolean; a value with no
// element reads as false.
bool ExprValue::AsBoolean() const {
  if (type == TType::_Boolean) return boolean;
  auto element = ToElement();
  return element ? element->GetAsBoolean() : false;
}

// As with AsBoolean, non-strings are converted through a temporary element; a value with no
// element gives an empty text.
std::string ExprValue::AsString() const {
  if (type == TType::_String) return text;
  auto element = ToElement();
  return element ? element->GetAsString() : std::string();
}

// ---- TShortList ----

const ClassInfo& TShortList::StaticClass() {
  // A function-local static: the class info is built once, on the first call.
  static const ClassInfo info = ClassBuilder<TShortList>("TShortList").Build();
  return info;
}

// An index out of range gives nullptr, not an error.
TElement* TShortList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].Get();
}

// A negative index is ignored. An index past the end grows the list: Put(3, e) on an empty list
// makes four slots, with slots 0 to 2 left empty.
void TShortList::Put(int index, TElement* element) {
  if (index < 0) return;
  if (index >= Count()) items_.resize(static_cast<size_t>(index) + 1);
  items_[static_cast<size_t>(index)] = element;
}

// ---- TOperator ----

const ClassInfo& TOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TOperator>("TOperator").Build();
  return info;
}

// The value made by the previous run is freed first, so repeated Execute calls do not pile up
// elements. Output is cleared, so a run that gives no value leaves the output null.
void TOperator::Execute() {
  TTool::Execute();
  if (TElement* old = value_.Get()) FreeElement(old);
  value_ = nullptr;
  SetOutput(nullptr);
  MaybeValue v = Evaluate();
  if (!v) return;
  // Ownership is released from the unique_ptr and the element is passed to SetNextElement. value_
  // keeps only a reference, so the next Execute can free it.
  TTypeElement* element = v->ToElement().release();
  if (element == nullptr) return;
  SetNextElement(element);
  value_ = element;
  SetOutput(element);
}

// ---- TNoPtrOperator ----

const ClassInfo& TNoPtrOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TNoPtrOperator>("TNoPtrOperator").Build();
  return info;
}

// The list is passed down to every operand, which passes it to its own operands, so the whole tree
// reads one shared list.
void TNoPtrOperator::SetInputList(TShortList* list) {
  list_ = list;
  for (TOperator* op : operands_) op->SetInputList(list);
}

// No value comes from an operator with no list or with a position past the list's end.
TElement* TNoPtrOperator::InputElement() const {
  TShortList* list = list_.Get();
  return list ? list->At(position_) : nullptr;
}

TOperator* TNoPtrOperator::OperandAt(int index) const {
  if (index < 0 || index >= OperandCount()) return nullptr;
  return operands_[static_cast<size_t>(index)];
}

// A null operand is skipped. When a list is already set it is handed on, so operands added after
// SetInputList still see it.
void TNoPtrOperator::AddOperand(TOperator* op) {
  if (op == nullptr) return;
  AddTool(op);
  operands_.push_back(op);
  if (TShortList* list = list_.Get()) op->SetInputList(list);
}

// ---- TOnePtrOperator ----

const ClassInfo& TOnePtrOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TOnePtrOperator>("TOnePtrOperator").Build();
  return info;
}

// If the operand gives no value, this gives no value too; Apply is never called with a missing
// value.
MaybeValue TOnePtrOperator::Evaluate() {
  TOperator* op = Operand();
  if (op == nullptr) return std::nullopt;
  MaybeValue v = op->Evaluate();
  if (!v) return std::nullopt;
  return Apply(*v);
}

// For example, TNotOperator over an operand that may give {_Boolean, _Integer} applies to true and
// to 1. Only the boolean sample gives a value, so the result set is {_Boolean}.
TypeSet TOnePtrOperator::ResultTypes() {
  TOperator* op = Operand();
  if (op == nullptr) return 0;
  const TypeSet in = op->ResultTypes();
  TypeSet out = 0;
  for (TType t : kAllTypes) {
    if ((in & TypeBit(t)) == 0) continue;
    if (MaybeValue v = Apply(Sample(t))) out |= TypeBit(v->type);
  }
  return out;
}

// ---- TTwoPtrOperator ----

const ClassInfo& TTwoPtrOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTwoPtrOperator>("TTwoPtrOperator").Build();
  return info;
}

// The order matters: left is added before right.
void TTwoPtrOperator::SetOperands(TOperator* left, TOperator* right) {
  AddOperand(left);
  AddOperand(right);
}

// Left is evaluated first. Right is not evaluated when left gives no value.
MaybeValue TTwoPtrOperator::Evaluate() {
  TOperator* left = Left();
  TOperator* right = Right();
  if (left == nullptr || right == nullptr) return std::nullopt;
  MaybeValue l = left->Evaluate();
  if (!l) return std::nullopt;
  MaybeValue r = right->Evaluate();
  if (!r) return std::nullopt;
  return Apply2(*l, *r);
}

// Every pair of possible operand types is tried on samples. For example, TPlusOperator over
// {_Integer} and {_String} tries 1 + "a", which gives no value, so only ExtraTypes can add bits.
TypeSet TTwoPtrOperator::ResultTypes() {
  TOperator* left = Left();
  TOperator* right = Right();
  if (left == nullptr || right == nullptr) return 0;
  const TypeSet ls = left->ResultTypes();
  const TypeSet rs = right->ResultTypes();
  TypeSet out = 0;
  for (TType lt : kAllTypes) {
    if ((ls & TypeBit(lt)) == 0) continue;
    for (TType rt : kAllTypes) {
      if ((rs & TypeBit(rt)) == 0) continue;
      if (MaybeValue v = Apply2(Sample(lt), Sample(rt))) out |= TypeBit(v->type);
    }
  }
  return out | ExtraTypes(ls, rs);
}

// ---- constants and element tests ----

const ClassInfo& TConstOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TConstOperator>("TConstOperator").Build();
  return info;
}

const ClassInfo& TClassIsOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TClassIsOperator>("TClassIsOperator").Build();
  return info;
}

// The text is taken only when the operand is a TConstOperator; any other operand gives an empty
// name.
std::string TClassIsOperator::ConstantText() const {
  if (auto* c = dynamic_cast<TConstOperator*>(Operand())) return c->Constant().AsString();
  return {};
}

// Class names are compared without regard to ASCII case. No input element means no value, not
// false.
MaybeValue TClassIsOperator::Evaluate() {
  TElement* e = InputElement();
  if (e == nullptr) return std::nullopt;
  return ExprValue::Boolean(SameTextAscii(e->ClassName(), ConstantText()));
}

const ClassInfo& TIsAncestorOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TIsAncestorOperator>("TIsAncestorOperator").Build();
  return info;
}

// The walk starts at the element's own class, so a class counts as its own ancestor, and it ends
// at the root, whose Parent is null.
MaybeValue TIsAncestorOperator::Evaluate() {
  TElement* e = InputElement();
  if (e == nullptr) return std::nullopt;
  const std::string name = ConstantText();
  for (const ClassInfo* c = &e->GetClass(); c != nullptr; c = c->Parent()) {
    if (SameTextAscii(c->Name(), name)) return ExprValue::Boolean(true);
  }
  return ExprValue::Boolean(false);
}

const ClassInfo& TPropExistsOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TPropExistsOperator>("TPropExistsOperator").Build();
  return info;
}

// An empty name is false without looking it up.
MaybeValue TPropExistsOperator::Evaluate() {
  TElement* e = InputElement();
  if (e == nullptr) return std::nullopt;
  const std::string name = ConstantText();
  return ExprValue::Boolean(!name.empty() && e->GetClass().Find(name) != nullptr);
}

// ---- property read ----

const ClassInfo& TReadPropOperator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TReadPropOperator>("TReadPropOperator").Build();
  return info;
}

// The name is the constant text of a TClassIsOperator operand; any other operand gives an empty
// name.
std::string TReadPropOperator::PropertyName() const {
  if (auto* exists = dynamic_cast<TClassIsOperator*>(Operand())) return exists->ConstantText();
  return {};
}

MaybeValue TReadPropOperator::Evaluate() {
  return ReadPropertyValue(InputElement(), PropertyName());
}

// A fixed set, because the property's type is known only when it is read. _Pointer is never among
// the results.
TypeSet TReadPropOperator::ResultTypes() {
  return TypeBit(TType::_Boolean) | TypeBit(TType::_Char) | TypeBit(TType::_Byte) |
         TypeBit(TType::_Float) | TypeBit(TType::_String) | TypeBit(TType::_Integer);
}

namespace {

// Only an enumeration with exactly the names False then True, in any case, counts as boolean.
bool IsBooleanEnumeration(const PropertyDef& p) {
  return p.enum_names.size() == 2 && SameTextAscii(p.enum_names[0], "False") &&
         SameTextAscii(p.enum_names[1], "True");
}

}  // namespace

// A described property is read through its getter. Only a name the class does not describe falls
// back to the property's text.
MaybeValue ReadPropertyValue(TElement* element, const std::string& name) {
  if (element == nullptr) return std::nullopt;
  if (const PropertyDef* p = element->GetClass().Find(name)) {
    // A described property with no reader gives no value; it does not fall back to the text.
    if (!p->HasReader()) return std::nullopt;
    // Any exception thrown by a getter is turned into no value.
    try {
      switch (p->kind) {
        case PropKind::tkInteger:
        case PropKind::tkInt64:
          // The property descriptions carry no type name, so "BYTE" typed integer properties
          // are not told apart: every integer kind reads as _Integer (or _Float beyond 32 bits).
          if (!p->get_ord) return std::nullopt;
          return WholeResult(p->get_ord(*element));
        case PropKind::tkChar:
          if (!p->get_ord) return std::nullopt;
          // The ordinal is narrowed to char, so only its low byte is kept.
          return ExprValue::Char(static_cast<char>(p->get_ord(*element)));
        case PropKind::tkEnumeration:
          // Enumerations that are not boolean-like give no value.
          if (!p->get_ord || !IsBooleanEnumeration(*p)) return std::nullopt;
          return ExprValue::Boolean(p->get_ord(*element) != 0);
        case PropKind::tkFloat:
          if (!p->get_float) return std::nullopt;
          return ExprValue::Float(p->get_float(*element));
        case PropKind::tkString:
        case PropKind::tkLString:
        case PropKind::tkWString:
          if (!p->get_string) return std::nullopt;
          return ExprValue::String(p->get_string(*element));
        default:
          return std::nullopt;
      }
    } catch (...) {
      return std::nullopt;
    }
  }
  // Text that reads as a whole number in range becomes _Integer, other numbers become _Float, and
  // the rest stays _String. For example, "42" gives Integer 42, "2.5" and "3000000000" give Float,
  // and "abc" gives String. Empty text gives no value.
  const std::string text = element->GetPropertyText(name);
  if (text.empty()) return std::nullopt;
  double value = 0;
  if (TryTextToFloat(text, value)) {
    if (std::isfinite(value) && value == std::trunc(value) &&
        value >= static_cast<double>(kIntMin) && value <= static_cast<double>(kIntMax)) {
      return ExprValue::Integer(static_cast<int32_t>(value));
    }
    return ExprValue::Float(value);
  }
  return ExprValue::String(text);
}

// ---- unary operators ----

#define LHX_OPERATOR_CLASS(Name)                                     \
  const ClassInfo& Name::StaticClass() {                             \
    static const ClassInfo info = ClassBuilder<Name>(#Name).Build(); \
    return info;                                                     \
  }

// The macro defines each operator's StaticClass the same way as the hand-written ones above.
LHX_OPERATOR_CLASS(TAbsValOperator)
MaybeValue TAbsValOperator::Apply(const ExprValue& v) {
  switch (v.type) {
    case TType::_Byte:
      // A byte is unsigned, so it is already its own absolute value.
      return v;
    case TType::_Float:
      return ExprValue::Float(std::fabs(v.real));
    case TType::_Integer:
      // The absolute value is taken in 64 bits, so |-2147483648| = 2147483648 does not overflow;
      // WholeResult then makes it a _Float.
      return WholeResult(std::llabs(static_cast<int64_t>(v.integer)));
    default:
      return std::nullopt;
  }
}

LHX_OPERATOR_CLASS(TRoundOperator)
MaybeValue TRoundOperator::Apply(const ExprValue& v) {
  switch (v.type) {
    case TType::_Byte:
    case TType::_Integer:
      return v;
    case TType::_Float:
      // The rounded float is checked against the range afterwards, so 3e9 gives no value.
      return IntegerFromWholeFloat(RoundHalfEven(v.real));
    default:
      return std::nullopt;
  }
}

LHX_OPERATOR_CLASS(TTruncOperator)
MaybeValue TTruncOperator::Apply(const ExprValue& v) {
  switch (v.type) {
    case TType::_Byte:
    case TType::_Integer:
      return v;
    case TType::_Float:
      // std::trunc cuts toward zero: -2.7 gives -2.
      return IntegerFromWholeFloat(std::trunc(v.real));
    default:
      return std::nullopt;
  }
}

LHX_OPERATOR_CLASS(TCosOperator)
MaybeValue TCosOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  return FiniteFloat(std::cos(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TSinOperator)
MaybeValue TSinOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  return FiniteFloat(std::sin(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TArcTanOperator)
MaybeValue TArcTanOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  return FiniteFloat(std::atan(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TExpOperator)
MaybeValue TExpOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  return FiniteFloat(std::exp(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TFracOperator)
MaybeValue TFracOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  const double x = v.AsDouble();
  return FiniteFloat(x - std::trunc(x));
}

LHX_OPERATOR_CLASS(TLnOperator)
MaybeValue TLnOperator::Apply(const ExprValue& v) {
  // !(x > 0) also rejects NaN; zero and negative input give no value.
  if (!v.IsNumeric() || !(v.AsDouble() > 0)) return std::nullopt;
  return FiniteFloat(std::log(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TSqrOperator)
MaybeValue TSqrOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  const double x = v.AsDouble();
  return FiniteFloat(x * x);
}

LHX_OPERATOR_CLASS(TSqrtOperator)
MaybeValue TSqrtOperator::Apply(const ExprValue& v) {
  // Written as !(x >= 0) so that NaN is rejected along with negative input.
  if (!v.IsNumeric() || !(v.AsDouble() >= 0)) return std::nullopt;
  return FiniteFloat(std::sqrt(v.AsDouble()));
}

LHX_OPERATOR_CLASS(TUnMinusOperator)
MaybeValue TUnMinusOperator::Apply(const ExprValue& v) {
  // Negation happens in 64 bits: -(-2147483648) = 2147483648, which becomes a _Float.
  if (v.IsWhole()) return WholeResult(-WholeOf(v));
  if (v.type == TType::_Float) return ExprValue::Float(-v.real);
  return std::nullopt;
}

LHX_OPERATOR_CLASS(TNotOperator)
MaybeValue TNotOperator::Apply(const ExprValue& v) {
  // Only booleans are negated; a whole number gives no value.
  if (v.type != TType::_Boolean) return std::nullopt;
  return ExprValue::Boolean(!v.boolean);
}

LHX_OPERATOR_CLASS(TNaBooleanOperator)
MaybeValue TNaBooleanOperator::Apply(const ExprValue& v) {
  if (v.type == TType::_Boolean) return v;
  // A whole number is true when it is non-zero. A _Float gives no value.
  if (v.IsWhole()) return ExprValue::Boolean(WholeOf(v) != 0);
  return std::nullopt;
}

LHX_OPERATOR_CLASS(TNaCharOperator)
MaybeValue TNaCharOperator::Apply(const ExprValue& v) {
  if (v.type == TType::_Char) return v;
  // An _Integer is not converted to a char; only _Char and _Byte are.
  if (v.type == TType::_Byte) return ExprValue::Char(static_cast<char>(v.byte));
  return std::nullopt;
}

LHX_OPERATOR_CLASS(TNaByteOperator)
MaybeValue TNaByteOperator::Apply(const ExprValue& v) {
  switch (v.type) {
    case TType::_Boolean:
      return ExprValue::Byte(v.boolean ? 1 : 0);
    case TType::_Char:
      return ExprValue::Byte(static_cast<uint8_t>(v.character));
    case TType::_Byte:
      return v;
    case TType::_Integer:
      // Only the low 8 bits are kept: 300 gives 44 and -1 gives 255.
      return ExprValue::Byte(static_cast<uint8_t>(v.integer & 0xFF));
    default:
      return std::nullopt;
  }
}

LHX_OPERATOR_CLASS(TNaFloatOperator)
MaybeValue TNaFloatOperator::Apply(const ExprValue& v) {
  if (!v.IsNumeric()) return std::nullopt;
  return ExprValue::Float(v.AsDouble());
}

LHX_OPERATOR_CLASS(TNaStringOperator)
MaybeValue TNaStringOperator::Apply(const ExprValue& v) {
  // Every other type, _Float included, is turned into text through AsString.
  if (v.type == TType::_Pointer || v.type == TType::_Other) return std::nullopt;
  return ExprValue::String(v.AsString());
}

LHX_OPERATOR_CLASS(TNaIntegerOperator)
MaybeValue TNaIntegerOperator::Apply(const ExprValue& v) {
  switch (v.type) {
    case TType::_Char:
      // The char is read as unsigned, so byte 0xE9 gives 233, not a negative number.
      return ExprValue::Integer(static_cast<uint8_t>(v.character));
    case TType::_Byte:
      return ExprValue::Integer(v.byte);
    case TType::_Integer:
      return v;
    case TType::_Float:
      // The float is truncated, then checked against the range.
      return IntegerFromWholeFloat(std::trunc(v.real));
    default:
      return std::nullopt;
  }
}

// ---- binary operators ----

LHX_OPERATOR_CLASS(TPlusOperator)
MaybeValue TPlusOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  // Two whole numbers add in 64 bits, so Byte 200 + Byte 100 gives Integer 300 without wrapping.
  // Mixed numbers give a _Float. Two texts (chars or strings) join: 'a' + "b" gives "ab". A number
  // plus text gives no value.
  if (l.IsWhole() && r.IsWhole()) return WholeResult(WholeOf(l) + WholeOf(r));
  if (l.IsNumeric() && r.IsNumeric()) return ExprValue::Float(l.AsDouble() + r.AsDouble());
  const bool l_text = l.type == TType::_Char || l.type == TType::_String;
  const bool r_text = r.type == TType::_Char || r.type == TType::_String;
  if (l_text && r_text) return ExprValue::String(l.AsString() + r.AsString());
  return std::nullopt;
}

LHX_OPERATOR_CLASS(TMinusOperator)
MaybeValue TMinusOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  if (l.IsWhole() && r.IsWhole()) return WholeResult(WholeOf(l) - WholeOf(r));
  if (l.IsNumeric() && r.IsNumeric()) return ExprValue::Float(l.AsDouble() - r.AsDouble());
  return std::nullopt;
}

LHX_OPERATOR_CLASS(TKratOperator)
MaybeValue TKratOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  // The product is first formed in double to test its size. For example, 65536 * 65536 =
  // 4294967296 is too large and gives a _Float. The bound is symmetric, so a product of exactly
  // -2147483648 also becomes a _Float.
  if (l.IsWhole() && r.IsWhole()) {
    const double product = static_cast<double>(WholeOf(l)) * static_cast<double>(WholeOf(r));
    if (std::fabs(product) <= 2147483647.0) {
      return ExprValue::Integer(static_cast<int32_t>(WholeOf(l) * WholeOf(r)));
    }
    return ExprValue::Float(product);
  }
  if (l.IsNumeric() && r.IsNumeric()) return ExprValue::Float(l.AsDouble() * r.AsDouble());
  return std::nullopt;
}

TypeSet TKratOperator::ExtraTypes(TypeSet left, TypeSet right) {
  // The samples give 1 * 1 = Integer only, so _Float is added whenever both sides may be whole.
  return ((left & kWholeTypes) && (right & kWholeTypes)) ? TypeBit(TType::_Float) : 0;
}

LHX_OPERATOR_CLASS(TDelenoOperator)
MaybeValue TDelenoOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  // A zero divisor gives no value. The quotient is always a _Float, even for 6 / 3.
  if (!l.IsNumeric() || !r.IsNumeric() || r.AsDouble() == 0) return std::nullopt;
  return FiniteFloat(l.AsDouble() / r.AsDouble());
}

LHX_OPERATOR_CLASS(TModOperator)
MaybeValue TModOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  // The C++ remainder takes the sign of the dividend: -7 MOD 2 gives -1.
  if (!l.IsWhole() || !r.IsWhole() || WholeOf(r) == 0) return std::nullopt;
  return WholeResult(WholeOf(l) % WholeOf(r));  // 64-bit: the smallest integer by -1 gives 0
}

LHX_OPERATOR_CLASS(TDivOperator)
MaybeValue TDivOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  if (!l.IsWhole() || !r.IsWhole() || WholeOf(r) == 0) return std::nullopt;
  // Division truncates toward zero: -7 DIV 2 gives -3.
  return WholeResult(WholeOf(l) / WholeOf(r));  // 64-bit: the smallest integer by -1 fits
}

LHX_OPERATOR_CLASS(TAndOperator)
MaybeValue TAndOperator::Evaluate() {
  TOperator* left = Left();
  TOperator* right = Right();
  if (left == nullptr || right == nullptr) return std::nullopt;
  MaybeValue l = left->Evaluate();
  if (!l || l->type != TType::_Boolean) return std::nullopt;
  if (l->boolean == Decisive()) return ExprValue::Boolean(Decisive());
  MaybeValue r = right->Evaluate();
  if (!r) return std::nullopt;
  return ExprValue::Boolean(r->AsBoolean());
}

// The result is _Boolean only when left can give a _Boolean; right's types are not checked.
TypeSet TAndOperator::ResultTypes() {
  TOperator* left = Left();
  TOperator* right = Right();
  if (left == nullptr || right == nullptr) return 0;
  return (left->ResultTypes() & TypeBit(TType::_Boolean)) ? TypeBit(TType::_Boolean) : 0;
}

LHX_OPERATOR_CLASS(TOrOperator)

LHX_OPERATOR_CLASS(TCompareOperator)
MaybeValue TCompareOperator::Apply2(const ExprValue& l, const ExprValue& r) {
  // Numbers of any numeric type are compared as doubles. Equality allows an absolute difference
  // below 1E-13, so 0.1 + 0.2 equals 0.3.
  const Kind kind = CompareKind();
  if (l.IsNumeric() && r.IsNumeric()) {
    const double a = l.AsDouble();
    const double b = r.AsDouble();
    switch (kind) {
      case Kind::kLess:
        return ExprValue::Boolean(a < b);
      case Kind::kGreater:
        return ExprValue::Boolean(a > b);
      case Kind::kEqual:
        return ExprValue::Boolean(std::fabs(a - b) < 1E-13);
    }
  }
  // Non-numeric values of different types give no value: Char 'a' against String "a" is neither
  // equal nor unequal.
  if (l.type != r.type) return std::nullopt;
  int order = 0;
  switch (l.type) {
    case TType::_Boolean:
      // Booleans have no order; only equality is answered.
      if (kind != Kind::kEqual) return std::nullopt;
      return ExprValue::Boolean(l.boolean == r.boolean);
    case TType::_Char: {
      const auto a = static_cast<uint8_t>(l.character);
      const auto b = static_cast<uint8_t>(r.character);
      order = a < b ? -1 : (a > b ? 1 : 0);
      break;
    }
    case TType::_String: {
      const int c = l.text.compare(r.text);  // char_traits<char> compares as unsigned bytes
      order = c < 0 ? -1 : (c > 0 ? 1 : 0);
      break;
    }
    case TType::_Pointer:
      order = l.pointer < r.pointer ? -1 : (l.pointer > r.pointer ? 1 : 0);
      break;
    default:
      return std::nullopt;
  }
  switch (kind) {
    case Kind::kLess:
      return ExprValue::Boolean(order < 0);
    case Kind::kGreater:
      return ExprValue::Boolean(order > 0);
    case Kind::kEqual:
      return ExprValue::Boolean(order == 0);
  }
  // Reached only for a kind outside the three handled above.
  return std::nullopt;
}

// Only class info is defined here; CompareKind selects each class's relation.
LHX_OPERATOR_CLASS(TVetsiOperator)
LHX_OPERATOR_CLASS(TMensiOperator)
LHX_OPERATOR_CLASS(TRovnoOperator)

// ---- the condition ----

LHX_OPERATOR_CLASS(TCondition)

bool TCondition::Value() {
  // No value, or a value that is not a _Boolean, counts as false.
  TOperator* op = Operand();
  if (op == nullptr) return false;
  MaybeValue v = op->Evaluate();
  return v && v->type == TType::_Boolean && v->boolean;
}

// Valid when the operand can give any type at all; it need not be _Boolean.
bool TCondition::IsValid() {
  TOperator* op = Operand();
  return op != nullptr && op->ResultTypes() != 0;
}

void TCondition::Execute() {
  TOperator::Execute();  // its value is always a _Boolean: the new TBooleanElement
}

// The element goes into slot 0 of the input list, so operators reading position 0 see it. With no
// list, the condition is evaluated as it stands.
bool TCondition::Test(TElement* element) {
  if (TShortList* list = InputList()) list->Put(0, element);
  return Value();
}

#undef LHX_OPERATOR_CLASS

}  // namespace lhx::scripts
