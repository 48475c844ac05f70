// The sharing lock of a set kept in a stream file: an ini file beside it (extension ".UZI")
// names the computer that holds the set for writing, "nikdo" when nobody does.
#include <fmt/format.h>

#include "framework/file_utils.h"
#include "plan_model/forest_set.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

using platform::W;

namespace {
constexpr std::string_view kSection = "Sdileni";
constexpr std::string_view kKey = "Prave_uziva";
constexpr std::string_view kNobody = "nikdo";

// Replaces the text after the last dot with .UZI, so "les.dat" gives "les.UZI"; a name without a
// dot just gets .UZI appended.
std::string LockFileOf(const std::string& stream_file) {
  const size_t dot = stream_file.rfind('.');
  return (dot == std::string::npos ? stream_file : stream_file.substr(0, dot)) + ".UZI";
}
}  // namespace

// Without sharing checks, the flag simply follows the request. Giving up writing clears the lock
// only when this computer holds it. Asking to write takes the lock when it is free or already held
// here; otherwise it takes the lock only after the user agrees, and the set stays read-only if
// they decline.
void TLesniMnozina::SetPouzeCteni(bool read_only) {
  if (!kontrolovat_sdileni_) {
    pouze_cteni_ = read_only;
    return;
  }
  // step records how far the lock handling got, so the error message shows where an exception was
  // thrown.
  int step = 1;
  try {
    platform::IniFile lock(LockFileOf(adresa_ksru_));
    const std::string me = ComputerName();
    step = 2;
    if (read_only) {
      if (!pouze_cteni_ && lock.ReadString(kSection, kKey, kNobody) == me) {
        step = 3;
        lock.WriteString(kSection, kKey, kNobody);
      }
      pouze_cteni_ = true;
      return;
    }
    step = 4;
    const std::string holder = lock.ReadString(kSection, kKey, kNobody);
    bool take = holder == kNobody || holder == me;
    if (!take) {
      step = 5;
      take = platform::Ui().AskYesNo(fmt::format(
          fmt::runtime(
              W("Soubor \"{}\"\r\nje uživatelem \"{}\" již otevřen pro zápis.\r\nPokud jej "
                "přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?")),
          adresa_ksru_, holder));
    }
    step = 6;
    if (take) lock.WriteString(kSection, kKey, me);
    pouze_cteni_ = !take;
  } catch (const std::exception&) {
    platform::Ui().ShowMessage(fmt::format(" chyba v TLesniMnozina.SetPouzeCteni chy={}", step));
    platform::Ui().ShowMessage("AO=" + adresa_ksru_);
    platform::Ui().ShowMessage("historie=" + historie_);
  }
}

}  // namespace lhx
