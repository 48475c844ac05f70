/*
 * Converts between doubles and the 6-byte real of the map block files, as laid out in the header.
 */
#include "planbuilder/real6.h"

#include <cmath>

namespace lhx::planbuilder {

// Zero, infinities and NaN all encode as six zero bytes. For example, 1.0 gives frexp m 0.5, k 1,
// so exponent 129, fraction 0 and mantissa 0.
std::array<uint8_t, 6> EncodeReal6(double value) {
  std::array<uint8_t, 6> out{};
  if (value == 0 || !std::isfinite(value)) return out;
  bool negative = value < 0;
  int k = 0;
  double m = std::frexp(std::fabs(value), &k);  // |value| = m * 2^k, m in [0.5, 1)
  int exponent = k + 128;                       // |value| = (2m) * 2^(exponent - 129)
  double fraction = 2 * m - 1;                  // [0, 1)
  uint64_t mantissa = static_cast<uint64_t>(std::llround(std::ldexp(fraction, 39)));
  // A fraction close to 1 can round to 2^39; this becomes mantissa 0 with the exponent raised by
  // one.
  if (mantissa >> 39) {  // rounded up to the next power of two
    mantissa = 0;
    ++exponent;
  }
  if (exponent <= 0) return out;  // too small: zero
  // Values too large for a one-byte exponent become the largest encodable magnitude.
  if (exponent > 255) exponent = 255, mantissa = (uint64_t{1} << 39) - 1;
  out[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<uint8_t>(mantissa >> (8 * i));
  if (negative) out[5] |= 0x80;
  return out;
}

// Bytes 129,0,0,0,0,0 decode to 2^0 * (1 + 0) = 1.0; a set top bit of byte 5 only flips the sign.
double DecodeReal6(const uint8_t* b) {
  if (b[0] == 0) return 0;
  uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= uint64_t{b[1 + i]} << (8 * i);
  bool negative = (mantissa >> 39) & 1;
  mantissa &= (uint64_t{1} << 39) - 1;
  double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -39), b[0] - 129);
  return negative ? -value : value;
}

}  // namespace lhx::planbuilder
