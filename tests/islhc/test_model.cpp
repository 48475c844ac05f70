/*
 * Gives the test row its published property table and provides whole-file read and write helpers
 * for the writer tests. Both helpers use binary mode, so CR/LF and other bytes pass through
 * unchanged.
 */
#include "test_model.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/class_info.h"

namespace lhx::islhc::testing {

const ClassInfo& TTestRow::StaticClass() {
  // Built once, on the first call. "KOD" and "LHC_KOD" are both bound to the same code field, so
  // setting either one changes what the other reads.
  static const ClassInfo info = ClassBuilder<TTestRow>("TTestRow")
                                    .Integer("KOD", &TTestRow::GetCode, &TTestRow::SetCode)
                                    .String("NAZ", &TTestRow::GetText, &TTestRow::SetText)
                                    .String("PSK_XML", &TTestRow::GetTextXml, &TTestRow::SetTextXml)
                                    .Float("PLOCHA", &TTestRow::GetArea, &TTestRow::SetArea)
                                    .Float("X", &TTestRow::GetX, &TTestRow::SetX)
                                    .Float("Y", &TTestRow::GetY, &TTestRow::SetY)
                                    .String("KU_DATUM", &TTestRow::GetDate, &TTestRow::SetDate)
                                    .String("LHO", &TTestRow::GetLho, &TTestRow::SetLho)
                                    .Integer("LHC_KOD", &TTestRow::GetCode, &TTestRow::SetCode)
                                    .Build();
  return info;
}

std::string ReadFile(const std::string& path) {
  // If the file cannot be opened, nothing is copied into the string, so the result is empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace lhx::islhc::testing
