// Every text form of a number that the framework uses, in one place:
// - the operator's form: general format with the platform's decimal separator, read back by
//   the framework's rule (the platform's separator first, then "." and "," exchanged);
// - the fixed form with a decimal point, whatever the platform's settings (stored values,
//   the exchange file), and the 23-character scientific form of float value elements;
// - integers in decimal (or "$" hexadecimal);
// - rounding with halves to even, and the small numeric helpers of the plan model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lhx {

// The framework's rule for a number typed as text: the whole text (blanks before and after
// allowed) must be an optional sign, digits, optionally the platform's decimal separator and
// digits, optionally an exponent ("E" or "e", optional sign, digits). When that fails the
// first "." or "," is exchanged for the other one and the text is parsed again. False when
// both fail (also for a value beyond the range of double).
bool TryTextToFloat(std::string_view text, double& value);
// TryTextToFloat's value, 0 when both parses fail.
double TextToFloat(std::string_view text);
// Whether TryTextToFloat succeeds.
bool IsFloatText(std::string_view text);

// General format with up to 15 significant digits and the platform's decimal separator, no
// trailing zeros and no digit grouping: fixed notation when the integer part has at most 15
// digits and the magnitude is at least 0.00001, otherwise scientific notation ("1E-6",
// "1E20", "-1,5E-7"). 0 gives "0"; NaN and the infinities give "NAN", "INF", "-INF". A value
// exactly halfway at the 15th digit is rounded away from zero.
std::string FloatToText(double value);

// The fixed number syntax with "." as the decimal separator whatever the platform's
// settings: optional leading blanks, optional sign, digits, optionally "." and digits,
// optionally "E" or "e" with an optional sign and digits. Nothing may follow.
bool ParseFixedFloat(std::string_view text, double& value);

// 23 characters: a blank (or "-"), one digit, ".", 14 digits, "E", the exponent's sign and
// four exponent digits, rounded to 15 significant digits: 1.5 gives
// " 1.50000000000000E+0000". NaN and the infinities give "NAN", "INF", "-INF" right-aligned.
std::string FloatToScientificText(double value);

// A decimal integer (or "$" followed by hexadecimal digits, taken as a 64-bit pattern):
// optional leading blanks, optional sign, digits, nothing after. False on overflow.
bool TryTextToInt(std::string_view text, std::int64_t& value);
// TryTextToInt limited to 32 bits; 0 for empty or invalid text and for a value out of range.
int TextToIntOrZero(std::string_view text);

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// Rounded to 6 decimal places, halves to even.
double RoundTo6(double value);
// Whether a and b agree when both are multiplied by 10 to the power min(decimals, 6) and
// rounded to the nearest integer (halves to even).
bool SameAtDecimals(int decimals, double a, double b);
// base raised to exponent, for a positive base. For base <= 1 it is the reciprocal of
// (1/base) raised to the exponent: 0 when that power's logarithm exceeds 80, 1E30 when it is
// below -75. A base of 0 gives 0 for a positive exponent, 1 for 0 and 1E30 for a negative
// one; a negative base gives std::pow's answer.
double PowerOf(double exponent, double base);
// The value with the given decimals (at least 0), right-aligned in width characters, with the
// platform's decimal separator; a longer text is not cut. A value exactly halfway between two texts
// is rounded away from zero (2.5 with no decimals gives "3", 1.125 with two gives "1.13").
std::string FormatFixed(int width, int decimals, double value);

}  // namespace lhx
