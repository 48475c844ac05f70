/*
 * Implements the save and load tools on top of StreamWriter and StreamReader. TKasorSaver::Execute
 * writes the graph below its input, and TKasorLoader::Execute reads a file and sets the loaded
 * root as its output. Both run under an hourglass cursor and pass the writer's or reader's
 * warnings to PostProtocol. A progress display is started only when it will be fed; it is ended on
 * a normal return and before any exception is rethrown. RegisterPersistenceClasses adds the six
 * class descriptions unless a class of that name is already registered.
 */
#include "persistence/stream_tools.h"

#include <fmt/format.h>

#include "framework/class_registry.h"
#include "persistence/stream_reader.h"
#include "persistence/stream_writer.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {

// Shows the hourglass for a scope and restores the cursor it found.
class HourglassCursor {
 public:
  // The cursor in place before is kept so that the destructor restores it, also when an exception
  // leaves the scope.
  HourglassCursor() : previous_(platform::Ui().GetCursor()) {
    platform::Ui().SetCursor(platform::Cursor::kHourglass);
  }
  ~HourglassCursor() { platform::Ui().SetCursor(previous_); }

 private:
  platform::Cursor previous_;
};

// Saving shows progress only for entities whose GetWholeCount exceeds this; 500 elements or fewer
// save without it.
constexpr int kProgressThreshold = 500;

}  // namespace

const ClassInfo& TKasorSaver::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TKasorSaver>("TKasorSaver")
          .String("FileName", &TKasorSaver::GetFileName, &TKasorSaver::SetFileName)
          .Build();
  return info;
}

const ClassInfo& TStreamSaver::StaticClass() {
  static const ClassInfo info = ClassBuilder<TStreamSaver>("TStreamSaver").Build();
  return info;
}

const ClassInfo& TSave::StaticClass() {
  static const ClassInfo info = ClassBuilder<TSave>("TSave").Build();
  return info;
}

void TKasorSaver::Execute() {
  TTool::Execute();
  TElement* root = GetInput();
  // With no input, nothing is written and no file is touched.
  if (root == nullptr) return;
  HourglassCursor hourglass;
  int count = 0;
  // Only an entity reports a whole count; any other root keeps count at 0, so no progress is
  // shown.
  if (root->IsA(TEntity::StaticClass())) count = static_cast<TEntity*>(root)->GetWholeCount();
  const bool progress = count > kProgressThreshold;
  if (progress) {
    StartProgress(fmt::format("{} {} -celkem {} {}", platform::W("Ukládání modelu do souboru"),
                              file_name_, count, platform::W("Elementů")),
                  0, count);
  }
  persistence::StreamWriter writer([this](const std::string& text) { PostProtocol(text); });
  if (progress) {
    // The writer reports how many elements it has written so far; ProcessEvents lets the interface
    // redraw between steps.
    writer.SetProgress([this](int written) {
      SetProgress(written);
      ProgressText(
          fmt::format("{} {} {}", platform::W("Uloženo"), written, platform::W("elementů")));
      platform::Ui().ProcessEvents();
    });
  }
  // EndProgress must also run on failure; the error then reaches the caller unchanged.
  try {
    writer.WriteFile(*root, file_name_);
  } catch (...) {
    if (progress) EndProgress();
    throw;
  }
  if (progress) EndProgress();
}

const ClassInfo& TKasorLoader::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TKasorLoader>("TKasorLoader")
          .String("FileName", &TKasorLoader::GetFileName, &TKasorLoader::SetFileName)
          .Build();
  return info;
}

const ClassInfo& TStreamLoader::StaticClass() {
  static const ClassInfo info = ClassBuilder<TStreamLoader>("TStreamLoader").Build();
  return info;
}

const ClassInfo& TLoad::StaticClass() {
  static const ClassInfo info = ClassBuilder<TLoad>("TLoad").Build();
  return info;
}

void TKasorLoader::Execute() {
  TTool::Execute();
  persistence::StreamReader reader([this](const std::string& text) { PostProtocol(text); });
  HourglassCursor hourglass;
  // An empty or missing name still goes to ReadFile, which raises the matching error, so `exists`
  // only decides whether progress is started and ended.
  const bool exists = !file_name_.empty() && platform::FileExists(file_name_);
  if (exists) {
    reader.SetProgress([this](size_t position, size_t size) {
      SetProgress(static_cast<int>(position));
      ProgressText(fmt::format("{} {} {}", position, platform::W("bytů z celkových"), size));
      platform::Ui().ProcessEvents();
    });
    // The range is the file size in bytes, the same unit as the position the reader reports.
    StartProgress(fmt::format("{} {}", platform::W("Načítání modelu ze souboru"), file_name_), 0,
                  static_cast<int>(platform::FileSize(file_name_)));
  }
  try {
    // release() hands ownership to the output, and the caller of the tool then owns the root.
    SetOutput(reader.ReadFile(file_name_).release());
  } catch (...) {
    if (exists) EndProgress();
    throw;
  }
  if (exists) EndProgress();
}

void RegisterPersistenceClasses() {
  for (const ClassInfo* cls :
       {&TKasorSaver::StaticClass(), &TStreamSaver::StaticClass(), &TSave::StaticClass(),
        &TKasorLoader::StaticClass(), &TStreamLoader::StaticClass(), &TLoad::StaticClass()}) {
    // Skipping names already present means a repeated call adds nothing twice.
    if (FindClass(cls->Name()) == nullptr) RegisterClass(*cls);
  }
}

}  // namespace lhx
