/*
 * Computes two volumes, V1 and V2, for a mean tree from its diameter in cm and height in m, with
 * one pair of empirical formulas per growth group. MeanTreeVolumes dispatches the group number to
 * a formula function. Groups 3 and 12 share one function. Groups 10 and 11 share another but pass
 * different diameters. A number outside 0 to 12 gives zero volumes. Most conifer and softwood
 * formulas work on the diameter shifted by 1 cm, while oak and beech use form factors applied to a
 * cylinder volume.
 */
#include "plan_model/tree_volume_formulas.h"

#include <cmath>

#include "framework/number_text.h"

namespace lhx::plan_model {
namespace {

constexpr double kPi = 3.1415926;

// x to the real power y.
double Pow(double x, double y) {
  // The arguments are passed to PowerOf in the reverse order.
  return PowerOf(y, x);
}

// Volume of a cylinder of diameter d (cm) and height h (m) times a form factor.
double FormVolume(double d, double h, double form_factor) {
  // The factor π/40000 · d² is the basal area in m² for d in cm (π/4 · (d/100)²). For example, d
  // 30, h 25 and form factor 0.5 give about 0.884.
  return kPi / 40000 * d * d * h * form_factor;
}

TreeVolumes Spruce(double d, double h) {  // SM
  const double e = d + 1;
  const double v1 = 4.01384e-5 * Pow(e, 1.821816) * Pow(h, 1.132062);
  // V2 is V1 minus a correction that shrinks as the diameter grows.
  return {v1, v1 - 0.00928540767 * Pow(e, -1.02037409) * Pow(h, 0.896100664)};
}

TreeVolumes Pine(double d, double h) {  // BO
  const double e = d + 1;
  // The diameter exponent itself falls slowly with log10 of the shifted diameter.
  const double v1 = 3.034274e-5 * Pow(e, 2.0752378 - 0.0124923 * std::log10(e)) * Pow(h, 0.9610277);
  return {v1, v1 - 0.071975247126 * Pow(e, -2.12448503) * Pow(h, 1.37259082)};
}

TreeVolumes Larch(double d, double h) {  // MD
  const double e = d + 1;
  // V1 uses the unshifted diameter; only the correction uses d + 1.
  const double v1 = (5.219852e-5 * Pow(d, 1.734207) + 0.000297247) * Pow(h, 1.159614);
  return {v1, v1 - 0.01667506 * Pow(h, 1.083725) * Pow(e, -1.440381)};
}

TreeVolumes Fir(double d, double h) {  // JD and DG
  const double e = d + 1;
  const double v1 = 4.48581e-5 * Pow(e, 1.8401) * Pow(h, 1.10613);
  return {v1, v1 - 0.0299553985 * Pow(e, -1.30154794) * Pow(h, 0.739959)};
}

TreeVolumes Oak(double d, double h) {  // DB
  const double d2 = d * d;
  const double d3 = d2 * d;
  const double f1 = 0.462072828 + 0.431461468 / d + 0.74623908 / d2 - 0.906163094 / d3 +
                    0.000995857017 * h - 6.72924823e-6 * h * d - 9.81844892e-7 * h * d2 +
                    7.7539933e-9 * h * d3;
  const double f2 = 0.446734203 + 5.98292446 / h - 2.08602528 / (h * h) - 14.9126481 / d +
                    0.0869829035 * h / d + 0.00105976318 * h * h / d;
  const double f3 = -26.8673666 / d2 + 16.7799101 * h / d2 - 0.221473958 * h * h / d2 +
                    223.051911 / d3 - 53.892038 * h / d3 - 1.01188892 * h * h / d3;
  // V1 and V2 come from different form factors: f1 alone for V1, and the sum f2 + f3 for V2.
  return {FormVolume(d, h, f1), FormVolume(d, h, f2 + f3)};
}

TreeVolumes Beech(double d, double h) {  // BK
  const double d2 = d * d;
  const double d3 = d2 * d;
  const double f4 = 0.676631311 - 0.0142524815 * d + 0.000291806808 * d2 - 2.11296852e-6 * d3 -
                    0.00312671449 * h + 0.000266625592 * h * d - 5.91398197e-6 * h * d2 +
                    4.18813634e-8 * h * d3;
  const double f5 = 0.564707688 - 2.32565273 / d + 39.259493 / d2 - 233.762065 / d3 -
                    0.00141540405 * h - 1.82856747e-6 * h * d + 6.20653033e-7 * h * d2 -
                    4.76942633e-9 * h * d3;
  return {FormVolume(d, h, f4), FormVolume(d, h, f5)};
}

TreeVolumes Ash(double d, double h) {  // JS
  const double m = d + 0.8;
  double v1 =
      3.09165768e-5 * m * m * h + 2.3670006e-7 * m * m * h * h - 1.70369517e-7 * m * m * m * h;
  // A V1 of zero or less is raised to 0.00001. V2 is returned as computed.
  if (v1 <= 0) v1 = 0.00001;
  const double n = d - 1;
  const double k = h - 2;
  const double v2 = 4.54715242e-5 * n * n * k - 0.0002 - 3.93837738e-8 * n * n * k * k -
                    7.78230466e-8 * n * n * n * k;
  return {v1, v2};
}

TreeVolumes Birch(double d, double h) {  // BR
  const double v1 =
      (64.34456 * std::exp(-20.41107 * Pow(d + 8, -0.2318491)) - 0.00023) * Pow(h, 1.315372);
  // V2 uses height minus 4.5 m.
  const double v2 =
      (31152.38 * std::exp(-23.18602 * Pow(d + 5.5, -0.1425706)) - 0.00115) * Pow(h - 4.5, 1.08471);
  return {v1, v2};
}

TreeVolumes Alder(double d, double h) {  // OL
  const double e = d + 1;
  const double v1 = 2.9878649e-5 * Pow(e, 2.25569529 - 0.064301769 * std::log(e)) *
                    Pow(h, 0.771934004 + 0.063258505 * std::log(h));
  // V2 is 0 until V1 exceeds 0.011; after that it grows with the excess over 0.011. Poplar below
  // does the same with 0.01.
  return {v1, v1 < 0.011 ? 0 : 1.00849912 * Pow(v1 - 0.011, 0.9928)};
}

TreeVolumes Poplar(double d, double h) {  // TP
  const double e = d + 1;
  const double v1 =
      2.3284e-5 * Pow(e, 1.8703 - 0.0068 * std::log(e)) * Pow(h, 1.1769 + 0.0346 * std::log(h));
  return {v1, v1 < 0.01 ? 0 : 1.066333 * Pow(v1 - 0.01, 1.027266)};
}

// HB with u = 4d / 3, AK with u = d.
TreeVolumes HornbeamOrAcacia(double u, double h) {
  const double v1 =
      (0.691360261 * std::exp(-39.274379004076737945 * Pow(u + 12, -0.62254676)) - 0.0002) *
      Pow(h, 1.229);
  const double v2 =
      (1948936330 * std::exp(-34.444916539252052035 * Pow(u + 6, -0.09480205)) - 0.0025) * (h - 3);
  return {v1, v2};
}

}  // namespace

TreeVolumes MeanTreeVolumes(int group, double d, double h) {
  switch (group) {
    case 0:
      return Spruce(d, h);
    case 1:
      return Pine(d, h);
    case 2:
      return Larch(d, h);
    case 3:
    case 12:
      return Fir(d, h);
    case 4:
      return Oak(d, h);
    case 5:
      return Beech(d, h);
    case 6:
      return Ash(d, h);
    case 7:
      return Birch(d, h);
    case 8:
      return Alder(d, h);
    case 9:
      return Poplar(d, h);
    case 10:
      // Hornbeam scales the diameter by 4/3, so d 30 is evaluated as 40.
      return HornbeamOrAcacia(d * 4 / 3, h);
    case 11:
      return HornbeamOrAcacia(d, h);
    default:
      return {};
  }
}

}  // namespace lhx::plan_model
