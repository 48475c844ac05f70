// Compiles arbitrary text as an expression and as a condition and evaluates both over an
// element with a few properties: a compile error must be a SyntaxExcept with a position inside
// the text (or one past it), and evaluation must never raise.
#include "scripts/expression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/list_elements.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  lhx::TDynamicProperties element;
  element.SetPropertyText("DRUH", "12");
  element.SetPropertyText("PLOCHA", "0.5");
  element.SetPropertyText("NAZEV", "abc");
  try {
    auto root = lhx::scripts::CompileExpression(text);
    root->InputList()->Put(0, &element);
    (void)root->Evaluate();
    (void)root->IsValid();
    root->Execute();
  } catch (const lhx::scripts::SyntaxExcept& e) {
    Check(e.Position() >= 1 && e.Position() <= static_cast<int>(size) + 2);
  }
  try {
    auto condition = lhx::scripts::CompileCondition(text);
    (void)condition->Test(&element);
    (void)condition->Test(nullptr);
  } catch (const lhx::scripts::SyntaxExcept&) {
  }
  return 0;
}
