// "validate FILE.xml": checks an exchange file against the DTD it names and lhx's own rules;
// each finding is handed to the front end as it is found, to show with its line.
#pragma once

#include <string>

#include "islhc/exchange_validation.h"

namespace lhx::shell {

struct ValidateOptions {
  std::string file;  // Windows-1250
  islhc::FindingSink on_finding;
};

islhc::ValidationResult RunValidate(const ValidateOptions& options);

}  // namespace lhx::shell
