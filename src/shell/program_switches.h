// The program-wide switches that the shell sets from the window and the plan model reads
// when it computes exported values. All start false.
#pragma once

namespace lhx::shell {

// Exported volumes are debarked ("V XML odkorněno").
bool OdkorXml();
void SetOdkorXml(bool value);
// The export etát is reduced by the inductive felling; set by every export, never reset.
bool SnizEtatXml();
void SetSnizEtatXml(bool value);
// "Kateg. 32e zahrnout do induktivního etátu"; read by nothing.
bool Kat32eDoEtatu();
void SetKat32eDoEtatu(bool value);

}  // namespace lhx::shell
