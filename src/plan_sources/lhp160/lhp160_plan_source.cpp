/*
 * Registers the LHP160 driver. Identify says yes when the directory lists at least one name of the
 * form number, dot, digits, final character; Open picks the first unit number in name order and
 * reports every file of another unit. The plan source needs Prepare before ReadFirst and ReadNext,
 * since only Prepare creates the Lhp160DirectoryReader that hands the host one compartment per
 * call. AtEnd is true while no reader exists.
 */
#include "plan_sources/lhp160/lhp160_plan_source.h"

#include <utility>

#include "framework/text_utils.h"
#include "plan_sources/lhp160/lhp160_directory_reader.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::plan_sources {

namespace {

namespace fs = std::filesystem;
using platform::W;

class Lhp160PlanSource : public PlanSource {
 public:
  Lhp160PlanSource(fs::path directory, int unit_code)
      : directory_(std::move(directory)), unit_code_(unit_code) {}

  uint8_t Kind() const override { return kZdrojLHP160; }
  int UnitCode() const override { return unit_code_; }
  std::string FormName() const override { return "LHP160"; }

  std::vector<std::string> Prepare(PlanSourceHost& host) override {
    // The old reader and its records are freed before the new one reads the directory, so both
    // sets never stay in memory together.
    reader_.reset();
    reader_ = std::make_unique<Lhp160DirectoryReader>(
        platform::FromFsPath(directory_), unit_code_,
        Lhp160Options{CodeListDirectory(host.CodeListSetting()), host.Today()});
    return reader_->SeznamOddeleni();
  }
  void ReadFirst(PlanSourceHost& host) override {
    host.SetLoadedAs("LHP160");
    SetEditionFlags(host.Unit(), nullptr);
    // NactiPrvniOddeleni reads the unit into host.Unit() and rewinds to the first compartment.
    host.AddCompartment(reader_->NactiPrvniOddeleni(&host.Unit()), "");
  }
  void ReadNext(PlanSourceHost& host) override {
    host.AddCompartment(reader_->NactiDalsiOddeleni(), "");
  }
  bool AtEnd() override { return !reader_ || reader_->JeKonecOddeleni(); }

 private:
  fs::path directory_;
  int unit_code_;
  std::unique_ptr<Lhp160DirectoryReader> reader_;
};

// "1234.01V": digits, a dot, digits and a final "V"; answers the number before the dot.
bool Lhp160FileNumber(const std::string& name, std::string& number) {
  // For "1234.01V" the dot is at 4, giving "1234" and the extension "01V", whose characters before
  // the last ("01") must be digits; "1234.V" fails on its short extension.
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string before = name.substr(0, dot);
  const std::string extension = name.substr(dot + 1);
  if (extension.size() < 2) return false;
  const std::string digits = extension.substr(0, extension.size() - 1);
  if (!IsAllDigits(before) || !IsAllDigits(digits)) return false;
  number = before;
  return true;
}

// The unit numbers of the record files, in name order.
std::vector<std::string> UnitNumbers(const fs::path& directory) {
  std::vector<std::string> numbers;
  for (const std::string& name : platform::ListDirectory(platform::FromFsPath(directory), "*.*V",
                                                         platform::ListWhat::kBoth)) {
    std::string number;
    if (Lhp160FileNumber(name, number)) numbers.push_back(number);
  }
  return numbers;
}

Identification Identify(const fs::path& directory) {
  return UnitNumbers(directory).empty() ? Identification::kNo : Identification::kYes;
}

std::unique_ptr<PlanSource> Open(const fs::path& directory) {
  const std::vector<std::string> numbers = UnitNumbers(directory);
  if (numbers.empty()) return nullptr;
  const std::string& first = numbers.front();
  // Every file of another unit gives its own message; further files of the first unit pass
  // silently.
  for (const std::string& number : numbers) {
    if (number == first) continue;
    platform::Ui().ShowMessage(W("V adresáři ") + platform::FromFsPath(directory) +
                               W("jsou data lhc č.") + first + W(" i lhc č.") + number +
                               W(". Načítám pouze lhc č.") + first + " .");
  }
  // Ten or more digits give unit code 0 instead of reaching std::stoi, whose int might not hold
  // them.
  return std::make_unique<Lhp160PlanSource>(directory, first.size() < 10 ? std::stoi(first) : 0);
}

}  // namespace

PlanSourceDriver Lhp160Driver() {
  return {"LHP160", Identify, Open};
}

}  // namespace lhx::plan_sources
