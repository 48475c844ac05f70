// Settings of the plan office, and the switches of one plan that the model reads while it
// computes values; the command working on the plan sets them from its options.
#pragma once

#include <string>

namespace lhx {
class TObecnyLesniPrvek;
}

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

// What governs the computed values of one plan, held by its unit (TLHC): the switches of the
// export, volumes without bark (OdkorXml) and the reduction of the felling limit by the
// inductive cut (SnizEtatXml); and the latches of the two questions of the recomputations,
// about a planner's renewal area and about the planner's partial areas of storeys, which
// last as long as the plan is open.
struct ComputationSwitches {
  bool odkor_xml = false;
  bool sniz_etat_xml = false;
  QuestionLatch renewal_area_question;
  QuestionLatch partial_area_question;
};

// The switches of the plan that `element` belongs to: those of its unit (the element itself
// or the unit above it). Null for an element outside any unit, whose values are computed with
// every switch off and every question asked.
ComputationSwitches* SwitchesOf(TObecnyLesniPrvek& element);
// Volumes of `element` are read and written without bark.
bool Debarked(TObecnyLesniPrvek& element);

// Keeps the bark switch of the element's plan off while alive and restores it afterwards:
// while a plan is read its volume properties store what they are given (the sources hold
// volumes with bark), and the recomputations and the plan writer work with bark as well.
class BarkSwitchOff {
 public:
  explicit BarkSwitchOff(TObecnyLesniPrvek& element);
  ~BarkSwitchOff();
  BarkSwitchOff(const BarkSwitchOff&) = delete;
  BarkSwitchOff& operator=(const BarkSwitchOff&) = delete;

 private:
  ComputationSwitches* switches_;
  bool saved_ = false;
};

}  // namespace lhx::plan_model
