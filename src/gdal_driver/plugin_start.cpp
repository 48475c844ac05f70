/*
 * Starts lhx once inside the program that loaded the plugin. StartOnce sets the data directory
 * from the plugin file's location, installs a scripted user interface that forwards messages and
 * progress to GDAL debug output under "LHX" while keeping them, registers the classes and starts a
 * program session. LastMessage and ForgetShown read and clear what that interface kept, so
 * clearing after each reading keeps LastMessage about that reading only.
 */
#include "gdal_driver/plugin_start.h"

#include <cpl_error.h>
#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "shell/main_tool.h"
#include "shell/register_all_classes.h"

namespace lhx::gdal_driver {

namespace {

platform::ScriptedUi& PluginUi() {
  static platform::ScriptedUi ui;
  return ui;
}

// The directory of the plugin's own file.
std::filesystem::path PluginDirectory() {
  Dl_info info{};
  // dladdr on a function of this library names the file it was loaded from; on failure the
  // directory is empty.
  if (dladdr(reinterpret_cast<const void*>(&StartOnce), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ignored;
  return std::filesystem::canonical(info.dli_fname, ignored).parent_path();
}

std::string PluginDataDirectory() {
  const std::filesystem::path plugin = PluginDirectory();
  std::filesystem::path installed = (plugin / LHX_DATA_FROM_PLUGIN).lexically_normal();
  // "a/." becomes "a/": the directory without its trailing separator.
  if (!installed.has_filename()) installed = installed.parent_path();
  std::error_code ignored;
  // Falls back to the plugin directory itself when the installed data directory does not exist.
  return platform::FromFsPath(std::filesystem::is_directory(installed, ignored) ? installed
                                                                               : plugin);
}

void Debug(const std::string& text) {
  CPLDebug("LHX", "%s", platform::Utf8FromWin1250(text).c_str());
}

}  // namespace

void StartOnce() {
  static std::once_flag started;
  std::call_once(started, [] {
    platform::SetDataDirectory(PluginDataDirectory());
    platform::ScriptedUi& ui = PluginUi();
    ui.on_message = Debug;
    ui.on_progress = Debug;
    platform::SetUi(&ui);
    shell::RegisterAllClasses();
    // Lives as long as the program that loaded the plugin.
    static auto* session = new shell::ProgramSession();
    session->StartUp({});
    // Drops what start-up showed, so it is not taken for a reading's message.
    ForgetShown();
  });
}

std::string LastMessage() {
  const std::vector<std::string>& messages = PluginUi().messages;
  return messages.empty() ? std::string() : messages.back();
}

void ForgetShown() {
  platform::ScriptedUi& ui = PluginUi();
  ui.messages.clear();
  ui.questions.clear();
  ui.progress.clear();
  ui.dialog_captions.clear();
}

}  // namespace lhx::gdal_driver
