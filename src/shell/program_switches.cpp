#include "shell/program_switches.h"

namespace lhx::shell {

namespace {
bool odkor_xml = false;
bool sniz_etat_xml = false;
bool kat32e_do_etatu = false;
}  // namespace

bool OdkorXml() {
  return odkor_xml;
}
void SetOdkorXml(bool value) {
  odkor_xml = value;
}
bool SnizEtatXml() {
  return sniz_etat_xml;
}
void SetSnizEtatXml(bool value) {
  sniz_etat_xml = value;
}
bool Kat32eDoEtatu() {
  return kat32e_do_etatu;
}
void SetKat32eDoEtatu(bool value) {
  kat32e_do_etatu = value;
}

}  // namespace lhx::shell
