/*
 * Passes the options' file and finding sink unchanged to ValidateExchangeFile.
 */
#include "shell/validate_command.h"

namespace lhx::shell {

islhc::ValidationResult RunValidate(const ValidateOptions& options) {
  return islhc::ValidateExchangeFile(options.file, options.on_finding);
}

}  // namespace lhx::shell
