/*
 * Recognises a directory of standard FST files, tells their layout apart and reads its
 * compartments one after another through FstDirectoryReader. Identify accepts any directory
 * holding PP.FST, and Layout then chooses between 1997, 1998 and 2000 from the header of JP.FST
 * and the first line of KATALOG.FST. The source makes its reader in Prepare, so Prepare must come
 * before ReadFirst and ReadNext, and AtEnd reports the end while no reader exists.
 */
#include "plan_sources/fst/fst_plan_source.h"

#include <fstream>
#include <utility>

#include "framework/text_utils.h"
#include "plan_sources/fst/fst_directory_reader.h"
#include "platform/file_system.h"

namespace lhx::plan_sources {

namespace {

namespace fs = std::filesystem;

// A column count above this is taken for a damaged header.
constexpr int kMaxHeaderColumns = 10000;

class FstPlanSource : public PlanSource {
 public:
  FstPlanSource(fs::path directory, uint8_t kind) : directory_(std::move(directory)), kind_(kind) {}

  uint8_t Kind() const override { return kind_; }
  std::string FormName() const override {
    return kind_ == kZdrojStandard97 ? "FST97" : kind_ == kZdrojStandard98 ? "FST98" : "FST2000";
  }
  void Attach(PlanSourceHost& host) override {
    host.SetStandardDirectory(platform::FromFsPath(directory_));
  }

  // The 1998 layout brings the code lists that are still empty in the container.
  std::vector<std::string> Prepare(PlanSourceHost& host) override {
    // The previous reader is released before the new one opens the files, so each Prepare starts
    // the compartment stream anew.
    reader_.reset();
    const bool y97 = kind_ == kZdrojStandard97;
    reader_ = std::make_unique<FstDirectoryReader>(platform::FromFsPath(directory_),
                                          y97 ? FstLayout::k1997 : FstLayout::k1998);
    // Only the 1997 layout skips the code lists; the 2000 layout reads them like the 1998 one.
    if (!y97) reader_->NactiCiselniky(host.CodeListContainer());
    return reader_->SeznamOddeleni();
  }
  void ReadFirst(PlanSourceHost& host) override {
    // Dereferences the reader without a check, so Prepare must have run first.
    host.AddCompartment(reader_->NactiPrvniOddeleni(&host.Unit()), "");
  }
  void ReadNext(PlanSourceHost& host) override {
    host.AddCompartment(reader_->NactiDalsiOddeleni(&host.Unit()), "");
  }
  bool AtEnd() override { return !reader_ || reader_->JeKonecOddeleni(); }

 private:
  fs::path directory_;
  uint8_t kind_;
  std::unique_ptr<FstDirectoryReader> reader_;
};

// Whether the header of a standard data file names the column (lines 4 to N+3 after the
// count N on line 3).
bool FstHeaderHasColumn(const fs::path& path, const std::string& column) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (!std::getline(in, line)) return false;
  }
  const std::string count_text = Trim(line);
  // At most six digits, so std::stoi cannot overflow; an empty or non-digit count means no column.
  if (count_text.empty() || count_text.size() > 6 || !IsAllDigits(count_text)) return false;
  const int count = std::stoi(count_text);
  for (int i = 0; i < count && i < kMaxHeaderColumns && std::getline(in, line); ++i) {
    // Only the file's names are upper-cased, so `column` must already be upper-case to match.
    if (UpperAscii(Trim(line)) == column) return true;
  }
  return false;
}

uint8_t Layout(const fs::path& directory) {
  const fs::path jp = FindFileNoCase(directory, "JP.FST");
  // A missing JP.FST, or one whose header has no POR column, means the 1997 layout.
  if (jp.empty() || !FstHeaderHasColumn(jp, "POR")) return kZdrojStandard97;
  std::string first_line;
  const fs::path katalog = FindFileNoCase(directory, "KATALOG.FST");
  if (!katalog.empty()) {
    std::ifstream in(katalog, std::ios::binary);
    std::getline(in, first_line);
  }
  // Without KATALOG.FST the first line stays empty, which gives the 1998 layout.
  return Trim(first_line) == "2000" ? kZdrojStandard2000 : kZdrojStandard98;
}

Identification Identify(const fs::path& directory) {
  return FindFileNoCase(directory, "PP.FST").empty() ? Identification::kNo : Identification::kYes;
}

std::unique_ptr<PlanSource> Open(const fs::path& directory) {
  return std::make_unique<FstPlanSource>(directory, Layout(directory));
}

}  // namespace

PlanSourceDriver FstDriver() {
  return {"FST", Identify, Open};
}

}  // namespace lhx::plan_sources
