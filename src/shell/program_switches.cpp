#include "shell/program_switches.h"

#include "plan_model/plan_settings.h"

namespace lhx::shell {

namespace {
bool kat32e_do_etatu = false;
}  // namespace

// The switches that govern computed values live with the plan model, which reads them.
bool OdkorXml() {
  return plan_model::Switches().odkor_xml;
}
void SetOdkorXml(bool value) {
  plan_model::Switches().odkor_xml = value;
}
bool SnizEtatXml() {
  return plan_model::Switches().sniz_etat_xml;
}
void SetSnizEtatXml(bool value) {
  plan_model::Switches().sniz_etat_xml = value;
}
bool Kat32eDoEtatu() {
  return kat32e_do_etatu;
}
void SetKat32eDoEtatu(bool value) {
  kat32e_do_etatu = value;
}

}  // namespace lhx::shell
