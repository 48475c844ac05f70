/*
 * Describes the shell's main tool and its helper tools to the framework's element model and drives
 * them. The ClassBuilder descriptions give each class its scriptable properties. TMainTool creates
 * its options, command line, protocol window and progress monitor on first request, and forgets
 * the window or monitor when it reports itself closed. Execute reads the options from an INI file
 * and runs a script, and Finish writes the options back and saves the SOURCE element.
 * HandleMessage sends progress messages to the monitor and answers others itself. ProgramSession
 * owns the world, makes it current and runs the start-up scripts.
 */
#include "shell/main_tool.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "framework/kasor_message.h"
#include "framework/list_elements.h"
#include "framework/object_model.h"
#include "framework/properties.h"
#include "framework/system_register.h"
#include "framework/text_utils.h"
#include "framework/world.h"
#include "persistence/stream_tools.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "scripts/command_line.h"
#include "scripts/model_script.h"

namespace lhx::shell {

using platform::W;

namespace {
// The service directory shared by TOptions and the callers of ServiceDirectory; empty until set.
std::string& ServiceDirectoryStore() {
  static std::string directory;
  return directory;
}

constexpr const char* kOptionsSection = "Options";
}  // namespace

const std::string& ServiceDirectory() {
  return ServiceDirectoryStore();
}
void SetServiceDirectory(const std::string& directory) {
  ServiceDirectoryStore() = directory;
}

// ---- options ----

const ClassInfo& TBaseOptions::StaticClass() {
  static const ClassInfo info = ClassBuilder<TBaseOptions>("TBaseOptions").Build();
  return info;
}

const ClassInfo& TOptions::StaticClass() {
  using T = TOptions;
  // ServiceDirectory goes through member functions, so setting it also updates the shell-wide
  // directory; the other properties read and write plain fields.
  static const ClassInfo info =
      ClassBuilder<T>("TOptions")
          .String(
              "StartScript", [](T& o) { return o.start_script; },
              [](T& o, const std::string& v) { o.start_script = v; })
          .String(
              "EndScript", [](T& o) { return o.end_script; },
              [](T& o, const std::string& v) { o.end_script = v; })
          .String(
              "WorkingDirectory", [](T& o) { return o.working_directory; },
              [](T& o, const std::string& v) { o.working_directory = v; })
          .String("ServiceDirectory", &T::GetServiceDirectory, &T::SetServiceDirectory)
          .String(
              "DataDirectory", [](T& o) { return o.data_directory; },
              [](T& o, const std::string& v) { o.data_directory = v; })
          .String(
              "ScriptDirectory", [](T& o) { return o.script_directory; },
              [](T& o, const std::string& v) { o.script_directory = v; })
          .Build();
  return info;
}

// An empty directory falls back to the executable's directory without a trailing backslash. The
// result is also published shell-wide, so both values stay equal.
void TOptions::SetServiceDirectory(const std::string& directory) {
  service_directory_ =
      directory.empty() ? WithoutBackslash(platform::ExecutableDirectory()) : directory;
  shell::SetServiceDirectory(service_directory_);
}

const ClassInfo& TElementIndex::StaticClass() {
  static const ClassInfo info = ClassBuilder<TElementIndex>("TElementIndex").Build();
  return info;
}

// ---- protocol window, progress monitor ----

const ClassInfo& TProtocolWindow::StaticClass() {
  static const ClassInfo info = ClassBuilder<TProtocolWindow>("TProtocolWindow").Build();
  return info;
}

// One callback serves every protocol window; while it is empty, AddLine still keeps the line.
std::function<void(const std::string&)>& TProtocolWindow::OnLine() {
  static std::function<void(const std::string&)> on_line;
  return on_line;
}

void TProtocolWindow::AddLine(const std::string& text) {
  lines_.push_back(text);
  if (OnLine()) OnLine()(text);
}

const ClassInfo& TProgressMonitor::StaticClass() {
  static const ClassInfo info = ClassBuilder<TProgressMonitor>("TProgressMonitor").Build();
  return info;
}

void TProgressMonitor::HandleMessage(TKasorMessage& message, bool& handled) {
  const int code = message.GetMessage();
  // Every code from kStartProgress through kProgressText counts as progress; anything else goes to
  // the base tool.
  if (code < message_code::kStartProgress || code > message_code::kProgressText) {
    TTool::HandleMessage(message, handled);
    return;
  }
  handled = true;
  // `progress` is null for messages of another type. The start and set cases then show nothing,
  // though the message is still handled.
  auto* progress = dynamic_cast<TProgressMessage*>(&message);
  switch (code) {
    case message_code::kStartProgress:
      if (progress != nullptr) {
        process_ = progress->GetProcessName();
        // The maximum is remembered because later set messages carry only the current step: step 3
        // of a maximum of 10 shows "{process} 3/10".
        max_ = progress->GetMaxProgress();
        platform::Ui().ShowProgress(process_);
      }
      break;
    case message_code::kSetProgress:
      if (progress != nullptr) {
        platform::Ui().ShowProgress(
            fmt::format("{} {}/{}", process_, progress->GetProgress(), max_));
        // The count display is used only with a positive maximum; a zero maximum gives text alone.
        if (max_ > 0) platform::Ui().ShowProgressCount(process_, progress->GetProgress(), max_);
      }
      break;
    case message_code::kEndProgress:
      // The end shows the count full (max of max), then resets the state so the next start begins
      // afresh.
      if (max_ > 0) platform::Ui().ShowProgressCount(process_, max_, max_);
      process_.clear();
      max_ = 0;
      break;
    case message_code::kProgressText:
      if (auto* text = dynamic_cast<TKasorTextMessage*>(&message)) {
        platform::Ui().ShowProgress(text->GetText());
      }
      break;
    default:
      break;
  }
}

// ---- TOldMainTool ----

const ClassInfo& TOldMainTool::StaticClass() {
  static const ClassInfo info = ClassBuilder<TOldMainTool>("TOldMainTool").Build();
  return info;
}

TProtocolWindow* TOldMainTool::GetProtocolWindow() {
  // HandleMessage clears protocol_ when the window reports it closed, so a closed window is
  // replaced by a new one here.
  if (TProtocolWindow* window = protocol_.Get()) return window;
  auto* window = new TProtocolWindow();
  AddTool(window);
  protocol_ = window;
  return window;
}

TProgressMonitor* TOldMainTool::GetProgressMonitor() {
  if (TProgressMonitor* monitor = progress_.Get()) return monitor;
  auto* monitor = new TProgressMonitor();
  AddTool(monitor);
  progress_ = monitor;
  return monitor;
}

// ---- TMainTool ----

const ClassInfo& TMainTool::StaticClass() {
  using T = TMainTool;
  // Options and CommandLine are marked NotStored, both being created on demand. ExecuteScript has
  // only a setter, so assigning it runs that file. Projection always reads as null.
  static const ClassInfo info =
      ClassBuilder<T>("TMainTool")
          .Object<TOptions>("Options", &T::GetOptions, &T::SetOptions)
          .NotStored()
          .Object<TCommandLine>("CommandLine", &T::GetCommandLine,
                  &T::SetCommandLine)
          .NotStored()
          .String("ExecuteScript", nullptr, &T::SetExecuteScript)
          .Object<TElement>("Projection", [](T&) -> TElement* { return nullptr; })
          .NotStored()
          .Boolean("UseProtocol", &T::GetUseProtocol, &T::SetUseProtocol)
          .Build();
  return info;
}

TOptions* TMainTool::GetOptions() {
  // Created once and put among the tool's elements with SetNextElement, whereas the command line
  // is added as a tool.
  if (TOptions* options = options_.Get()) return options;
  auto* options = new TOptions();
  options->SetName("Options");
  SetNextElement(options);
  options_ = options;
  return options;
}

// The same pointer again does nothing, so the current options are never freed while being set
// again. A different pointer frees the current ones first.
void TMainTool::SetOptions(TOptions* options) {
  TOptions* current = options_.Get();
  if (current == options) return;
  if (current != nullptr) FreeElement(current);
  options_ = options;
  SetNextElement(options);
}

TCommandLine* TMainTool::GetCommandLine() {
  if (TCommandLine* command_line = command_line_.Get()) return command_line;
  auto* command_line = new TCommandLine();
  command_line->SetName(W("Hlavní interpret jazyka KSL"));
  AddTool(command_line);
  command_line_ = command_line;
  return command_line;
}

void TMainTool::SetCommandLine(TCommandLine* command_line) {
  TCommandLine* current = command_line_.Get();
  if (current == command_line) return;
  // The old command line is freed as a tool before the new one, if any, is added.
  if (current != nullptr) FreeTool(current);
  command_line_ = command_line;
  if (command_line != nullptr) AddTool(command_line);
}

// Creates the command line when needed, then runs the named file at once.
void TMainTool::SetExecuteScript(const std::string& file) {
  TCommandLine* command_line = GetCommandLine();
  command_line->SetFileName(file);
  command_line->Execute();
}

// Search order: the first parameter that ends in ".INI" in any case and exists. Then
// "{program}.INI" in the working directory, or in the executable's directory when no working
// directory is set. Last, the lower-case "{program}.ini" there, which need not exist. For example,
// an executable named lhx.exe gives program name lhx.
std::string TMainTool::OptionsFilePath() {
  for (const std::string& parameter : parameters_) {
    const std::string resolved = ResolvePathCase(parameter);
    if (parameter.size() >= 4 && UpperAscii(parameter.substr(parameter.size() - 4)) == ".INI" &&
        platform::FileExists(resolved)) {
      return resolved;
    }
  }
  std::string program = platform::ExecutablePath();
  if (size_t slash = program.find_last_of("\\/"); slash != std::string::npos) {
    program = program.substr(slash + 1);
  }
  // `dot > 0` keeps a name that starts with a dot whole.
  if (size_t dot = program.rfind('.'); dot != std::string::npos && dot > 0) {
    program = program.substr(0, dot);
  }
  const std::string& working = GetOptions()->working_directory;
  const std::string directory =
      working.empty() ? WithBackslash(platform::ExecutableDirectory()) : WithBackslash(working);
  const std::string upper = ResolvePathCase(directory + program + ".INI");
  if (platform::FileExists(upper)) return upper;
  return directory + program + ".ini";
}

namespace {
// The option properties: those after LastIndex in the property list.
std::vector<const PropertyDef*> OptionProperties(TOptions& options) {
  const auto& all = options.GetClass().Properties();
  const int last = options.GetClass().IndexOf("LastIndex");
  // Only properties after LastIndex are options; LastIndex and those before it are neither read
  // nor written.
  return std::vector<const PropertyDef*>(all.begin() + last + 1, all.end());
}
}  // namespace

void TMainTool::ReadOptions() {
  TOptions* options = options_.Get();
  // Only options that already exist are read. ProgramSession::StartUp creates them before Execute,
  // so this read takes effect.
  if (options == nullptr) return;
  platform::IniFile file(OptionsFilePath());
  // The current text is the fallback, so a key missing from the file leaves that option unchanged.
  for (const PropertyDef* p : OptionProperties(*options)) {
    const std::string current = PropertyValueText(*options, *p);
    SetPropertyValueText(*options, *p, file.ReadString(kOptionsSection, p->name, current));
  }
}

void TMainTool::WriteOptions() {
  TOptions* options = options_.Get();
  if (options == nullptr) return;
  platform::IniFile file(OptionsFilePath());
  for (const PropertyDef* p : OptionProperties(*options)) {
    file.WriteString(kOptionsSection, p->name, PropertyValueText(*options, *p));
  }
}

void TMainTool::LoadCursors() {
  TWorld* world = World();
  if (world == nullptr) return;
  TStringListElement* cursors = world->GetSystemRegister()->GetCursors();
  for (int i = 0; i < cursors->GetCount(); ++i) {
    auto* item = dynamic_cast<TStringElement*>(cursors->GetElement(i));
    if (item == nullptr) continue;
    // The value is the path, or the name when the value is empty. A path with no drive colon that
    // is not absolute is taken from the data directory.
    std::string path = item->GetAsString();
    if (path.empty()) path = item->GetName();
    if (path.find(':') == std::string::npos && !IsAbsoluteProgramPath(path)) {
      path = WithBackslash(platform::DataDirectory()) + path;
    }
    // Screen cursors from files are a Windows matter: an existing file is accepted as cursor
    // number i + 1 and nothing else happens.
    if (!platform::FileExists(ResolvePathCase(path))) {
      PostProtocol(fmt::format("Cursor file: {} not found", path));
    }
  }
}

// Options are read before any script runs, so start_script comes from the file. The first existing
// ".KSL" parameter replaces the start script, and only that one is run.
void TMainTool::Execute() {
  TTool::Execute();
  LoadCursors();
  ReadOptions();
  help_file_ = platform::ExecutablePath() + ".HLP";
  // Each Execute adds a fresh TElementIndex to the tool's elements.
  SetNextElement(new TElementIndex());
  for (const std::string& parameter : parameters_) {
    if (parameter.size() >= 4 && UpperAscii(parameter.substr(parameter.size() - 4)) == ".KSL" &&
        platform::FileExists(ResolvePathCase(parameter))) {
      SetExecuteScript(parameter);
      return;
    }
  }
  SetExecuteScript(GetOptions()->start_script);
}

void TMainTool::Finish() {
  try {
    // A failure to write the options is shown but does not stop the SOURCE save or the base
    // Finish.
    WriteOptions();
  } catch (const std::exception& e) {
    platform::Ui().ShowMessage(
        fmt::format("{}{}: {}", W("Nelze zapsat soubor možností "), OptionsFilePath(), e.what()));
  }
  if (TWorld* world = World()) {
    TObjectModel* model = world->GetObjectModel();
    TElement* source = model->FindElementByName("SOURCE");
    // SOURCE is created as an owner entity when absent, so the save always has an input;
    // SOURCE.KSR goes beside the executable.
    if (source == nullptr) source = model->ObtainElement(TOwnerEntity::StaticClass(), "SOURCE");
    try {
      TSave saver;
      saver.SetFileName(WithBackslash(platform::ExecutableDirectory()) + "SOURCE.KSR");
      saver.SetInput(source);
      saver.Execute();
    } catch (const std::exception& e) {
      platform::Ui().ShowMessage(e.what());
    }
  }
  TTechnology::Finish();
}

void TMainTool::OpenWindow(int code, TElement* /*data*/) {
  platform::Ui().ShowMessage(
      fmt::format("{} {} {}", W("Zpráva"), code, W("otevírá okno, které lhx-cli nemá.")));
}

void TMainTool::ImportLayers() {
  try {
    const std::string data_directory = GetOptions()->data_directory;
    const std::string chosen =
        platform::Ui().ChooseDirectory(W("Import vrstev"), data_directory, "*.BLK");
    // A cancelled or empty choice ends the import with nothing changed.
    if (chosen == platform::kNothingChosen || chosen.empty()) return;
    TStringListElement layers;
    // The chosen directory is given for each of the four layer types as "TYPE=directory" entries.
    for (const char* type : {"ARE", "LIN", "PNT", "TXT"}) {
      layers.SetNextNameIsValue(std::string(type) + "=" + chosen);
    }
    TModelScriptCreator creator;
    creator.SetDataDirectory(data_directory);
    creator.SetInput(&layers);
    creator.Execute();
    // The unique_ptr deletes the creator's script when the import ends, on every path.
    std::unique_ptr<TModelScript> script(creator.Script());
    if (!script) return;
    TModelByScriptCreator reader;
    reader.SetInput(script.get());
    reader.Execute();
    TElement* data = reader.GetOutput();
    if (data == nullptr) return;
    // The read model is named DATA and appended to the world's object model.
    data->SetName("DATA");
    if (TWorld* world = World()) world->GetObjectModel()->SetNextElement(data);
  } catch (...) {
    // Errors of the layer import end it silently.
  }
}

void TMainTool::HandleMessage(TKasorMessage& message, bool& handled) {
  const int code = message.GetMessage();
  // Progress codes go to the monitor, created on demand, and always count as handled, whatever the
  // monitor answered.
  if (code >= message_code::kStartProgress && code <= message_code::kProgressText) {
    GetProgressMonitor()->HandleMessage(message, handled);
    handled = true;
    return;
  }
  // The base technology sees the rest first; only what it leaves unhandled reaches the cases
  // below.
  TTechnology::HandleMessage(message, handled);
  if (handled) return;
  switch (code) {
    case message_code::kToolClosed: {
      TElement* sender = message.GetSender();
      // A closing protocol window or progress monitor is forgotten, so the next request creates a
      // new one.
      if (sender != nullptr && sender == protocol_.Get()) protocol_ = nullptr;
      if (sender != nullptr && sender == progress_.Get()) progress_ = nullptr;
      if (on_tool_done) on_tool_done(sender ? sender->GetName() : std::string());
      handled = true;
      break;
    }
    case message_code::kProtocolText:
      // With UseProtocol off, or with empty text, the line is dropped but the message still counts
      // as handled.
      if (use_protocol_) {
        auto* text = dynamic_cast<TKasorTextMessage*>(&message);
        if (text != nullptr && !text->GetText().empty()) {
          GetProtocolWindow()->AddLine(text->GetText());
        }
      }
      handled = true;
      break;
    // on_tool_change gets the sender's name only when the sender is a tool.
    case 27:
      if (dynamic_cast<TTool*>(message.GetSender()) && on_tool_change) {
        on_tool_change(message.GetSender()->GetName());
      }
      handled = true;
      break;
    case 29:
      // "InfoPanel.exe" does not exist here: nothing is started.
      handled = true;
      break;
    case 30:
    case 31:
    case 36:
    case 37:
    case 56:
    case 88:
      OpenWindow(code, message.GetData());
      handled = true;
      break;
    case 84:
      ImportLayers();
      handled = true;
      break;
    // The message's data becomes the selection and is passed to on_select when that is set.
    case 164:
      selected_ = message.GetData();
      if (on_select) on_select(message.GetData());
      handled = true;
      break;
    // These codes are marked handled with no action.
    case 17:
    case 25:
    case 26:
    case 87:
    case 92:
    case 93:
    case 94:
    case 97:
    case 169:
      handled = true;
      break;
    // Any other code stays unhandled.
    default:
      break;
  }
}

// Works across calls. A batch whose first line, trimmed and upper-cased, is SCRIPT sets
// script_follows_. The next batch runs as a script on the main command line, and message 21 is
// then posted. The flag stays set, so later batches run too.
void TMainTool::TakeTextLines(const std::vector<std::string>& lines) {
  if (script_follows_) {
    TCommandLine* command_line = GetCommandLine();
    command_line->SetFileName("");
    for (const std::string& line : lines) command_line->SetNextLine(line);
    command_line->Execute();
    Post(21, this, nullptr);
    return;
  }
  if (!lines.empty() && UpperCase(Trim(lines.front())) == "SCRIPT") script_follows_ = true;
}

void TMainTool::AddToLayer(const std::string& layer, const std::string& type,
                           const std::string& path) {
  TWorld* world = World();
  if (world == nullptr) return;
  // Builds a model from one "type=path" line, names it after the type and adds it, with its
  // extent, to the named interpret layer under LAYERS. That layer is created with the type and
  // path when absent.
  TModelScriptCreator creator;
  creator.SetDataDirectory(GetOptions()->data_directory);
  creator.SetNextLayer(type + "=" + path);
  creator.Execute();
  std::unique_ptr<TModelScript> script(creator.Script());
  if (!script) return;
  TModelByScriptCreator reader;
  reader.SetInput(script.get());
  reader.Execute();
  auto* model = dynamic_cast<TRectEntity*>(reader.GetOutput());
  if (model == nullptr) return;
  model->SetName(type);
  TObjectModel* object_model = world->GetObjectModel();
  auto* layers =
      dynamic_cast<TEntity*>(object_model->ObtainElement(TRectEntity::StaticClass(), "LAYERS"));
  auto* target = dynamic_cast<TInterpretLayer*>(layers->FindElementByName(layer));
  if (target == nullptr) {
    target = new TInterpretLayer();
    target->SetName(layer);
    target->SetLayerType(type);
    target->SetPath(path);
    layers->SetNextElement(target);
  }
  AddWithExtent(*target, model);
  if (on_tool_done) on_tool_done("TModelByScriptCreator");
}

// Only an existing map under THEMATIC is cleared; a missing THEMATIC or map changes nothing.
void TMainTool::ClearMap(const std::string& map) {
  TWorld* world = World();
  if (world == nullptr) return;
  auto* thematic = dynamic_cast<TEntity*>(world->GetObjectModel()->FindElementByName("THEMATIC"));
  if (thematic == nullptr) return;
  if (auto* found = dynamic_cast<TEntity*>(thematic->FindElementByName(map))) found->ClearList();
}

void TMainTool::AddToMap(const std::string& map, const std::string& layer) {
  TWorld* world = World();
  if (world == nullptr) return;
  TObjectModel* model = world->GetObjectModel();
  auto* layers = dynamic_cast<TEntity*>(model->FindElementByName("LAYERS"));
  TElement* interpret = layers ? layers->FindElementByName(layer) : nullptr;
  if (interpret == nullptr) return;
  auto* thematic =
      dynamic_cast<TEntity*>(model->ObtainElement(TRectEntity::StaticClass(), "THEMATIC"));
  TEntity* target = nullptr;
  // An empty map name picks the first map under THEMATIC. When there is none, or the named map is
  // absent, one is obtained under the given name.
  if (map.empty()) {
    if (thematic->GetCount() > 0) target = dynamic_cast<TEntity*>(thematic->GetElement(0));
  } else {
    target = dynamic_cast<TEntity*>(thematic->FindElementByName(map));
  }
  if (target == nullptr) {
    target = dynamic_cast<TEntity*>(thematic->ObtainElement(TRectEntity::StaticClass(), map));
  }
  // A rectangle entity takes the layer with its extent; any other entity only has it appended.
  if (auto* rect = dynamic_cast<TRectEntity*>(target)) {
    AddWithExtent(*rect, interpret);
  } else if (target != nullptr) {
    target->SetNextElement(interpret);
  }
}

// ---- ProgramSession ----

ProgramSession::ProgramSession(TMainTool* main_tool) : world_(std::make_unique<TWCSWorld>()) {
  // The world is made current before the main tool is attached to it.
  SetWorld(world_.get());
  // Without a tool passed in, a new TMainTool is made.
  if (main_tool == nullptr) main_tool = new TMainTool();
  main_tool_ = main_tool;
  world_->SetMainTool(main_tool);
}

ProgramSession::~ProgramSession() {
  // Posted messages are delivered while the world still exists. The global world is cleared only
  // when it is still this session's.
  DeliverPostedMessages();
  if (lhx::World() == world_.get()) SetWorld(nullptr);
}

void ProgramSession::StartUp(const std::vector<std::string>& parameters,
                             const std::string& script_directory) {
  TMainTool& tool = MainTool();
  tool.SetProgramParameters(parameters);
  // Options are created before Execute so that ReadOptions has something to fill.
  tool.GetOptions();
  RunCommand([&] { tool.Execute(); });
  const std::string directory =
      WithBackslash(script_directory.empty() ? platform::DataDirectory() : script_directory);
  // SysReg.Ksl runs before Model.Ksl. A missing file is reported and skipped, so the other still
  // runs.
  for (const char* name : {"SysReg.Ksl", "Model.Ksl"}) {
    const std::string path = ResolvePathCase(directory + name);
    if (!platform::FileExists(path)) {
      platform::Ui().ShowMessage(W("Nelze nalézt soubor ") + directory + name);
      continue;
    }
    RunScript(path);
  }
}

int ProgramSession::RunScript(const std::string& file) {
  TCommandLine* command_line = MainTool().GetCommandLine();
  // Errors are counted by difference, so the answer is what this file added: 2 before and 5 after
  // gives 3.
  const int before = command_line->ErrorCount();
  RunCommand([&] { MainTool().SetExecuteScript(file); });
  return command_line->ErrorCount() - before;
}

// Registers each of the seven shell classes with the framework.
void RegisterShellClasses() {
  for (const ClassInfo* cls : {
           &TBaseOptions::StaticClass(),
           &TOptions::StaticClass(),
           &TElementIndex::StaticClass(),
           &TProtocolWindow::StaticClass(),
           &TProgressMonitor::StaticClass(),
           &TOldMainTool::StaticClass(),
           &TMainTool::StaticClass(),
       }) {
    RegisterClass(*cls);
  }
}

}  // namespace lhx::shell
