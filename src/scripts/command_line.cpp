/*
 * Interprets a line-based script language. TCommandLine runs either its single Line or the lines
 * of FileName, read relative to ActualDirectory. Without SmartMode all lines run in one loop,
 * pumping events after each line. With SmartMode each line runs on its own posted kSmartStep
 * message. InterpretLine splits a line at its first '=' and has an Evaluator walk each side as a
 * dotted path starting at the active element. The Evaluator builds a Result, and ValueTexts turns
 * a Result into texts for output or assignment. KasorError exceptions are caught in Execute and
 * Step and reported through Report, either as a message box or, under ByDDE, as "ERROR n:" output
 * lines. Objects made by CREATE are remembered weakly and freed with the interpreter when nothing
 * owns them.
 */
#include "scripts/command_line.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "framework/kasor_message.h"
#include "framework/list_elements.h"
#include "framework/number_text.h"
#include "framework/properties.h"
#include "framework/technology.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

// ---- paths ----

bool IsAbsoluteProgramPath(const std::string& path) {
  // An empty path counts as relative.
  if (path.empty()) return false;
  // A leading slash or backslash, or a colon anywhere, as in "C:\data", makes the path absolute,
  // so "a:b" counts as absolute too.
  return path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos;
}

// An existing path comes back exactly as given. Otherwise the answer is the native path with each
// part's case taken from the directory listing, or the given path unchanged when some part has no
// match.
std::string ResolvePathCase(const std::string& path) {
  const std::string native = platform::NativePath(path);
  if (native.empty() || platform::FileExists(native) || platform::DirectoryExists(native)) {
    return path;
  }
  // Walk the parts from the root (or the current directory), taking the entry of each
  // directory whose name equals the part without regard to case.
  std::string resolved = native[0] == '/' ? "/" : "";
  // For an absolute native path, the walk starts after its leading slash.
  size_t pos = native[0] == '/' ? 1 : 0;
  // The comparison uses <= so that the part after the last slash is also read. For "a/b", pos
  // becomes 4 after "b", which is greater than 3, and the loop ends.
  while (pos <= native.size()) {
    size_t slash = native.find('/', pos);
    if (slash == std::string::npos) slash = native.size();
    std::string part = native.substr(pos, slash - pos);
    pos = slash + 1;
    // Empty parts, from doubled slashes or a trailing slash, are skipped.
    if (part.empty()) continue;
    std::string candidate = resolved + part;
    // "." and "..", and any part that already exists with its own case, are kept as written; only
    // missing parts are looked up.
    if (part != "." && part != ".." && !platform::FileExists(candidate) &&
        !platform::DirectoryExists(candidate)) {
      // A relative path lists the current directory for its first part.
      const std::string directory = resolved.empty() ? "." : resolved;
      bool found = false;
      for (const std::string& name :
           platform::ListDirectory(directory, "*", platform::ListWhat::kBoth)) {
        // The first entry in listing order whose name matches without regard to case is taken.
        if (SameTextCzech(name, part)) {
          candidate = resolved + name;
          found = true;
          break;
        }
      }
      // One part that cannot be matched makes the whole resolution give up.
      if (!found) return path;
    }
    resolved = candidate;
    // A slash is added only when more text follows. "a/b" resolves without a trailing slash, while
    // "a/b/" keeps one, because its last, empty part is skipped.
    if (pos <= native.size()) resolved += "/";
  }
  return resolved;
}

// ---- TVar ----

const ClassInfo& TVar::StaticClass() {
  // Element can be read and written; VarClassName can only be read. NotStored follows each of the
  // two properties.
  static const ClassInfo info =
      ClassBuilder<TVar>("TVar")
          .Object<TElement>("Element", &TVar::GetElement, &TVar::SetElement)
          .NotStored()
          .String("VarClassName", &TVar::GetVarClassName)
          .NotStored()
          .Build();
  return info;
}

// ---- TCommandLine ----

const ClassInfo& TCommandLine::StaticClass() {
  using T = TCommandLine;
  // NextLine has a setter and no getter. Both NextLine and FileName clear nothing by themselves
  // here; they only change what the next Execute reads.
  static const ClassInfo info =
      ClassBuilder<T>("TCommandLine")
          .String("Line", &T::GetLine, &T::SetLine)
          .NotStored()
          .String("NextLine", nullptr, &T::SetNextLine)
          .String("ActualDirectory", &T::GetActualDirectory, &T::SetActualDirectory)
          .String("FileName", &T::GetFileName, &T::SetFileName)
          .Object<TOwnerEntity>("Vars", &T::GetVars)
          .NotStored()
          .Object<TVar>("ActualVar", &T::GetActualVar, &T::SetActualVar)
          .NotStored()
          .Boolean("ByDDE", &T::GetByDDE, &T::SetByDDE)
          .Boolean("SmartMode", &T::GetSmartMode, &T::SetSmartMode)
          .Build();
  return info;
}

// The active element starts as the world, so paths start there until ACTIVEELEMENT or SetInput
// changes it.
TCommandLine::TCommandLine() : active_element_(World()) {}

// Only objects still alive are considered, since the weak references of freed ones give null. The
// interpreter itself, the world and any object that has gained an owner are never deleted here.
TCommandLine::~TCommandLine() {
  // Objects made by CREATE that nothing took would otherwise be lost.
  for (const WeakRef<TElement>& ref : created_) {
    TElement* element = ref.Get();
    if (element != nullptr && element != this && element->HasNoOwner() && element != World()) {
      delete element;
    }
  }
}

void TCommandLine::SetActualDirectory(const std::string& directory) {
  // The directory goes through WithBackslash because ScriptPath joins it directly to the file
  // name.
  actual_directory_ = WithBackslash(directory);
}

void TCommandLine::SetFileName(const std::string& file_name) {
  file_name_ = file_name;
  // Clearing line_ and script_ makes the next Execute read the new file instead of running a kept
  // line or the cached lines.
  line_.clear();
  script_.clear();
}

TOwnerEntity* TCommandLine::GetVars() {
  // The variable list is made on first use and becomes a child of the interpreter. vars_ is weak,
  // so a freed list is made anew next time.
  if (TOwnerEntity* vars = vars_.Get()) return vars;
  auto* vars = new TOwnerEntity("VAR:");
  SetNextElement(vars);
  vars_ = vars;
  return vars;
}

void TCommandLine::SetInput(TElement* input) {
  TTool::SetInput(input);
  // A null input keeps the previous active element.
  if (input != nullptr) active_element_ = input;
}

// Positional parameters: the first one is the script file and the second one its directory; any
// other index names no parameter.
std::string TCommandLine::ParameterName(int index) {
  if (index == 0) return "FileName";
  if (index == 1) return "ActualDirectory";
  return {};
}

// Every report counts as an error and keeps its code, which CALL passes up to the caller. Under
// DDE the text is appended to the current line's output and delivered at once instead of being
// shown.
void TCommandLine::Report(int code, const std::string& text) {
  ++error_count_;
  last_error_code_ = code;
  if (by_dde_) {
    output_.push_back(fmt::format("ERROR {}: {}", code, text));
    FlushOutput();
  } else {
    platform::Ui().ShowMessage(text);
  }
}

std::string TCommandLine::LocationText() const {
  // line_index_ is zero-based here, unlike the line number that ReportLineError shows.
  return fmt::format("\r\n{}{}{}\r\n{}", file_name_, W(" ř.č."), line_index_, line_);
}

void TCommandLine::ReportLineError(const std::string& message) {
  // In a script run the stored script line is quoted. Outside a run, or past its end, the single
  // line_ is quoted.
  const std::string current = line_index_ >= 0 && line_index_ < static_cast<int>(script_.size())
                                  ? script_[line_index_]
                                  : line_;
  // The line number is one-based: an error at line_index_ 0 reads "řádek.č.1".
  Report(2, fmt::format("{}{}{}{}:\r\n\"{}\"\r\r\n{}{}", W("Soubor "), file_name_, W(", řádek.č."),
                        line_index_ + 1, current, W("Chyba: "), message));
}

std::string TCommandLine::ScriptPath() const {
  // An absolute file name ignores ActualDirectory.
  if (IsAbsoluteProgramPath(file_name_)) return file_name_;
  return actual_directory_ + file_name_;
}

void TCommandLine::Execute() {
  TTool::Execute();
  line_index_ = 0;
  try {
    // A set Line takes precedence over the file, and only that one line runs.
    if (!line_.empty()) {
      InterpretLine(line_);
      return;
    }
    // The file is read only while script_ is empty, so executing again reuses the lines already
    // read until SetFileName clears them.
    if (script_.empty() && !file_name_.empty()) {
      const std::string path = ResolvePathCase(ScriptPath());
      if (!platform::FileExists(path)) {
        // The message names the path as given, not its case-resolved form.
        Report(1, W("Skriptový soubor ") + ScriptPath() + W(" nenalezen !"));
        return;
      }
      // The file is read in binary mode, and each line's trailing CR is removed by hand, so CRLF
      // and LF scripts give the same lines.
      std::ifstream in(platform::ToFsPath(path), std::ios::binary);
      std::string text_line;
      while (std::getline(in, text_line)) {
        if (!text_line.empty() && text_line.back() == '\r') text_line.pop_back();
        script_.push_back(text_line);
      }
    }
    if (!script_.empty()) RunList();
  } catch (const std::exception& e) {
    ReportLineError(e.what());
    if (!smart_mode_) {
      // Outside smart mode the position and line are reset, so the next Execute starts again from
      // the top.
      line_index_ = 0;
      line_.clear();
    }
  }
}

void TCommandLine::RunList() {
  // In smart mode the interpreter marks itself busy and returns at once. Each line then runs from
  // its own kSmartStep message, and the end is signalled in Step.
  if (smart_mode_) {
    SetBusy(true);
    line_index_ = 0;
    Post(kSmartStep, this, nullptr);
    return;
  }
  // Processing events may delete the interpreter, and the weak reference detects this before any
  // member is touched again.
  WeakRef<TCommandLine> self(this);
  // The member line_index_ is used as the loop counter, so errors report the line being run.
  for (line_index_ = 0; line_index_ < static_cast<int>(script_.size()); ++line_index_) {
    line_ = script_[line_index_];
    // Empty lines are skipped without pumping events.
    if (line_.empty()) continue;
    InterpretLine(line_);
    platform::Ui().ProcessEvents();
    if (!self) return;  // a posted message freed the interpreter
  }
  line_index_ = 0;
  line_.clear();
}

void TCommandLine::Step() {
  // Empty lines are passed over within the same step.
  while (line_index_ < static_cast<int>(script_.size()) && script_[line_index_].empty()) {
    ++line_index_;
  }
  if (line_index_ >= static_cast<int>(script_.size())) {
    line_index_ = 0;
    line_.clear();
    SetBusy(false);
    TElement* main_tool = World() ? World()->GetMainTool() : nullptr;
    if (main_tool != nullptr) Post(message_code::kToolClosed, main_tool, nullptr);
    return;
  }
  line_ = script_[line_index_];
  try {
    InterpretLine(line_);
    ++line_index_;
  } catch (const std::exception& e) {
    ReportLineError(e.what());
    // After an error the index jumps to the end, so the next posted step finishes the run without
    // running the remaining lines.
    line_index_ = static_cast<int>(script_.size());
  }
  Post(kSmartStep, this, nullptr);
}

void TCommandLine::HandleMessage(TKasorMessage& message, bool& handled) {
  TTool::HandleMessage(message, handled);
  // The base class gets the message first; only an unhandled kSmartStep is taken here.
  if (handled || message.GetMessage() != kSmartStep) return;
  handled = true;
  Step();
}

// The name must already be upper case, because Declare stores variable names in upper case and the
// comparison is exact. An element with that name that is no TVar gives null.
TVar* TCommandLine::FindVar(const std::string& upper_name) {
  TOwnerEntity* vars = vars_.Get();
  if (vars == nullptr) return nullptr;
  for (TElement* e : vars->Elements()) {
    if (e->GetName() == upper_name) return dynamic_cast<TVar*>(e);
  }
  return nullptr;
}

void TCommandLine::NoteCreated(TElement* element) {
  if (element != nullptr) created_.emplace_back(element);
}

void TCommandLine::FlushOutput() {
  // output_ is not cleared here; InterpretLine clears it at the start of each line.
  if (on_output && !output_.empty()) on_output(output_);
}

// ---- evaluation ----

struct TCommandLine::Result {
  // Where the path ended; null when the path freed its object or a lookup found nothing.
  WeakRef<TElement> object;
  // The last token of the path when it named no object, in its original case.
  std::string property;
  // Quoted text from the path, or the text result of a TResultTool.
  std::string literal;
  bool is_literal = false;
  bool is_var = false;
  // Set by an ELEMENT member: the property is then read from, or written to, every child of the
  // object.
  bool is_list = false;
  WeakRef<TVar> var;
};

namespace {

// ';' and '=' are not delimiters: '=' splits the line before evaluation, and ';' ends only a
// declaration's class name.
constexpr std::string_view kDelimiters = "\"'(),.:";

std::string PositionText(size_t position) {
  return fmt::format("{} {} ", W("Objekt na pozici"), position);
}

}  // namespace

// Reads one path from left to right.
class TCommandLine::Evaluator {
 public:
  // The Evaluator keeps references, so the text and the result must outlive it.
  Evaluator(TCommandLine& interpreter, const std::string& text, Result& result)
      : cl_(interpreter), text_(text), r_(result) {}

  void Run() {
    // Every path starts at the active element, whatever the previous line reached.
    current_ = cl_.ActiveElement();
    size_t pos = 0;
    // The walk also stops when current_ becomes null, for example after FREE or a failed
    // FINDELEMENTBYNAME. A path such as "World.Foo.Name" runs MemberStep("World"),
    // MemberStep("Foo"), then EndToken("Name").
    while (current_) {
      const size_t d = text_.find_first_of(kDelimiters, pos);
      if (d == std::string::npos) {
        EndToken(Trim(text_.substr(pos)));
        break;
      }
      const std::string token = Trim(text_.substr(pos, d - pos));
      const char delimiter = text_[d];
      if (delimiter == '"' || delimiter == '\'') {
        // A quote ends evaluation: the literal runs to the matching quote, or to the end of the
        // text when it has none, and the rest is ignored.
        const size_t close = text_.find(delimiter, d + 1);
        r_.literal =
            text_.substr(d + 1, close == std::string::npos ? std::string::npos : close - d - 1);
        r_.is_literal = true;
        break;
      }
      if (delimiter == '.') {
        MemberStep(token);
        pos = d + 1;
        continue;
      }
      if (delimiter == ':') {
        Declare(token, d + 1);
        break;
      }
      if (delimiter == '(') {
        size_t after = Call(token, d);
        if (after == std::string::npos) break;  // the text ends after the call
        pos = after;
        continue;
      }
      // ',' and ')' are only valid inside a call's parentheses, which ReadArguments consumes.
      throw KasorError(fmt::format("{} {} {}\"{}\"", W("Syntaktická chyba - na pozici"), d,
                                   W("neočekávám "), delimiter));
    }
    r_.object = current_.Get();
  }

 private:
  TElement* World_() { return World(); }

  void EndToken(const std::string& token) {
    // Keywords and variable names compare in upper case; a plain property name keeps its case.
    const std::string upper = UpperCase(token);
    if (upper == "WORLD") {
      current_ = World_();
    } else if (upper == "ACTIVEELEMENT") {
      current_ = cl_.ActiveElement();
    } else if (upper == "VAR") {
    } else if (TVar* var = cl_.FindVar(upper)) {
      current_ = var->GetElement();
      r_.is_var = true;
      r_.var = var;
      cl_.SetActualVar(var);
    } else {
      r_.property = token;
    }
  }

  // Lookups are tried in a fixed order: ELEMENT, the keywords, variables, an object-valued
  // property, a property holding a non-zero object reference, then a child of that name. A child
  // called "World" can therefore not be reached by name.
  void MemberStep(const std::string& token) {
    const std::string upper = UpperCase(token);
    if (upper == "ELEMENT") {
      // ELEMENT does not move the walk. "Group.ELEMENT.Name" reads or writes Name on every child
      // of Group.
      r_.is_list = true;
      return;
    }
    if (upper == "WORLD") {
      current_ = World_();
      return;
    }
    if (upper == "ACTIVEELEMENT") {
      current_ = cl_.ActiveElement();
      return;
    }
    if (upper == "SELF") {
      current_ = &cl_;
      return;
    }
    if (TVar* var = cl_.FindVar(upper)) {
      current_ = var->GetElement();
      cl_.SetActualVar(var);
      return;
    }
    // current_ is not null here, because the loop in Run only continues while it holds an object.
    TElement* object = current_.Get();
    if (TElement* held = GetObjectProperty(*object, token)) {
      current_ = held;
      return;
    }
    int64_t reference = 0;
    // A property whose text is an integer such as "1234" is followed to the object with that
    // reference; 0 means no object.
    if (TryTextToInt(object->GetPropertyText(token), reference) && reference != 0) {
      if (TElement* referenced = ObjectFromReferenceText(std::to_string(reference))) {
        current_ = referenced;
        return;
      }
    }
    if (auto* entity = dynamic_cast<TEntity*>(object)) {
      if (TElement* child = entity->FindElementByName(token)) {
        current_ = child;
        return;
      }
    }
    throw KasorError(W("Nemohu nalézt element ") + token);
  }

  void Declare(const std::string& token, size_t from) {
    // In "x: TTable;" the class name runs from after the colon to ';', or to the end of the text
    // when there is none.
    const size_t semicolon = text_.find(';', from);
    const std::string class_name = Trim(
        text_.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from));
    const ClassInfo* cls = FindClass(class_name);
    // An unknown class throws before any variable is made.
    if (cls == nullptr) throw KasorError(W("Neexistující třída: ") + class_name);
    const std::string upper = UpperCase(token);
    TVar* var = cl_.FindVar(upper);
    // An existing variable is reused and keeps its class; SetVarClass is called only for a new
    // one.
    if (var == nullptr) {
      var = new TVar();
      var->SetName(upper);
      var->SetVarClass(cls);
      cl_.GetVars()->SetNextElement(var);
    }
    cl_.SetActualVar(var);
    r_.is_var = true;
    r_.var = var;
    current_ = var->GetElement();
  }

  // Splits the arguments after "(" at text_[open]; answers the index of the closing ")",
  // or npos when there is none. Quotes and nested parentheses are kept inside an argument.
  size_t ReadArguments(size_t open, std::vector<std::string>& arguments) {
    // Parentheses are counted only outside quotes, and a quote closes only with the same
    // character. "f(a, g(b,c), 'x,y')" gives the arguments "a", "g(b,c)" and "'x,y'", quotes
    // included.
    size_t depth = 0;
    char quote = 0;
    std::string argument;
    for (size_t i = open + 1; i < text_.size(); ++i) {
      const char c = text_[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
        argument += c;
        continue;
      }
      if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        if (depth == 0) {
          // Arguments are trimmed, and empty ones are dropped, so "f(a,,b)" has two arguments and
          // RunTool's indexes shift.
          if (!Trim(argument).empty()) arguments.push_back(Trim(argument));
          return i;
        }
        --depth;
      } else if (c == ',' && depth == 0) {
        if (!Trim(argument).empty()) arguments.push_back(Trim(argument));
        argument.clear();
        continue;
      }
      argument += c;
    }
    // Without a closing parenthesis the arguments read so far are still collected, but Call then
    // throws.
    if (!Trim(argument).empty()) arguments.push_back(Trim(argument));
    return std::string::npos;
  }

  static std::string ClassArgument(const std::string& name) {
    // "T" is prefixed unless the name already starts with T or t: "Entity" becomes "TEntity",
    // while "Table" stays "Table".
    if (!name.empty() && UpperCase(name.substr(0, 1)) != "T") return "T" + name;
    return name;
  }

  TEntity* RequireEntity(size_t position) {
    auto* entity = dynamic_cast<TEntity*>(current_.Get());
    if (entity == nullptr) throw KasorError(PositionText(position) + W("není Entita"));
    return entity;
  }

  const ClassInfo& RequireClass(const std::string& name) {
    TKasorClasses* registry = KasorClasses();
    if (registry == nullptr) {
      throw ClassNotFoundError(fmt::format("{} {}", W("Kasor nenašel třídu"), name));
    }
    return registry->GetClass(name);
  }

  void Free(size_t position) {
    TElement* object = current_.Get();
    // The world, the interpreter, the class registry and any object held by an entity are refused.
    if (object == World_() || object == &cl_ || object == KasorClasses() || !object->HasNoOwner()) {
      throw KasorError(PositionText(position) +
                       W("nelze uvolnit: je to svět, interpret nebo objekt, který drží entita"));
    }
    delete object;
    // A null current_ ends the walk in Run, so the line's result object is null.
    current_ = nullptr;
  }

  void CallScript(const std::string& file) {
    // Each nested CALL adds one level, and a call beyond kMaxCallDepth throws before any
    // interpreter is made.
    if (cl_.CallDepth() + 1 > kMaxCallDepth) {
      throw KasorError(fmt::format("{} {}): {}", W("Příliš hluboké vnoření CALL (nejvýše"),
                                   kMaxCallDepth, file));
    }
    // The called script runs in its own interpreter, which starts at the caller's active element,
    // output mode and handler. It is freed when this call returns, together with the unowned
    // objects it created.
    auto called = std::make_unique<TCommandLine>();
    called->SetCallDepth(cl_.CallDepth() + 1);
    called->SetActiveElement(cl_.ActiveElement());
    called->SetByDDE(cl_.GetByDDE());
    called->on_output = cl_.on_output;
    // An empty directory is not copied, so the callee keeps its own.
    if (!cl_.GetActualDirectory().empty()) called->SetActualDirectory(cl_.GetActualDirectory());
    called->SetFileName(file);
    called->Execute();
    // The callee's errors count for the caller, and the caller's last code becomes the callee's
    // last code.
    cl_.error_count_ += called->ErrorCount();
    if (called->ErrorCount() > 0) cl_.last_error_code_ = called->LastErrorCode();
  }

  void RunTool(const std::string& name, const std::vector<std::string>& arguments) {
    const std::string class_name = ClassArgument(name);
    const ClassInfo* cls = FindClass(class_name);
    // Only a concrete TTool class can be run; any other name in call position is an error.
    if (cls == nullptr || !cls->InheritsFrom(TTool::StaticClass()) || cls->IsAbstract()) {
      throw KasorError(W("chybná funkce: ") + name);
    }
    std::unique_ptr<TTool> tool(static_cast<TTool*>(cls->Create()));
    // The tool's input is the object reached so far, or the active element when the walk has none.
    tool->SetInput(current_ ? current_.Get() : cl_.ActiveElement());
    for (size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      const int index = static_cast<int>(i);
      const size_t colon = argument.find(':');
      // argument[0] exists because ReadArguments drops empty arguments. Quoted arguments and
      // arguments without ':' set the parameter at their position, with the value evaluated as a
      // path.
      if (argument[0] == '"' || argument[0] == '\'' || colon == std::string::npos) {
        SetIndexedParameter(*tool, index, FirstValue(argument));
        continue;
      }
      const std::string value = argument.substr(colon + 1);
      // An argument such as "a::b" is passed whole and unevaluated to its positional parameter.
      if (!value.empty() && value[0] == ':') {
        SetIndexedParameter(*tool, index, argument);
        continue;
      }
      // "Soubor: 'x.txt'" sets the property Soubor to x.txt, because the quoted value evaluates to
      // its text. The index still counts named arguments, so a later positional argument keeps its
      // place.
      tool->SetPropertyText(Trim(argument.substr(0, colon)), FirstValue(Trim(value)));
    }
    tool->Execute();
    // The walk continues from the tool's output, which may be null.
    current_ = tool->GetOutput();
    if (auto* result_tool = dynamic_cast<TResultTool*>(tool.get())) {
      // A tool that yields text makes the path a literal, so "Name = Tool()" assigns that text.
      r_.literal = result_tool->GetResult();
      r_.is_literal = true;
    }
    // A tool that an entity took while it ran stays there.
    if (!tool->HasNoOwner()) {
      tool.release();
      return;
    }
    // The tool is freed now; a result it holds as its own child (a compiled condition, a
    // selection) is taken from it first, so the line can still assign it. Like an object made
    // by CREATE, it is freed with the interpreter unless something takes it.
    TElement* output = current_.Get();
    if (output != nullptr && tool->IndexOf(output) >= 0) {
      tool->SetElementToRemove(output);
      cl_.NoteCreated(output);
    }
  }

  std::string FirstValue(const std::string& path) {
    // Each argument is evaluated as a path of its own, starting at the active element.
    Result result;
    Evaluator(cl_, path, result).Run();
    std::vector<std::string> values = cl_.ValueTexts(result);
    // An argument that yields no value gives an empty text.
    return values.empty() ? std::string() : values.front();
  }

  // Runs the call named `name` whose "(" is at text_[open]; answers where evaluation goes on,
  // or npos when it ends.
  size_t Call(const std::string& name, size_t open) {
    const size_t position = open;
    std::vector<std::string> arguments;
    const size_t close = ReadArguments(open, arguments);
    // Built-in calls take their arguments as raw text, quotes included. The second argument
    // defaults to the first, so CREATE(Entity) makes a TEntity named "Entity".
    const std::string a1 = arguments.empty() ? std::string() : arguments[0];
    const std::string a2 = arguments.size() > 1 ? arguments[1] : a1;
    if (close == std::string::npos) {
      throw KasorError(fmt::format("{} {} {} \" )\"", W("Syntaktická chyba - na pozici"), position,
                                   W("očekávám")));
    }
    const std::string f = UpperCase(name);
    if (f == "CLOSE") {
      TElement* main_tool = World_() ? static_cast<TWorld*>(World_())->GetMainTool() : nullptr;
      // CLOSE only posts kFinish to the main tool; the walk stays on the current object.
      if (main_tool != nullptr) cl_.Post(message_code::kFinish, main_tool, nullptr);
    } else if (f == "FREE") {
      Free(position);
    } else if (f == "FREEALL") {
      RequireEntity(position)->FreeAll();
    } else if (f == "DOIT") {
      auto* tool = dynamic_cast<TTool*>(current_.Get());
      if (tool == nullptr) throw KasorError(PositionText(position) + W("není Tool"));
      tool->Execute();
    } else if (f == "FINDELEMENTBYNAME") {
      current_ = RequireEntity(position)->FindElementByName(a1);
    } else if (f == "FINDELEMENTBYCLASS") {
      TEntity* entity = RequireEntity(position);
      current_ = entity->FindElementByClass(RequireClass(ClassArgument(a1)));
    } else if (f == "CREATE") {
      const ClassInfo& cls = RequireClass(ClassArgument(a1));
      TElement* element = cls.Create();
      // An unregistered class is shown as a message instead of thrown, and the null result ends
      // the walk.
      if (element == nullptr) {
        platform::Ui().ShowMessage(W("Neregistrovaná třída ") + ClassArgument(a1) +
                                   cl_.LocationText());
      } else {
        element->SetName(a2);
        cl_.NoteCreated(element);
      }
      current_ = element;
    } else if (f == "CREATEELEMENT") {
      const ClassInfo& cls = RequireClass(ClassArgument(a1));
      // CREATEELEMENT leaves the walk on the entity.
      RequireEntity(position)->CreateElement(cls.Name(), a2);
    } else if (f == "CREATETOOL") {
      const ClassInfo& cls = RequireClass(ClassArgument(a1));
      auto* technology = dynamic_cast<TTechnology*>(current_.Get());
      if (technology == nullptr) throw KasorError(PositionText(position) + W("není Technology"));
      technology->CreateTool(cls.Name(), a2);
    } else if (f == "CALL") {
      CallScript(a1);
    } else {
      RunTool(name, arguments);
    }
    const size_t next = close + 1;
    // When no delimiter follows the call, evaluation ends, and any text after the ")" is not read.
    const size_t d = text_.find_first_of(kDelimiters, next);
    if (d == std::string::npos) return std::string::npos;
    if (text_[d] == '.') {
      // "X().Name" goes on after the dot; "X()Name.Y" takes "Name" as the next member.
      return Trim(text_.substr(next, d - next)).empty() ? d + 1 : next;
    }
    throw KasorError(fmt::format("{} {} {} \".\" nebo nic", W("Syntaktická chyba - na pozici"),
                                 position, W("očekávám")));
  }

  TCommandLine& cl_;
  const std::string& text_;
  Result& r_;
  WeakRef<TElement> current_;
};

std::vector<std::string> TCommandLine::ValueTexts(const Result& result) {
  // A literal is the only value, whatever object the walk reached.
  if (result.is_literal) return {result.literal};
  std::vector<std::string> values;
  TElement* object = result.object.Get();
  if (object == nullptr) return values;
  if (result.is_list) {
    if (auto* entity = dynamic_cast<TEntity*>(object)) {
      // The children are copied as weak references first, because reading a property may change or
      // free them.
      const std::vector<WeakRef<TElement>> children(entity->Elements().begin(),
                                                    entity->Elements().end());
      for (const WeakRef<TElement>& ref : children) {
        if (TElement* child = ref.Get()) values.push_back(child->GetPropertyText(result.property));
      }
    }
    return values;
  }
  std::string text = object->GetPropertyText(result.property);
  // An empty property text on an entity falls back to the reference text of the child of that
  // name. "Group.Child" thus gives Child's reference even though Child is no property.
  if (text.empty()) {
    if (auto* entity = dynamic_cast<TEntity*>(object)) {
      text = ObjectReferenceText(entity->FindElementByName(result.property));
    }
  }
  values.push_back(text);
  return values;
}

void TCommandLine::InterpretLine(const std::string& line) {
  output_.clear();
  Result left;
  Result right;
  // The line is split at its first '=' only; later '=' characters belong to the right side.
  const size_t eq = line.find('=');
  const std::string left_text = Trim(line.substr(0, eq));
  const bool has_right = eq != std::string::npos;
  const std::string right_text = has_right ? Trim(line.substr(eq + 1)) : std::string();

  // Lines starting with ';' are skipped, even inside a comment block.
  if (!left_text.empty() && left_text[0] == ';') return;
  // A line starting with '*' toggles the comment block, and the line that opens the block is
  // skipped with the block.
  if (!left_text.empty() && left_text[0] == '*') comment_block_ = !comment_block_;
  if (comment_block_) return;

  // "ACTIVEELEMENT = path" changes only where the following lines start; it assigns no property.
  if (UpperCase(left_text) == "ACTIVEELEMENT") {
    if (!has_right) {
      Report(3, W("Chyba .. nastavení aktivního elementu: ") + line);
      return;
    }
    Evaluator(*this, right_text, right).Run();
    if (right.is_list) {
      Report(4, W("Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT "
                  "nahraďte názvem property): ") +
                    line);
      return;
    }
    TElement* object = right.object.Get();
    // A path ending in a name that was no member is taken as an object-valued property, or else as
    // a child of that name.
    if (!right.property.empty()) {
      TElement* found = object ? GetObjectProperty(*object, right.property) : nullptr;
      if (found == nullptr) {
        if (auto* entity = dynamic_cast<TEntity*>(object)) {
          found = entity->FindElementByName(right.property);
        }
      }
      if (found == nullptr) {
        Report(5, W("Chyba .. Nemohu nalézt objekt ") + right.property);
        return;
      }
      active_element_ = found;
    } else {
      active_element_ = object;
    }
    return;
  }

  Evaluator(*this, left_text, left).Run();
  if (!has_right) {
    // A line without '=' yields the values of its path as output, the common way to read a
    // property under DDE.
    output_ = ValueTexts(left);
    FlushOutput();
    return;
  }

  Evaluator(*this, right_text, right).Run();
  // A right side ending in a property or a literal assigns text; any other right side assigns the
  // object it reached, which must exist.
  const bool value_assignment = !right.property.empty() || right.is_literal;
  std::unique_ptr<TStringListElement> list_value;
  std::string first_value;
  if (value_assignment) {
    output_ = ValueTexts(right);
    if (!output_.empty()) first_value = output_.front();
    if (right.is_list) {
      // A list on the right is collected into a TStringListElement, which is then assigned as an
      // object.
      list_value = std::make_unique<TStringListElement>();
      for (const std::string& value : output_) list_value->SetNextValue(value);
    }
  } else if (!right.object) {
    Report(6, W("výsledný objekt na pravé straně výrazu je chybný ") + line);
    return;
  }
  TElement* right_object = right.object.Get();
  // With a list value the list itself is stored; otherwise the object that the right side reached
  // is stored.
  TElement* to_store = list_value ? static_cast<TElement*>(list_value.get()) : right_object;
  const bool store_object = list_value != nullptr || !value_assignment;

  if (left.is_list) {
    auto* entity = dynamic_cast<TEntity*>(left.object.Get());
    if (entity == nullptr) {
      Report(7, W("Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) "
                  ": ") +
                    line);
      return;
    }
    // The children are copied as weak references first, because setting a property may change the
    // list.
    const std::vector<WeakRef<TElement>> children(entity->Elements().begin(),
                                                  entity->Elements().end());
    for (const WeakRef<TElement>& ref : children) {
      TElement* child = ref.Get();
      if (child == nullptr) continue;
      if (store_object) {
        // In an object assignment every child gets the same object.
        SetObjectProperty(*child, left.property, to_store);
      } else {
        child->SetPropertyText(left.property, first_value);
      }
    }
  } else if (left.is_var) {
    TVar* var = left.var.Get();
    if (var == nullptr) return;
    if (!value_assignment) {
      var->SetElement(right_object);
    } else {
      // A text value assigned to a variable must be an object reference such as "1234"; any other
      // text is reported with code 8.
      int64_t reference = 0;
      if (!TryTextToInt(first_value, reference)) {
        Report(8, W("Chyba .. objekt na pravé straně výrazu není element: ") + line);
        return;
      }
      var->SetElement(ObjectFromReferenceText(std::to_string(reference)));
    }
  } else {
    TElement* object = left.object.Get();
    // A plain assignment needs both an object and a property name; a path ending in a keyword or a
    // freed object has no property.
    if (object == nullptr || left.property.empty()) {
      Report(9, W("Chyba .. Chybný objekt nebo properta na levé straně výrazu : ") + line);
      return;
    }
    if (store_object) {
      SetObjectProperty(*object, left.property, to_store);
    } else {
      object->SetPropertyText(left.property, first_value);
    }
  }
  // A list value that no property took is not kept.
  if (list_value && !list_value->HasNoOwner()) list_value.release();
}

}  // namespace lhx
