// The command-script interpreter: TCommandLine runs scripts of the framework's
// command language KSL. A script is a list of lines; each line reads or writes a property of
// an object reached by a dotted path, calls a built-in function, runs a tool or declares a
// variable. Errors are reported with their codes 1 to 9 (message box, or "ERROR code: text"
// in the output list in DDE mode) and never stop the program.
//
// Safeguards of this interpreter: CALL nests at most kMaxCallDepth interpreters; FREE refuses
// the world, the interpreter itself and every object that an entity holds; a tool call's
// result that the tool held as its own child outlives the tool, so a line can assign it;
// objects made by CREATE and such results that nothing took are freed with the interpreter; a
// FileName that is absolute ("/", "\" or a drive) is not put after ActualDirectory, and file
// names are matched without regard to case.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/tool.h"

namespace lhx {

class TOwnerEntity;

// A script variable: its name (upper case), the class given at its declaration and the object
// it holds (not owned).
class TVar : public TOwnerElement {
  LHX_ELEMENT_CLASS(TVar, TOwnerElement)

 public:
  TElement* GetElement() const { return element_.Get(); }
  void SetElement(TElement* element) { element_ = element; }
  const ClassInfo* VarClass() const { return class_; }
  void SetVarClass(const ClassInfo* cls) { class_ = cls; }
  std::string GetVarClassName() const { return class_ ? class_->Name() : std::string(); }

 private:
  WeakRef<TElement> element_;
  const ClassInfo* class_ = nullptr;
};

class TCommandLine : public TTool {
  LHX_ELEMENT_CLASS(TCommandLine, TTool)

 public:
  // The deepest nesting of CALL: a script calling itself ends with an error instead of
  // exhausting the stack.
  static constexpr int kMaxCallDepth = 16;
  // Posted to itself in smart mode, one line per message.
  static constexpr int kSmartStep = 22;

  TCommandLine();
  ~TCommandLine() override;

  const std::string& GetLine() const { return line_; }
  void SetLine(const std::string& line) { line_ = line; }
  void SetNextLine(const std::string& line) { script_.push_back(line); }
  const std::string& GetActualDirectory() const { return actual_directory_; }
  void SetActualDirectory(const std::string& directory);
  const std::string& GetFileName() const { return file_name_; }
  void SetFileName(const std::string& file_name);
  // The variables: an owner entity "VAR:" created on first use as a child.
  TOwnerEntity* GetVars();
  TVar* GetActualVar() const { return actual_var_.Get(); }
  void SetActualVar(TVar* var) { actual_var_ = var; }
  bool GetByDDE() const { return by_dde_; }
  void SetByDDE(bool on) { by_dde_ = on; }
  bool GetSmartMode() const { return smart_mode_; }
  void SetSmartMode(bool on) { smart_mode_ = on; }

  // A non-null input also becomes the active element.
  void SetInput(TElement* input) override;
  TElement* ActiveElement() const { return active_element_.Get(); }
  void SetActiveElement(TElement* element) { active_element_ = element; }

  void Execute() override;
  void HandleMessage(TKasorMessage& message, bool& handled) override;
  std::string ParameterName(int index) override;
  // One smart-mode step.
  virtual void Step();

  // Interprets one line; errors are raised (Execute reports them with code 2).
  void InterpretLine(const std::string& line);

  // The script list, the current line index, and the output of the line interpreted last.
  const std::vector<std::string>& Script() const { return script_; }
  int LineIndex() const { return line_index_; }
  const std::vector<std::string>& Output() const { return output_; }
  // Every report made since the interpreter was created (CALLed scripts included), and the
  // code of the last one (0 when none).
  int ErrorCount() const { return error_count_; }
  int LastErrorCode() const { return last_error_code_; }
  // Called with the output list after every line that produced output.
  std::function<void(const std::vector<std::string>&)> on_output;

  // Reports an error: in DDE mode "ERROR code: text" goes to the output list, otherwise the
  // text is shown in a message box.
  void Report(int code, const std::string& text);
  // CR LF, file name, " ř.č.", line index, CR LF, line.
  std::string LocationText() const;

  // The nesting depth of CALL this interpreter runs at (0 for the outermost).
  int CallDepth() const { return call_depth_; }
  void SetCallDepth(int depth) { call_depth_ = depth; }

 private:
  struct Result;
  class Evaluator;

  void RunList();
  void ReportLineError(const std::string& message);
  std::string ScriptPath() const;
  TVar* FindVar(const std::string& upper_name);
  void AddOutput(const std::string& text) { output_.push_back(text); }
  std::vector<std::string> ValueTexts(const Result& result);
  void NoteCreated(TElement* element);
  void FlushOutput();

  std::string line_;
  std::string actual_directory_;
  std::string file_name_;
  std::vector<std::string> script_;
  int line_index_ = 0;
  WeakRef<TElement> active_element_;
  WeakRef<TOwnerEntity> vars_;
  WeakRef<TVar> actual_var_;
  std::vector<std::string> output_;
  bool comment_block_ = false;
  bool by_dde_ = false;
  bool smart_mode_ = false;
  int error_count_ = 0;
  int last_error_code_ = 0;
  int call_depth_ = 0;
  std::vector<WeakRef<TElement>> created_;
};

// The program path of `path` as it exists on disk when it differs only in the case of its
// letters (each part of the path compared without regard to case); the path itself when it
// exists as written or when no part matches. Backslashes and "/" both separate parts.
std::string ResolvePathCase(const std::string& path);
// True when the path is absolute: it begins with "\" or "/", or holds a drive (":").
bool IsAbsoluteProgramPath(const std::string& path);

}  // namespace lhx
