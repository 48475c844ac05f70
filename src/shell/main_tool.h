// The main tool and the options: the world's central technology. It is created
// first, creates the world, runs the start-up (cursors, options file, help file, start
// script), receives every framework message without a receiver, keeps the program options
// and runs scripts through its command line.
//
// Beyond the Part: an empty WorkingDirectory puts the options file in the program's directory
// (not the root of the drive); a failed write of the options file at Finish is reported; the
// options file is found without regard to the case of its name (lhx.ini and LHX.INI alike).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/technology.h"

namespace lhx {
class TWorld;
class TCommandLine;
}  // namespace lhx

namespace lhx::shell {

// The program-wide service directory (copied from the options).
const std::string& ServiceDirectory();
void SetServiceDirectory(const std::string& directory);

class TBaseOptions : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TBaseOptions, TOwnerEntity)
};

class TOptions : public TBaseOptions {
  LHX_ELEMENT_CLASS(TOptions, TBaseOptions)

 public:
  std::string start_script, end_script, working_directory, data_directory, script_directory;
  const std::string& GetServiceDirectory() const { return service_directory_; }
  // An empty text stores the program's directory; the value is also made program-wide.
  void SetServiceDirectory(const std::string& directory);

 private:
  std::string service_directory_;
};

// An index of elements, added by the start-up (its content is left to the implementer).
class TElementIndex : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TElementIndex, TOwnerEntity)
};

// The protocol window: a text device that keeps the texts shown.
class TProtocolWindow : public TTool {
  LHX_ELEMENT_CLASS(TProtocolWindow, TTool)

 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  void AddLine(const std::string& text);
  // Called with every text added (lhx-cli prints it, the window shows it).
  static std::function<void(const std::string&)>& OnLine();

 private:
  std::vector<std::string> lines_;
};

// Shows the progress messages 10 to 13 through the user interface's progress line.
class TProgressMonitor : public TTool {
  LHX_ELEMENT_CLASS(TProgressMonitor, TTool)

 public:
  void HandleMessage(TKasorMessage& message, bool& handled) override;

 private:
  std::string process_;
  int max_ = 0;
};

class TOldMainTool : public TTechnology {
  LHX_ELEMENT_CLASS(TOldMainTool, TTechnology)

 public:
  // Created on first use (as sub-tools).
  TProtocolWindow* GetProtocolWindow();
  TProgressMonitor* GetProgressMonitor();

 protected:
  WeakRef<TProtocolWindow> protocol_;
  WeakRef<TProgressMonitor> progress_;
};

class TMainTool : public TOldMainTool {
  LHX_ELEMENT_CLASS(TMainTool, TOldMainTool)

 public:
  TMainTool() = default;

  TOptions* GetOptions();
  void SetOptions(TOptions* options);
  TCommandLine* GetCommandLine();
  void SetCommandLine(TCommandLine* command_line);
  void SetExecuteScript(const std::string& file);
  bool GetUseProtocol() const { return use_protocol_; }
  void SetUseProtocol(bool on) { use_protocol_ = on; }
  TElement* Selected() const { return selected_.Get(); }

  // The program's command-line parameters (without the program itself).
  void SetProgramParameters(std::vector<std::string> parameters) {
    parameters_ = std::move(parameters);
  }
  const std::vector<std::string>& ProgramParameters() const { return parameters_; }
  // The options file: an existing ".ini" parameter, else the program's name with ".ini" in
  // WorkingDirectory (the program's directory when that is empty).
  std::string OptionsFilePath();
  const std::string& HelpFile() const { return help_file_; }

  // The start-up: cursors, options, help file, element index, then a ".ksl" parameter or
  // StartScript.
  void Execute() override;
  void LoadCursors();
  void ReadOptions();
  // Throws when the file cannot be written.
  void WriteOptions();
  // Writes the options (a failure is reported) and saves "SOURCE" to SOURCE.KSR.
  void Finish() override;
  void HandleMessage(TKasorMessage& message, bool& handled) override;

  // Lines of text handed to the main tool: after a line "SCRIPT" the next lines are run.
  void TakeTextLines(const std::vector<std::string>& lines);

  // Map operations.
  void AddToLayer(const std::string& layer, const std::string& type, const std::string& path);
  void ClearMap(const std::string& map);
  void AddToMap(const std::string& map, const std::string& layer);

  std::function<void(TElement*)> on_select;
  std::function<void(const std::string&)> on_tool_done;
  std::function<void(const std::string&)> on_tool_change;

 protected:
  // Messages 30, 31, 36, 37, 56 and 88 open windows; without a window they are reported as
  // not available. The window's main tool overrides this.
  virtual void OpenWindow(int code, TElement* data);
  // Message 84: the layer import; errors end it silently.
  virtual void ImportLayers();

 private:
  WeakRef<TOptions> options_;
  WeakRef<TCommandLine> command_line_;
  WeakRef<TElement> selected_;
  bool use_protocol_ = false;
  bool script_follows_ = false;
  std::vector<std::string> parameters_;
  std::string help_file_;
};

// A running program: the world (a TWCSWorld, installed as the program's world) and its main
// tool. The start-up runs the main tool's Execute and then the start scripts "SysReg.Ksl"
// and "Model.Ksl" of `script_directory` (the program's data directory when empty), as the map
// panel does; a missing one is reported as "Nelze nalézt soubor " + path.
class ProgramSession {
 public:
  // `main_tool` (owned by the world from now on) may be null for a plain TMainTool.
  explicit ProgramSession(TMainTool* main_tool = nullptr);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  TWorld& World() { return *world_; }
  TMainTool& MainTool() { return *main_tool_.Get(); }
  void StartUp(const std::vector<std::string>& parameters,
               const std::string& script_directory = std::string());
  // Runs one script file through the main tool's command line; answers the number of errors
  // it reported.
  int RunScript(const std::string& file);

 private:
  std::unique_ptr<TWorld> world_;
  WeakRef<TMainTool> main_tool_;
};

// Registers the main tool's classes.
void RegisterShellClasses();

}  // namespace lhx::shell
