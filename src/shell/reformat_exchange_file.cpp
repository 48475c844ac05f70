/*
 * Copies an exchange file byte by byte into a sibling file, adding a carriage return after each
 * '>', and can also write a trace file of decimal byte values. RunReformat asks the user for the
 * file and turns the outcome into a command result. Every file is held in a File, so each early
 * return closes whatever was already opened.
 */
#include "shell/reformat_exchange_file.h"

#include <cstdio>
#include <memory>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"
#include "shell/export_directory.h"

namespace lhx::shell {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The path goes through platform::ToFsPath before fopen; a null File means the open failed.
File Open(const std::string& path, const char* mode) {
  return File(std::fopen(platform::ToFsPath(path).c_str(), mode));
}

}  // namespace

// The dot counts only when it lies after the last slash or backslash: "a.b/c" + "p" gives
// "a.b/cp", while "a/1033.xml" is split before ".xml".
std::string SiblingWithSuffix(const std::string& path, const std::string& suffix) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

bool ReformatExchangeFile(const std::string& path, bool with_trace) {
  File in = Open(path, "rb");
  if (!in) {
    platform::Ui().ShowMessage(platform::W("Nelze otevřít soubor \"") + path + "\"");
    return false;
  }
  const std::string copy_path = SiblingWithSuffix(path, "p");
  File copy = Open(copy_path, "wb");
  File trace;
  if (with_trace) trace = Open(SiblingWithSuffix(path, "t"), "wb");
  if (!copy || (with_trace && !trace)) {
    platform::Ui().ShowMessage(platform::W("Nelze vytvořit soubor \"") + copy_path + "\"");
    return false;
  }
  // At every 1000th byte the progress shows count / 1000, so after byte 3000 it reads "3"; a file
  // under 1000 bytes shows only the final message.
  long long count = 0;
  int ch = 0;
  // ok latches the first failed write; the && short-circuit skips every later write, but reading
  // still runs to the end.
  bool ok = true;
  while ((ch = std::fgetc(in.get())) != EOF) {
    ok = ok && std::fputc(ch, copy.get()) != EOF;
    // 13 is the carriage return, placed after the '>' itself, so "<a><b>" becomes "<a>\r<b>\r".
    if (ch == '>') ok = ok && std::fputc(13, copy.get()) != EOF;
    if (trace) {
      // The trace mirrors the copy's breaks: each byte is written as "%d,", and each '>' ends the
      // line with ";\r\n".
      ok = ok && std::fprintf(trace.get(), "%d,", ch) > 0;
      if (ch == '>') ok = ok && std::fputs(";\r\n", trace.get()) != EOF;
    }
    if (++count % 1000 == 0) platform::Ui().ShowProgress(std::to_string(count / 1000));
  }
  // Buffered write errors can surface only at flush, so both files are flushed before success is
  // reported.
  if (!ok || std::fflush(copy.get()) != 0 || (trace && std::fflush(trace.get()) != 0)) {
    platform::Ui().ShowMessage(platform::W("Chyba zápisu do souboru \"") + copy_path + "\"");
    return false;
  }
  platform::Ui().ShowProgress("hotovo");
  return true;
}

CommandResult RunReformat(const std::string& start_directory, bool with_trace) {
  const std::string path = platform::Ui().ChooseFile(platform::W("Vyber XML soubor k úpravě."),
                                                     StartDirectory(start_directory), "*.xml");
  // A dismissed dialog counts as cancelled, not failed.
  if (path == platform::kNothingChosen) return CommandResult::kCancelled;
  return ReformatExchangeFile(path, with_trace) ? CommandResult::kDone : CommandResult::kFailed;
}

}  // namespace lhx::shell
