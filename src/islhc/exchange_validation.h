// "validate FILE.xml": checks an exchange file against the DTD it names (libxml2) and against
// the rules lhx knows: every plan element carries its key and every polygon ring ends where it
// starts. Storeys whose partial areas do not add up to their stand group's area are warned
// of: the partial areas are plan data as the planner left them, and the file stays readable.
// Each finding comes with its line.
#pragma once

#include <string>
#include <vector>

namespace lhx::islhc {

struct ValidationFinding {
  int line = 0;      // 0 when the finding concerns the whole file
  std::string text;  // Windows-1250
  bool warning = false;
};

struct ValidationResult {
  bool opened = true;
  std::vector<ValidationFinding> findings;  // in line order
  // Read, and nothing but warnings found.
  bool Valid() const;
};

// `path` in Windows-1250.
ValidationResult ValidateExchangeFile(const std::string& path);

// lhx's own rules only, on a text in memory.
std::vector<ValidationFinding> CheckExchangeRules(std::string_view text);

}  // namespace lhx::islhc
