// The values a species record's computations read: the record's own stored fields and the
// few values of its storey, stand group, code lists and the process-wide debarked switch. The
// species record fills one of these and forwards its computed properties to the functions of
// the species_*.h headers, so every read recomputes from the current values.
#pragma once

#include <string>

namespace lhx::plan_model {

struct SpeciesValues {
  // Stored fields of the record; volumes are always stored with bark.
  std::string dr_zkr;  // DR_ZKR as stored
  int zast = 0;
  int tloustka = 0;
  int vyska = 0;
  int bon_a = 0;
  int bon_r = 0;  // 0 = not given
  int zas_tab_ha = 0;
  int dr_zas_ha = 0;
  int dr_zas_cel = 0;
  int pocet_kmenu = 0;
  double vycetni_zakladna = 0;
  int proc_sous = 0;
  int dr_cbp = 0;  // below 1 = not given
  double plocha_dreviny = 0;
  std::string zpzadzas;
  int dr_tv = 0;
  int n_procento_tv = 0;
  int n_objem_ha_tv = 0;
  std::string zpzadtv;
  int dr_to = 0;

  // The owning storey (VEK, ZAKM, ETAZ_PP, TV_P, OBMYTI, PROC_HS) and stand group (Plocha, LT).
  int vek = 0;
  int zakm = 0;
  double etaz_pp = 0;
  double tv_p = 0;
  int obmyti = 0;
  int proc_hs = 0;
  double plocha = 0;
  std::string lt;

  int source_kind = 7;    // DruhZdroje of the plan element; 7 = not set
  int dr_kod = -1;        // NKOD of the species in the species code list; -1 when missing
  bool debarked = false;  // the process-wide debarked switch (OdkorXml)
};

}  // namespace lhx::plan_model
