/*
 * Splits a typed stand designation into compartment digits, a one-character sub-compartment, and
 * then either a one-character stand or a stand group. The checker runs that split first and then
 * applies its rules in a fixed order, so the caller gets only the first broken rule. `parts` is
 * filled even when a message is returned. On success it carries the group in its normalised form.
 */
#include "plan_model/stand_designation.h"

#include <fmt/format.h>

#include "framework/text_utils.h"
#include "platform/text_encoding.h"

namespace lhx::plan_model {

using platform::W;

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLowerAscii(char c) {
  return c >= 'a' && c <= 'z';
}
}  // namespace

// "12A3" gives "12", "A", no stand and group "3". "12Ab" gives "12", "A", "b" and no group. "12"
// stops after the digits, and "A1" gives empty digits, "A" and group "1".
OznaceniPorostu RozdelOznaceni(std::string_view designation) {
  OznaceniPorostu parts;
  size_t i = 0;
  while (i < designation.size() && IsDigit(designation[i])) ++i;
  parts.oddeleni = designation.substr(0, i);
  if (i >= designation.size()) return parts;
  parts.dilec = designation.substr(i, 1);
  ++i;
  // Only a non-digit right after the sub-compartment counts as the stand; a digit there starts the
  // group instead.
  if (i < designation.size() && !IsDigit(designation[i])) {
    parts.porost = designation.substr(i, 1);
    ++i;
  }
  parts.skupina = designation.substr(i);
  return parts;
}

std::string ZkontrolujOznaceni(std::string_view designation, OznaceniPorostu& parts) {
  parts = RozdelOznaceni(designation);
  // Every message receives the designation as its first argument and `value` as its second;
  // formats with one placeholder ignore the second.
  const auto message = [&](const char* utf8_format, std::string_view value = {}) {
    return fmt::format(fmt::runtime(W(utf8_format)), designation, value);
  };
  if (parts.oddeleni.empty()) {
    return message("Jmeno porostu nebo porostni skupiny \"{}\" musí obsahovat císlo oddělení.");
  }
  if (parts.dilec.empty()) {
    return message("Jmeno porostu nebo porostni skupiny \"{}\" musí obsahovat označení dílce.");
  }
  // Only a–z is refused here, so a digit, a sign or a non-ASCII letter passes as the
  // sub-compartment.
  if (IsLowerAscii(parts.dilec[0])) {
    return message(
        "Jmeno porostu nebo porostni skupiny \"{}\" musí být označení dílce velkým písmenem.");
  }
  if (parts.porost.empty() && parts.skupina.empty()) {
    return message("V \"{}\" musí být jméno porostu nebo porostni skupiny.");
  }
  // The stand is one character by the split, so only its combination with a group can be
  // wrong.
  if (!parts.porost.empty() && !parts.skupina.empty()) {
    return message(
        "V \"{}\" je jméno porostu \"{}\" a zaroveň jméno por.skupiny \"\" Může být uvedeno "
        "buď jedno nebo druhé.",
        parts.porost);
  }
  if (parts.skupina.empty()) return {};
  const std::string group = PathCodes(parts.skupina);
  // The check is made on the normalised group, which must be at least three characters long: a
  // blank or a digit, then a digit, then a blank or a lowercase letter. " 3 " and "12a" pass,
  // while "1A " fails.
  const bool valid = group.size() >= 3 && (group[0] == ' ' || IsDigit(group[0])) &&
                     IsDigit(group[1]) && (group[2] == ' ' || IsLowerAscii(group[2]));
  if (!valid) {
    return message("V \"{}\" je jméno porostní skupiny  \"{}\" uvedeno chybně. ", parts.skupina);
  }
  parts.skupina = group;
  return {};
}

}  // namespace lhx::plan_model
