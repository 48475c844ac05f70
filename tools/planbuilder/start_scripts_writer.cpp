/*
 * Writes the two map start scripts, SysReg.Ksl and Model.Ksl, into a directory. Their texts come
 * from functions the tests can also call. Model.Ksl takes its minimum area size from the plan's
 * quirks.
 */
#include "planbuilder/start_scripts_writer.h"

#include <fstream>
#include <stdexcept>

#include "platform/text_encoding.h"

namespace lhx::planbuilder {
namespace {

// Binary mode keeps the CR LF endings as written. The stream state is checked after writing, so
// open and write failures both throw.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

std::string SysRegScript() {
  return platform::W(
      "; Systémová registrace mapy lesního celku.\r\n"
      "; Mapa plánu nepotřebuje žádné další třídy ani kurzory.\r\n");
}

// The number goes into the "@MinSize" line; 5 gives "@MinSize=5", and the default 0 gives
// "@MinSize=0".
std::string ModelScript(int min_size) {
  return platform::W(
      "; Popis vrstev mapy lesního celku: plochy porostních skupin v DET.BLK,\r\n"
      "; cesty, body a názvy v SLU.BLK.\r\n"
      "WORLD.ObjectModel.CreateElement(StringListElement, DATAMODEL)\r\n"
      "ACTIVEELEMENT = WORLD.ObjectModel.DATAMODEL\r\n"
      "NextNameIsValue = \"ARE=DET.BLK\"\r\n"
      "NextNameIsValue = \"@MinSize=" +
      std::to_string(min_size) + "\"\r\n" +
      "NextNameIsValue = \"LIN=DET.BLK\"\r\n"
      "NextNameIsValue = \"TXT=DET.BLK\"\r\n"
      "NextNameIsValue = \"LIN=SLU.BLK\"\r\n"
      "NextNameIsValue = \"LINSYM=SLU.BLK\"\r\n"
      "NextNameIsValue = \"PNT=SLU.BLK\"\r\n"
      "NextNameIsValue = \"TXT=SLU.BLK\"\r\n");
}

// The directory is created first; existing files of the same names are overwritten.
void StartScriptsWriter::Write(const PlanDescription& plan,
                               const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  WriteText(directory / "SysReg.Ksl", SysRegScript());
  WriteText(directory / "Model.Ksl", ModelScript(plan.quirks.map_min_size));
}

}  // namespace lhx::planbuilder
