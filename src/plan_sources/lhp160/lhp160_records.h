// The LHP160 record files of a unit: "{LHC}.{NN}V", text lines of 160 fixed-position fields
// (D1 to D65), one record per species of a storey or per afforestation line of a storey
// without age; and beside each a description file "{LHC}{NN}.tlh" of 801-byte records (nine
// lines of a length byte and 88 characters) that follow the changes of the description key
// (compartment × 100 + the first character of the sub-compartment) in record order.
#pragma once

#include <string>
#include <vector>

namespace lhx::plan_sources {

struct Lhp160Record {
  std::string line;
  // Lines 2 to 9 of the description record of the record's key; empty without descriptions.
  std::vector<std::string> description;
  int suffix = 0;  // of the file the record came from

  // The field Dn (1 to 65) as written, shorter or empty beyond the end of a short line.
  std::string D(int n) const;
  int Number(int n) const;  // DigitsToInt of the field
  int Compartment() const { return Number(7); }
  // The owner key: kind from the hundreds of D10, code from D31 and the rest of D10.
  int OwnerKind() const { return Number(10) / 100; }
  int OwnerCode() const { return Number(31) * 100 + Number(10) % 100; }
  std::string GroupKey() const;
  int DescriptionKey() const;
};

// One record file of the directory: its name and suffix.
struct Lhp160File {
  std::string name;
  int suffix = 0;
};

// The record files of unit `lhc` in `directory`, by suffix. A name takes part when it is the
// unit's number, ".", digits and "V".
std::vector<Lhp160File> FindLhp160Files(const std::string& directory, int lhc);

// Reads the records of one file with their descriptions. Problems (a file that cannot be
// read, a missing or short description file, a file without records) are added to
// `problems`, one line each.
std::vector<Lhp160Record> ReadLhp160File(const std::string& directory, const Lhp160File& file,
                                         std::vector<std::string>& problems);
// The same from the texts themselves (tests, fuzzing); `descriptions` null: no description.
std::vector<Lhp160Record> ParseLhp160(const std::string& records, const std::string* descriptions,
                                      int suffix, const std::string& name,
                                      std::vector<std::string>& problems);

// The three-character abbreviation of an afforestation species number; three blanks for 0
// and the numbers the table leaves out.
std::string ZkratkaDrevinyLHP(int number);

}  // namespace lhx::plan_sources
