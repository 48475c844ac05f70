// Settings of the plan office and process-wide switches that the model reads while it runs;
// the workspace and the shell set them.
#pragma once

#include <string>

namespace lhx::plan_model {

// How a forest-office code below 200000 is stored ("dleDat", "Ku6mist", "Ku9mist").
const std::string& Katastr6mist9Mist();
void SetKatastr6mist9Mist(const std::string& setting);

// A question of the recomputations that the operator may answer for the rest of the run
// ("Ano všem", "Ne všem"): while `ask` is false the remembered answer is used.
struct QuestionLatch {
  bool ask = true;
  bool answer = false;
};

// The process-wide state that governs computed values: the switches of the export, volumes
// without bark (OdkorXml) and the reduction of the felling limit by the inductive cut
// (SnizEtatXml); and the latches of the two questions of the recomputations, about a
// planner's renewal area and about the planner's partial areas of storeys.
struct ProcessSwitches {
  bool odkor_xml = false;
  bool sniz_etat_xml = false;
  QuestionLatch renewal_area_question;
  QuestionLatch partial_area_question;
};
ProcessSwitches& Switches();

// While a plan is read its volume properties store what they are given, whatever the export
// switch says: the sources hold volumes with bark.
class BarkSwitchOff {
 public:
  BarkSwitchOff() : saved_(Switches().odkor_xml) { Switches().odkor_xml = false; }
  ~BarkSwitchOff() { Switches().odkor_xml = saved_; }
  BarkSwitchOff(const BarkSwitchOff&) = delete;
  BarkSwitchOff& operator=(const BarkSwitchOff&) = delete;

 private:
  bool saved_;
};

}  // namespace lhx::plan_model
