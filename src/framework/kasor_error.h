// Errors raised by the framework. Their texts are Windows-1250, shown to the operator as
// they stand.
#pragma once

#include <stdexcept>
#include <string>

namespace lhx {

class KasorError : public std::runtime_error {
 public:
  explicit KasorError(const std::string& text) : std::runtime_error(text) {}
};

// No class is registered under a name.
class ClassNotFoundError : public KasorError {
 public:
  using KasorError::KasorError;
};

// An index outside an entity's list.
class ListIndexError : public KasorError {
 public:
  using KasorError::KasorError;
};

}  // namespace lhx
