// The expression and condition creators: tools that compile their Command text.
#include "framework/class_info.h"
#include "scripts/expression.h"

namespace lhx::scripts {

// Command is the only published property; TCondCreator registers none of its own and relies on the
// inherited getter and setter.
const ClassInfo& TExpressionCreator::StaticClass() {
  using T = TExpressionCreator;
  static const ClassInfo info = ClassBuilder<T>("TExpressionCreator")
                                    .String("Command", &T::GetCommand, &T::SetCommand)
                                    .Build();
  return info;
}

std::unique_ptr<TOperator> TExpressionCreator::Compile() {
  // Empty Command text yields no operator instead of being compiled.
  if (command_.empty()) return nullptr;
  return CompileExpression(command_);
}

void TExpressionCreator::HoldOutput(std::unique_ptr<TOperator> root) {
  // Frees the previously held tree first, so at most one compiled tree is held as child and
  // output; a null root just clears both.
  if (TOperator* old = held_.Get()) FreeElement(old);
  held_ = nullptr;
  SetOutput(nullptr);
  if (!root) return;
  TOperator* op = root.release();
  SetNextElement(op);
  held_ = op;
  SetOutput(op);
}

void TExpressionCreator::Execute() {
  TTool::Execute();
  HoldOutput(nullptr);  // a compile error leaves no output
  HoldOutput(Compile());
}

TOperator* TExpressionCreator::ReleaseOutput() {
  TOperator* op = held_.Get();
  if (op == nullptr) return nullptr;
  // Detaching it from this tool's children passes the tree to the caller; a second call returns
  // null.
  SetElementToRemove(op);
  held_ = nullptr;
  return op;
}

const ClassInfo& TCondCreator::StaticClass() {
  static const ClassInfo info = ClassBuilder<TCondCreator>("TCondCreator").Build();
  return info;
}

std::unique_ptr<TOperator> TCondCreator::Compile() {
  // Unlike the base Compile, empty Command text is passed to the compiler.
  return CompileCondition(GetCommand());
}

}  // namespace lhx::scripts
