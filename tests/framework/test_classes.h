// Small element classes with one published property of each kind, for the tests.
#pragma once

#include <stdexcept>

#include "framework/class_info.h"
#include "framework/entity.h"

namespace lhx::testing {

// Gives the property tests one object with a published property of each kind: integer, float,
// boolean, enumeration, set, char, string and object, plus an integer that can only be read.
class TSample : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TSample, TOwnerEntity)

 public:
  int number = 0;
  double real = 0;
  bool flag = false;
  int colour = 0;  // 0 red, 1 green, 2 blue
  int bits = 0;
  char letter = 'a';
  std::string text;
  TElement* link = nullptr;
  // When set, GetNumber and GetReal throw, so tests can check how a failing property read is
  // handled; the other getters ignore it.
  bool fail_reads = false;
  // When set, only SetNumber throws; every other setter, the one for Real included, writes
  // regardless.
  bool fail_writes = false;

  int GetNumber() const {
    if (fail_reads) throw std::runtime_error("read failed");
    return number;
  }
  void SetNumber(int value) {
    if (fail_writes) throw std::runtime_error("write failed");
    number = value;
  }
  double GetReal() const {
    if (fail_reads) throw std::runtime_error("read failed");
    return real;
  }
};

inline const ClassInfo& TSample::StaticClass() {
  // Built once, on the first call, as a function-local static. Colour maps the stored index 0, 1
  // or 2 to its three names. ReadOnly has no setter and always reads 7.
  static const ClassInfo info =
      ClassBuilder<TSample>("TSample")
          .Integer("Number", &TSample::GetNumber, &TSample::SetNumber)
          .Float("Real", &TSample::GetReal, [](TSample& s, double v) { s.real = v; })
          .Boolean(
              "Flag", [](TSample& s) { return s.flag; },
              [](TSample& s, int64_t v) { s.flag = v != 0; })
          .Enumeration(
              "Colour", {"clRed", "clGreen", "clBlue"}, [](TSample& s) { return s.colour; },
              [](TSample& s, int64_t v) { s.colour = static_cast<int>(v); })
          .Set(
              "Bits", [](TSample& s) { return s.bits; },
              [](TSample& s, int64_t v) { s.bits = static_cast<int>(v); })
          .Char(
              "Letter", [](TSample& s) { return s.letter; },
              [](TSample& s, int64_t v) { s.letter = static_cast<char>(v); })
          .String(
              "Text", [](TSample& s) { return s.text; },
              [](TSample& s, const std::string& v) { s.text = v; })
          .Object<TElement>("Link", [](TSample& s) { return s.link; },
              [](TSample& s, TElement* v) { s.link = v; })
          .Integer("ReadOnly", [](TSample&) { return 7; })
          .Build();
  return info;
}

}  // namespace lhx::testing
