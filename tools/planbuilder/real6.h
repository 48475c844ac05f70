// The 6-byte real of the map block files: byte 0 the exponent biased by 129 (0 means the
// value 0), bytes 1 to 5 the mantissa, least significant byte first, with the sign in the top
// bit of byte 5 and an implicit leading 1.
#pragma once

#include <array>
#include <cstdint>

namespace lhx::planbuilder {

std::array<uint8_t, 6> EncodeReal6(double value);
double DecodeReal6(const uint8_t* bytes);

}  // namespace lhx::planbuilder
