/*
 * Converts between the colours of value cells and small integer codes, and registers the
 * colour-mark element classes and their sets. KodBarvy and BarvaKodu are inverse on the codes 0,
 * 1, 2 and 5. Code -1 gives cl3DLight, but cl3DLight goes back to -1 only through the default
 * branch. JeModra and JeBezneBarvy first pass the colour through IsKnownColour, which shows a
 * message for any other colour.
 */
#include "plan_model/colour_marks.h"

#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx {

LHX_DEFINE_FOREST_SET(TVlastnostiMN)
LHX_DEFINE_FOREST_SET(TVlastnostiSloupcuMN)

LHX_CLASS_TABLE(TVlastnosti) {
  // barva_cis is read-only: it gives KodBarvy of the colour, which is -1 for anything other than
  // the four coded colours.
  b.Integer("barva_cis", [](T& v) { return KodBarvy(v.Barva()); })
      // The colour word itself, as a signed 32-bit number, so that stream files keep it.
      .Integer(
          "Barva", [](T& v) { return static_cast<int32_t>(v.Barva()); },
          [](T& v, int64_t colour) { v.SetBarva(static_cast<uint32_t>(colour)); });
}

LHX_CLASS_TABLE(TVlastnostiSloupcu) {}

int KodBarvy(uint32_t colour) {
  switch (colour) {
    case clInfoBk:
      return 0;
    case clWhite:
      return 1;
    case clYellow:
      return 2;
    case clAqua:
      return 5;
    default:
      return -1;
  }
}

uint32_t BarvaKodu(int code) {
  switch (code) {
    case 0:
      return clInfoBk;
    case 1:
      return clWhite;
    case 2:
      return clYellow;
    case 5:
      return clAqua;
    case -1:
      return cl3DLight;
    default:
      // Any other code is taken as the colour value itself, so 7 gives colour 7.
      return static_cast<uint32_t>(code);
  }
}

namespace {
bool IsKnownColour(uint32_t colour) {
  // cl3DLight is accepted even though its code is -1, so five colours pass. The message appears on
  // every call with any other colour.
  if (colour == cl3DLight || KodBarvy(colour) >= 0) return true;
  platform::Ui().ShowMessage(platform::W("To je ale divná barva políčka."));
  return false;
}
}  // namespace

bool JeModra(uint32_t colour) {
  return IsKnownColour(colour) && colour == clAqua;
}

bool JeBezneBarvy(uint32_t colour) {
  return IsKnownColour(colour) && (colour == clYellow || colour == clWhite || colour == clInfoBk);
}

}  // namespace lhx
