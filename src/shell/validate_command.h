// "validate FILE.xml": checks an exchange file against the DTD it names and lhx's own rules;
// each finding is handed to the front end as it is found, to show with its line.
#pragma once

#include <filesystem>

#include "islhc/exchange_validation.h"

namespace lhx::shell {

struct ValidateOptions {
  std::filesystem::path file;
  islhc::FindingSink on_finding;
};

islhc::ValidationResult RunValidate(const ValidateOptions& options);

}  // namespace lhx::shell
