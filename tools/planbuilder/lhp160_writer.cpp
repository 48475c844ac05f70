#include "planbuilder/lhp160_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <stdexcept>

#include "planbuilder/species_catalogue.h"

namespace lhx::planbuilder {
namespace {

// A record of 160 blanks; fields are written by their 1-based positions.
class Record {
 public:
  Record() : text_(160, ' ') {}
  void Text(int from, int to, const std::string& value) {
    size_t width = static_cast<size_t>(to - from + 1);
    text_.replace(static_cast<size_t>(from - 1), width,
                  value.substr(0, width) + std::string(width - std::min(width, value.size()), ' '));
  }
  // Right-aligned digits padded with zeros; clamped to the width; nothing for kNoInt.
  void Number(int from, int to, long long value) {
    if (value == kNoInt) return;
    int width = to - from + 1;
    long long max = 1;
    for (int i = 0; i < width; ++i) max *= 10;
    value = std::clamp(value, 0LL, max - 1);
    Text(from, to, fmt::format("{:0{}}", value, width));
  }
  void Hundredths(int from, int to, double value) {
    if (IsGiven(value)) Number(from, to, std::llround(value * 100));
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// One record with the compartment and sub-compartment it belongs to (the description key).
struct Line {
  std::string text;
  const Compartment* odd;
  const SubCompartment* dil;
};

// The storey's urgency in D46. Thinning and tending urgency "1" with two interventions is
// written "3", which the reading turns back into "1" and two; an urgency "3" with one
// intervention therefore reads as "1" with two (the form cannot tell them apart).
std::string Urgency(const Storey& e) {
  if (e.has_renewal) return e.renewal.urgency;
  const Intervention* i = e.has_tending ? &e.tending : e.has_thinning ? &e.thinning : nullptr;
  if (i == nullptr) return "";
  return i->urgency == "1" && i->count == 2 ? "3" : i->urgency;
}

void WriteStandGroup(std::vector<Line>& lines, const Unit& u, const Compartment& odd,
                     const SubCompartment& dil, const Stand& por, const StandGroup& psk) {
  if (psk.storeys.empty()) return;
  const Storey& e = psk.storeys.front();
  // The records of a storey are its species; a storey without species is written as lines
  // of afforestation, which the records tell by an age of 0, whatever its age.
  bool with_age = !e.species.empty();
  size_t records =
      with_age ? e.species.size() : std::max<size_t>(1, (e.afforestation.size() + 2) / 3);
  for (size_t i = 0; i < records; ++i) {
    Record r;
    r.Text(1, 5, u.name);
    r.Number(6, 11, u.code);
    r.Number(12, 13, por.org_unit1);
    r.Text(14, 16, fmt::format("{:>3}", odd.number));
    r.Text(17, 17, dil.code);
    r.Text(18, 19, por.category_overlap.empty() ? "" : por.category_overlap.front());
    r.Number(20, 22, por.owner_kind * 100 + por.owner_code % 100);
    r.Text(27, 27, psk.terrain_group);
    r.Text(28, 28, por.protection_zone);
    r.Text(34, 36, psk.code);
    r.Hundredths(37, 40, psk.area);
    r.Number(41, 43, with_age ? e.age : 0);
    r.Number(44, 46, e.management_set % 1000);
    r.Number(47, 51, e.rotation * 100 + e.regeneration_period);
    r.Text(52, 54, psk.forest_type);
    r.Number(55, 56, e.density);
    r.Number(78, 80, por.owner_code / 100);
    r.Text(95, 96, psk.terrain_type);
    r.Text(121, 121, Urgency(e));
    // Storey areas are added up over the records: they go with the first record only.
    if (i == 0) {
      if (e.has_renewal) r.Hundredths(97, 100, e.renewal.area);
      if (e.has_tending) r.Hundredths(109, 112, e.tending.area);
      if (e.has_thinning) r.Hundredths(122, 125, e.thinning.area);
    }
    r.Number(151, 151, e.management_set / 1000);
    r.Number(152, 153, psk.haul_distance);
    r.Number(155, 155, e.stock_method);
    r.Number(158, 159, por.org_unit2 % 100);
    if (with_age) {
      const Species& s = e.species[i];
      r.Text(57, 59, s.abbreviation);
      r.Number(60, 62, s.share);
      r.Hundredths(63, 66, s.area);
      r.Number(67, 68, s.height);
      r.Number(69, 70, s.diameter);
      r.Number(71, 72, s.site_absolute);
      r.Number(74, 77, s.table_stock_ha);
      r.Number(81, 85, s.stock_total);
      for (size_t d = 0; d < s.damages.size() && d < 2; ++d) {
        int at = d == 0 ? 86 : 90;
        r.Number(at, at + 1, s.damages[d].kind);
        r.Number(at + 2, at + 3, s.damages[d].degree / 10);
      }
      if (s.renewal_volume > 0) r.Number(101, 105, s.renewal_volume);
      if (s.tending_volume > 0) {
        r.Number(113, 114, s.tending_percent);
        r.Number(115, 118, s.tending_volume);
      }
      r.Text(119, 120, s.quality);
      r.Text(154, 154, s.pollution);
    }
    // Afforestation: three slots a record, on the first records of the storey.
    for (size_t slot = 0; slot < 3; ++slot) {
      size_t k = i * 3 + slot;
      if (k >= e.afforestation.size()) break;
      const Afforestation& z = e.afforestation[k];
      int at = 126 + static_cast<int>(slot) * 7;
      r.Number(at, at + 1,
               IsGiven(z.lhp160_number) ? z.lhp160_number : Lhp160SpeciesNumber(z.species));
      r.Number(at + 2, at + 2, z.kind);
      r.Hundredths(at + 3, at + 6, z.area);
    }
    lines.push_back({r.text(), &odd, &dil});
  }
}

// The description file beside a record file: one record per change of the description key
// (compartment × 100 + the sub-compartment's first character), holding the notes of the
// sub-compartment's stands.
std::string Descriptions(std::span<const Line> lines) {
  std::string out;
  int last_key = -1;
  for (const Line& line : lines) {
    const SubCompartment& dil = *line.dil;
    int key =
        line.odd->number * 100 + static_cast<unsigned char>(dil.code.empty() ? ' ' : dil.code[0]);
    if (key == last_key) continue;
    last_key = key;
    std::vector<std::string> texts = {fmt::format("{} {}", line.odd->number, dil.code)};
    for (const auto& por : dil.stands)
      for (const auto& note : por.notes)
        if (texts.size() < 9) texts.push_back(note);
    texts.resize(9);
    for (const auto& t : texts) {
      std::string text = t.substr(0, 88);
      out += static_cast<char>(text.size());
      out += text + std::string(88 - text.size(), ' ');
    }
  }
  return out;
}

void Save(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

int Lhp160SpeciesNumber(const std::string& abbreviation) {
  const SpeciesEntry* e = FindSpecies(abbreviation);
  return e != nullptr ? e->lhp_number : 0;
}

void Lhp160Writer::Write(const PlanDescription& plan, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  std::vector<Line> lines;
  std::vector<size_t> compartment_start;  // the first line of each compartment
  for (const auto& odd : plan.compartments) {
    compartment_start.push_back(lines.size());
    for (const auto& dil : odd.parts)
      for (const auto& por : dil.stands)
        for (const auto& psk : por.groups) WriteStandGroup(lines, plan.unit, odd, dil, por, psk);
  }
  // The compartments in two halves, files 01 and 02; split, the cut falls in the middle of
  // the records of the middle compartment and the files are 01 and 03.
  size_t n = plan.compartments.size();
  size_t middle = (n + 1) / 2;
  size_t cut = middle < n ? compartment_start[middle] : lines.size();
  if (plan.quirks.lhp160_split && n > 0) {
    size_t c = n / 2;
    size_t end = c + 1 < n ? compartment_start[c + 1] : lines.size();
    cut = compartment_start[c] + (end - compartment_start[c] + 1) / 2;
  }
  std::span<const Line> all(lines);
  std::vector<std::span<const Line>> files = {all.first(cut)};
  if (cut < lines.size()) files.push_back(all.subspan(cut));
  for (size_t f = 0; f < files.size(); ++f) {
    int suffix = f == 0 ? 1 : plan.quirks.lhp160_split ? 3 : 2;
    std::string records;
    for (const Line& line : files[f]) records += line.text + "\r\n";
    Save(directory / fmt::format("{}.{:02}V", plan.unit.code, suffix), records);
    Save(directory / fmt::format("{}{:02}.tlh", plan.unit.code, suffix), Descriptions(files[f]));
  }
}

}  // namespace lhx::planbuilder
