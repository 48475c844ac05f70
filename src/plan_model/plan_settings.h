// Settings of the plan office and process-wide switches that the model reads while it runs;
// the workspace and the shell set them.
#pragma once

#include <string>

namespace lhx::plan_model {

// How a forest-office code below 200000 is stored ("dleDat", "Ku6mist", "Ku9mist").
const std::string& Katastr6mist9Mist();
void SetKatastr6mist9Mist(const std::string& setting);

// The switches of the export that govern computed values: volumes without bark (OdkorXml)
// and the reduction of the felling limit by the inductive cut (SnizEtatXml).
struct ProcessSwitches {
  bool odkor_xml = false;
  bool sniz_etat_xml = false;
};
ProcessSwitches& Switches();

}  // namespace lhx::plan_model
