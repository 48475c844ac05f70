// Runs the exchange-file reader over arbitrary bytes: every name and value handed over must
// lie inside the input, the reading must end at the input's end (or where the handler
// stopped it), and the line must be within the input's line count.
#include "islhc/xml_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class Checker : public lhx::islhc::XmlHandler {
 public:
  explicit Checker(std::string_view input) : input_(input) {}
  bool StartElement(const lhx::islhc::XmlStartTag& tag) override {
    Inside(tag.name);
    for (const auto& a : tag.attributes) {
      Inside(a.name);
      Inside(a.value);
    }
    Check(tag.offset < input_.size() && input_[tag.offset] == '<');
    return ++count_ < 10000;
  }
  void AttributeError(const std::string& message) override { Check(!message.empty()); }
  void Progress(size_t position, size_t size) override {
    Check(position <= size && position % 200 == 0);
  }

 private:
  void Inside(std::string_view text) {
    Check(text.empty() || (text.data() >= input_.data() &&
                           text.data() + text.size() <= input_.data() + input_.size()));
  }
  std::string_view input_;
  int count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Checker checker(input);
  const lhx::islhc::XmlReadResult result = lhx::islhc::ReadXml(input, checker);
  Check(result.offset <= size);
  Check(result.stopped || result.offset == size);
  Check(result.line >= 1 && static_cast<size_t>(result.line) <= size + 1);
  Check(result.open_elements >= 0);
  return 0;
}
