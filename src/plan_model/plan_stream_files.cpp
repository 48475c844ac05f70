/*
 * Loads a stream file into an element tree with TLoad, and saves one with TSave through a
 * temporary ".new" file. A save writes the new file first, then moves the numbered generations
 * from the oldest down and renames the new file into place, so a failed write leaves the older
 * copies untouched. Failures of either direction are caught and turned into a message and a null
 * or false answer.
 */
#include "plan_model/plan_stream_files.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "framework/entity.h"
#include "persistence/stream_tools.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_model {

using platform::W;

TOwnerEntity* NactiZeSouboru(const std::string& file, bool report_missing) {
  if (!platform::FileExists(file)) {
    if (report_missing) {
      platform::Ui().ShowMessage(fmt::format(fmt::runtime(W("Soubor \"{}\" neexistuje.")), file));
    }
    return nullptr;
  }
  std::unique_ptr<TElement> root;
  // Any exception from the loader counts as an unreadable file, the same as a null output.
  try {
    TLoad loader;
    loader.SetFileName(file);
    loader.Execute();
    root.reset(loader.GetOutput());
  } catch (const std::exception&) {
    root.reset();
  }
  if (root == nullptr) {
    platform::Ui().ShowMessage(
        fmt::format(fmt::runtime(W("Soubor \"{}\" nejde načíst jako Ksr.")), file));
    return nullptr;
  }
  // While root holds the tree, each early return frees it; release passes it to the caller only
  // after the type check.
  auto* entity = dynamic_cast<TOwnerEntity*>(root.get());
  if (entity == nullptr) {
    platform::Ui().ShowMessage(
        fmt::format(fmt::runtime(W("Soubor \"{}\" neobsahuje TOwnerEntity.")), file));
    return nullptr;
  }
  root.release();
  return entity;
}

// The number goes before the last dot of the name part: "C:\a.b\KASOR.KSR" with k 2 gives
// "C:\a.b\KASOR2.KSR"; a dot only in the directory, or none at all, puts the number at the end.
std::string GenerationName(const std::string& file, int k) {
  if (k == 0) return file;
  const size_t separator = file.find_last_of("\\/");
  const size_t name_start = separator == std::string::npos ? 0 : separator + 1;
  size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot < name_start) dot = file.size();
  return file.substr(0, dot) + std::to_string(k) + file.substr(dot);
}

namespace {
void Rename(const std::string& from, const std::string& to) {
  std::filesystem::rename(platform::ToFsPath(from), platform::ToFsPath(to));
}

// Generation k becomes generation k + 1, the oldest first; the oldest kept is dropped.
void ShiftGenerations(const std::string& file, int generations) {
  // Runs from the highest k down, so every rename targets a name already cleared: with 2
  // generations, KASOR2 is deleted, KASOR1 becomes KASOR2, then KASOR becomes KASOR1.
  for (int k = generations - 1; k >= 0; --k) {
    const std::string older = GenerationName(file, k + 1);
    if (platform::FileExists(older) && !platform::DeleteFile(older)) {
      throw std::runtime_error("cannot delete " + older);
    }
    const std::string name = GenerationName(file, k);
    if (platform::FileExists(name)) Rename(name, older);
  }
}
}  // namespace

bool UlozDoSouboru(TElement& element, const std::string& file, int generations) {
  // Steps of the save, named in the failure message: 1 the directory, 2 the saver and its
  // tree, 3 writing the new file, 4 the generations shift and the new file takes the file's
  // place, 5 done.
  int step = 1;
  const std::string fresh = file + ".new";
  try {
    const std::string directory = platform::FromFsPath(platform::ToFsPath(file).parent_path());
    if (!directory.empty() && !platform::CreateDirectories(directory)) {
      throw std::runtime_error("cannot create " + directory);
    }
    step = 2;
    TSave saver;
    saver.SetFileName(fresh);
    saver.SetInput(&element);
    step = 3;
    saver.Execute();
    step = 4;
    ShiftGenerations(file, generations);
    Rename(fresh, file);
    step = 5;
    return true;
  } catch (const std::exception&) {
    // Leaves no partly written new file behind, whichever step failed.
    if (platform::FileExists(fresh)) platform::DeleteFile(fresh);
    platform::Ui().ShowMessage(
        fmt::format(fmt::runtime(W("Chyba při ukládání do bloku \"{}\"  č.{}")), file, step));
    return false;
  }
}

}  // namespace lhx::plan_model
