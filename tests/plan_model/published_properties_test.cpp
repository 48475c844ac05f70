// The published properties of every plan class as a table: name, kind and access. A class
// losing, renaming or retyping a property, a wrong colour list or a set with the wrong member
// class or prefix fails here.
//
// Kinds: i integer, f floating point, s text, b boolean, e other enumeration, c element,
// ? not pinned. Access: r read, w write, rw read/write, ? not pinned.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "plan_model/colour_marks.h"
#include "plan_model/forest_set.h"
#include "plan_model/register_plan_model.h"

namespace lhx {
namespace {

// Expected properties of one class, given as a single string of "NAME kind access" entries
// separated by semicolons. The kind and access codes are those in the header, and "?" leaves that
// column unchecked for the entry.
struct ClassCase {
  const char* class_name;
  const char* properties;  // "NAME kind access; ..."
};

// Colour-marked properties of one class as space-separated names. The order is the order of the
// marks set that VytvorVlastnosti builds; it is neither alphabetical nor the order of the property
// table.
struct ColourCase {
  const char* class_name;
  const char* properties;  // in the order of the colour attribute set
};

// A set class together with the class it creates members of and the prefix it reports through
// PredponaName.
struct SetCase {
  const char* set_class;
  const char* member_class;
  const char* prefix;
};

// Base classes shared across the plan model: the general plan element, the generic set, the plain
// and composite elements, the land-unit element, the ini string list, the mark and the cadastre
// table row. The TLesniMnozina entries cover current-member navigation, the write-only creation
// properties used by the tests' Add helper and the sharing and read-only flags. TSumaPodleProperty
// is pinned by name only.
const ClassCase kBase[] = {
    {"TObecnyLesniPrvek",
     "Puvodni_oznaceni s rw; RId i rw; Vazba i rw; BylNoveVytvoren b r; BylEditovan b rw; "
     "BylEditovanNeboNoveVytvorenRekurz b r; MaSmazany b r; MaSmazanyRekurz b r; "
     "Ciselnik c r; ciselKasorOwnEnt c r; LHCOwnEnt c r; LHC_KODOwnEnt i r; "
     "SeznamExportStandard c r;"},
    {"TLesniMnozina",
     "PoradiAktualnihoPrvku i r; JmenoAktualnihoPrvku s rw; JmenoStarehoPrvku s rw; "
     "AktualniPrvek c rw; AktualniPrvekVzdy c r; AktualniPrvekVzdyN c r; "
     "AktualniPrvekKdyzJe c r; NovyPrvek s w; NovyPrvekVzdy s w; "
     "NovyNeboAktualniPrvek s w; PocetPrvku i r; NechavatJenJedenPrvek b rw; "
     "PredponaName s rw; AdresaKsru s rw; KontrolovatSdileni b rw; PouzeCteni b rw;"},
    {"TLesniPrvek",
     "ZasobaCelkem i r; HektarovaZasobaCelkem i r; SouseCelkem i r; TezbyCelkem i r; "
     "TezbyVychovne i r; ciselKasor c r; KontrolaP0110 i rw; JeNactenCely b rw;"},
    {"TLesniSlozenyPrvek", "PlochaPUPFL f r; VymeraPUPFL f r;"},
    {"TLesniPlosnyPrvek",
     "StaraPlocha f rw; Plocha0 f rw; Vymera f rw; Plocha f rw; PlochaDleP0110 f rw; "
     "VymeraDleP0110 f rw; KVAL_P i rw; POT_VLAST i rw; KAT_PAR_KOD i rw; SKUPPARC s rw; "
     "LLES_URAD i rw; KU_KOD i rw; PouzivatPlochuJakoVymeru b rw; Zona s rw; "
     "LES_URAD i rw; ORP i rw; LES_URAD_Z_KU_KOD i w; NactiORPzKU i w; NactiORPzKU6 i w; "
     "KU_KOD_xml s rw; KATUZE_KOD s rw; KRAJ s r; NazevKatastru s r; KU_NAZ s r; "
     "LES_URAD_Nazev s r; LES_URAD_NazevBezCisla s r; KVAL_P_nazev s r;"},
    {"TLesniStringListElement",
     "StringListElement c rw; AktualniPolozka s rw; AktualniJeVSeznamu b r; "
     "AktualniJeVSeznamuAMaAno b r;"},
    {"TVlastnosti", "barva_cis i r;"},
    {"TRadekPole", "Klasifikator s rw; ProPlocha f rw; Soucet i rw;"},
    {"TSumaPodleProperty", "PropertaStr s ?; Suma f ?;"},
};

// The plan hierarchy from TLHC through TOddeleni and TDilec to TPorost. In TPorost every name
// ending in _nazev is read-only, while several of the _XML variants are read/write. The HIST_ and
// _ST entries leave their kind open. TOddeleni exposes its subcompartment sets as read-only
// element properties.
const ClassCase kHierarchy[] = {
    {"TLHC",
     "LHC_KOD i rw; LHC_KOD_ID i rw; LHC_NAZ s rw; LHP_OD s rw; LHO_OD s rw; LHP_DO s rw; "
     "LHO_DO s rw; PUVOD_DAT s rw; UHUL_KOD s rw; ETAT_TO i rw; ETAT_TV i rw; ETAT i rw; "
     "LHP_TAX s rw; LHO_TAX s rw; ETAT_TVYB i rw; LHP_Z_OD s rw; LHO_Z_OD s rw; "
     "LHP_Z_DO s rw; LHO_Z_DO s rw; LHP_Z_TAX s rw; LHO_Z_TAX s rw; TEZ_PROC i rw; "
     "NOR_PAS i rw; LHC_PN_PRO i rw; LHC_IND i rw; LHC_IND_TV i rw; LHC_IND_TO i rw; "
     "LHC_MAX i rw; LHP_LIC s rw; LHO_LIC s rw; LHP_Z_LIC s rw; LHO_Z_LIC s rw; "
     "MVYCH_DO40 f rw; VYCH_DO40 f rw; LHP_NEZDAR i rw; LHO_NEZDAR i rw; KU_DATUM s rw; "
     "VypMzdDleZezuly b rw; VVerzeProPark b rw; VerzeProSLPKrtiny b rw; "
     "VerzeProKrnap b rw; LHO s rw; ETAT_TO_XML i r; ETAT_TV_XML i r; MVYCH_DO40_XML s r; "
     "VYCH_DO40_XML s r;"},
    {"TOddeleni",
     "ODD i rw; ODD_ID i rw; OwnerLHC_KOD i r; OwnerLHC_NAZ s r; DilecMN c r; "
     "SmazanyDilecMN c r; Dilec c r; Ulozeno b rw;"},
    {"TDilec", "DIL s rw; CeleOznaceni s r; CeleOznaceniKratce s r;"},
    {"TPorost",
     "POR s rw; PAS_OHR s rw; PAS_OHR_nazev s r; LES_OBL s rw; LES_OBL_XML s rw; "
     "LES_OBL_nazev s r; KAT_SPEC i rw; Cil_HS i rw; MAJ_KOD i rw; MAJ_DRUH i rw; "
     "VLASTNIK s rw; MAJ_NAZ s r; MAJ_NAZ_xml s rw; MAJ_DR_NAZ s r; SDR_POR s rw; "
     "SDR_POR_nazev s r; DRUH_POZ s rw; DRUH_POZ_nazev s r; OLH_98 s rw; OLH_LIC s rw; "
     "OLH_99 s r; OLH s r; OLH_XML s rw; OLH_nazev s r; OlH_DleTb_Majetky s r; "
     "POR_TEXT s r; POR_TEXT_1Radek s r; POR_TEXT_Vse s rw; POR_TEXT_Xml s rw; "
     "POR_TEXT_Vse_BezZavin s r; HIST_ROZD ? rw; HIST_LHC ? rw; HIST_LHPOD ? rw; "
     "KATEG_ST ? rw; DRUH_UZIV_ST ? rw; TER_SK_POR_ST ? rw; ORG_UROVEN1 s rw; "
     "ORG_UROVEN2 s rw; ORG_UROVEN3 s rw; ORG_UROVEN s rw; ORG_UROVEN1_nazev s r; "
     "ORG_UROVEN2_nazev s r; ORG_UROVEN3_nazev s r; ZVL_STATUT s rw; ZVL_STATUT2 s rw; "
     "ZVL_STATUT3 s rw; ZVL_STATUT_XML s rw; ZVL_ST_Pridej s w; ZVL_STATUT_nazev s r; "
     "HlavniKATEGORIE s r; HlavniZVL_STATUT s r; CisHlKATEG s r; "
     "KategorieVcetnePrekryvu_zTabulkyPorostu s r; "
     "ZvlStVcetnePrekryvu_zTabulkyPorostu s r; POR_P f r; POR_V f r; "
     "PocetSkupinBezlaJP i r; PocetKatastruZeSkupin i r; "
     "PoradiAktualnihoKatastruZeSkupin i rw; CeleOznaceni s r; CeleOznaceniKratce s r;"},
};

// TPorostniSkupina, TEtaz and the afforestation classes. Many stored fields carry "?" as kind, so
// only their name and access are pinned. Derived values read in the stream test, CelZakmZEtazi and
// PopisZast, are listed as read-only. Entries such as PSK_KVAL_Vypocet, TO_P_ZAL and TO_NAL_P0135
// are write-only, with no reader.
const ClassCase kGroupsStoreysAfforestation[] = {
    {"TPorostniSkupina",
     "PSK s rw; PSK_XML s rw; PSK_Nactene s rw; LT s rw; SLT s rw; PRIB_VZD ? rw; "
     "HOSP_TVAR ? rw; TER_TYP ? rw; Terenni_skupina ? rw; Uzivatel ? rw; OLHi ? rw; "
     "HOSP_ZP ? rw; PSK_TEXT ? rw; SRAFA ? rw; ZPUSOB_P0135 ? rw; TO_P_P0135 ? rw; "
     "Proc_P0135 ? rw; ProcTO_P0135 ? rw; StareOzn ? rw; Face ? rw; BotanLok ? rw; "
     "SegmVyv ? rw; DAN s rw; PSK_P f rw; PSK_P_TAX f rw; PSK_P0 f rw; PSK_V f rw; "
     "PSK_P_XML s rw; PSK_V_XML s rw; PSK_P0_XML s rw; PSK_KVAL_Vypocet i w; "
     "PSK_KVAL_BezVypoctu i w; HOSP_ZP_Nazev s r; TER_TYP_Nazev s r; DAN_Nazev s r; "
     "POT_VLAST_Nazev s r; MAJ_KOD i r; MAJ_DRUH i r; CeleOznaceni s r; "
     "CeleOznaceniKratce s r; PSKzEtaziProKont1 s r; PSKzEtazi3 s r; PSK_PzEtaz_PP f r; "
     "CelZakmZEtazi i r; Skup_TO_P f rw; Skup_TV_P f rw; Skup_PRO_P f rw; "
     "Skup_TV_PRO_P f rw; Skup_PomRek_DomVyst f rw; Pl_Zasahu_P0135 f rw; "
     "JePritomenNMD_DTO b r; Poznamka_Text s r; NMD_Text s r; DTO_Text s r; LVS i r;"},
    {"TEtaz",
     "ETAZ s rw; ETAZ_XML s rw; ETAZ_nactene ? rw; HS ? rw; ETAZ_PP ? rw; ETAZ_PS ? rw; "
     "ETAZ_PSMenit ? rw; OBMYTI ? rw; OBN_DOBA ? rw; POC_OBNOVY ? rw; VEK ? rw; "
     "ZAKM ? rw; M_Z_ZASOBY ? rw; Rok_zjisteni_zasoby ? rw; HOSP_TV ? rw; EKOL_HOD ? rw; "
     "PRO_P ? rw; PRO_PMenit ? rw; PRO_NAL ? rw; PRO_POC ? rw; TV_P ? rw; TV_PMenit ? rw; "
     "TV_NAL ? rw; TV_POC ? rw; TO_P ? rw; TO_PMenit ? rw; TVYB_P ? rw; TVYB_NAL ? rw; "
     "ZP_TEZ_ST ? rw; TER_TYP_ST ? rw; NALEH_ST ? rw; ChybaHSDlePhs ? rw; "
     "PlochaZalesneniMenit ? rw; Podil_TO_P ? rw; ZAKM_XML i rw; ETAZ_PP_XML s rw; "
     "ETAZ_PS_XML s rw; PRO_P_XML s rw; TV_P_XML s rw; TO_P_XML s rw; TVYB_P_XML s r; "
     "TV_P_TAX f rw; TO_P_TAX f rw; TO_P_ZAL f w; MZD i r; MZDi i rw; MZDs s rw; "
     "MZD_xml s rw; M_TEZ_PROC i rw; ODVOZ_TEZ s rw; TO_NAL s rw; TO_DUVOD s rw; "
     "TO_ZPUSOB s rw; TO_NAL_P0135 s w; TO_ZPUSOB_P0135 s w; PRO_NALi i r; TV_NALi i r; "
     "HOSP_TV_nazev s r; M_Z_ZASOBY_nazev s r; PRO_NAL_nazev s r; TV_NAL_nazev s r; "
     "TO_NAL_nazev s r; TVYB_NAL_nazev s r; TO_DUVOD_nazev s r; TO_ZPUSOB_nazev s r; "
     "HS_nazev s r; ZAL_DRUH s rw; ZAL_DRUH_ETAZ s r; ZAL_DRUH_xml s rw; "
     "ZAL_DRUH_nazev s r; ZAL_P f rw; ZAL_P_ETAZ f r; ZAL_P_TAX f rw; ZAL_P_xml s rw; "
     "ZastoupeniDrevin i r; ZastoupeniDrevinZal i r; Etaz_ZAS_CELK i r; Etaz_ZAS_HA i r; "
     "Etaz_OBJ_SOUS i r; EtazN_ObjemHaTV i r; Etaz_TV i r; Etaz_TO i r; "
     "EtazZAS_CELzeZASTaZAKM i r; RedukovanaPlochaT0 f r; "
     "RedukovanaPlochaEtDleZasoby f r; PocitaneZakmeneniFlo f r; "
     "PocitaneZakmeneniInt i r; VekovyStupen i r; NejmensiTabulkovaZasoba i r; "
     "DruhVykonu i r; JeIndex_vxyz b r; ExistujeJedinaProTO_P b r; "
     "ExistujeJedinaProTV_P b r; PROC_HS ? r; ProcentoTODleObmObn ? r; MZDDleHS ? r; "
     "MZDzeZales ? r; VsechnyMZDr ? r; MusiBytMZD ? r; MusiBytDTO ? r; HSdleMervik ? r; "
     "zasahDlePHS ? r; IEtaze i r; CeleOznaceni s r; PopisBonVekZakmZast s r; "
     "PopisZast s r;"},
    {"TZalesneni",
     "ZAL_DRUH ? rw; ZAL_P ? rw; ZAL_DR_P ? rw; ZpZadZal ? rw; ZAL_DR s rw; "
     "ZAL_P_st s rw; Jehlicnaty b r; Jehlicnaty_ZAL b r; ZAL_DRvPoradku b r; "
     "ZAL_DR_zkratka_nebo_nazev_nemecky s r; ZAL_DRjeMelioracni b r; CeleOznaceni s r;"},
    {"TZalesneniMN",
     "Zalesneni c r; PlochaZalesneni f rw; ProcentoZalesneni i r; Pl_Listnata f r; "
     "Pl_Jehlicnata f r;"},
};

// Land-unit classes outside stands, parcel parts, category and special-status entries with their
// sets, and record rows. TBezlesi, TJinyPozemek and TOstatni repeat the land-unit fields of
// TLesniPlosnyPrvek, such as KVAL_P, KU_KOD and LES_URAD, under their own suffixes _BZL, _JP and
// _OST. TpolozkaSeznamuCelku holds the only non-boolean enumerations in this table.
const ClassCase kLandUnitsCategoriesRecords[] = {
    {"TLesniPlosnyNeporostniPrvek",
     "VYUZITI s rw; MAJ_KOD i rw; MAJ_DRUH i rw; INV_CIS s rw; MAJ_NAZ s r; "
     "VLASTNIK s rw;"},
    {"TBezlesi",
     "BZL i rw; BZL_P f rw; BZL_P0 f rw; BZL_V f rw; BZL_P_XML s rw; BZL_P0_XML s rw; "
     "BZL_V_XML s rw; BZL_KVAL_Vypocet i w; KVAL_P_BZL i rw; POT_VLAST_BZL i rw; "
     "KAT_PAR_KOD_BZL i rw; SKUPPARC_BZL s rw; INV_CIS_BZL s rw; MAJ_KOD_BZL i rw; "
     "MAJ_DRUH_BZL i rw; KU_KOD_BZL i rw; LES_URAD_BZL i rw; MAJ_NAZ_BZL s r; "
     "CeleOznaceni s r; BZL_DRUH s rw; BZL_VYUZ s rw; BZL_P_st s rw; BZL_V_st s rw; "
     "NazevKatastru_BZL s r; KU_NAZ_BZL s r; LES_URAD_BZL_nazev s r; "
     "KVAL_P_BZL_nazev s r; BZL_DRUH_nazev s r; BZL_DRUHVPoradku b r;"},
    {"TJinyPozemek",
     "JP i rw; JP_P f rw; JP_P0 f rw; JP_V f rw; JP_P_XML s rw; JP_P0_XML s rw; "
     "JP_V_XML s rw; JP_KVAL_Vypocet i w; KVAL_P_JP i rw; POT_VLAST_JP i rw; "
     "KAT_PAR_KOD_JP i rw; SKUPPARC_JP s rw; INV_CIS_JP s rw; MAJ_KOD_JP i rw; "
     "MAJ_DRUH_JP i rw; KU_KOD_JP i rw; LES_URAD_JP i rw; MAJ_NAZ_JP s r; "
     "CeleOznaceni s r; JP_DRUH s rw; JP_VYUZ s rw; JP_PUPFL s rw; DRUH_POZ s rw; "
     "DRUH_POZ_JP s rw; JP_P_st s rw; JP_V_st s rw; NazevKatastru_JP s r; KU_NAZ_JP s r; "
     "LES_URAD_JP_nazev s r; KVAL_P_JP_nazev s r; JP_DRUH_nazev s r; "
     "DRUH_POZ_JP_nazev s r; JP_DRUHVPoradku b r;"},
    {"TOstatni",
     "OST i rw; OST_P f rw; OST_P0 f rw; OST_V f rw; OST_P_XML s rw; OST_P0_XML s rw; "
     "OST_V_XML s rw; OST_KVAL_Vypocet i w; KVAL_P_OST i rw; POT_VLAST_OST i rw; "
     "KAT_PAR_KOD_OST i rw; SKUPPARC_OST s rw; INV_CIS_OST s rw; MAJ_KOD_OST i rw; "
     "MAJ_DRUH_OST i rw; KU_KOD_OST i rw; LES_URAD_OST i rw; MAJ_NAZ_OST s r; "
     "CeleOznaceni s r; OP i rw; OP_DRUH s rw; OST_VYUZ s rw; OP_VYUZ s rw; "
     "DRUH_POZ s rw; DRUH_POZ_OST s rw; OP_P f rw; OP_P0 f rw; OP_V f rw; OP_P_XML s rw; "
     "OP_P0_XML s rw; OP_V_XML s rw; OST_P_st s rw; OST_V_st s rw;"},
    {"TCastParcely",
     "PAR_SKU_KN s rw; PAR_CIS s rw; PAR_POD s rw; PAR_DIL s rw; CP_P0r f rw; "
     "CP_CAST s rw; DRUH_POZ s rw; PAR_P0r f rw; PAR_Vr f rw; CP_P0 i r; PAR_P0 i r; "
     "PAR_V i r;"},
    {"TKategorie1", "KATEGORIE s rw; KAT_SPEC i r; CeleOznaceni s r;"},
    {"TZvlSt", "ZVL_STATUT s rw; Z_Porostu b rw; ZVL_STATUT_nazev s r; CeleOznaceni s r;"},
    {"TOrg_Uroven", "ORG_UROVEN i rw; CeleOznaceni s r;"},
    {"TKategorie1MN",
     "Kategorie1 c r; KATEGORIEint i r; KategorieVcetnePrekryvu s r; "
     "NovaKategorieVcetnePrekryvu s w;"},
    {"TZvlStMN",
     "ZvlSt c r; ZvlStVcetnePrekryvu s r; NovaZvlStVcetnePrekryvu s w; "
     "ZvlStVcetnePrekryvuBezMazani s w;"},
    {"TRadekLHEvidence",
     "ODD i rw; DIL s rw; POR s rw; PSK s rw; ETAZ s rw; MAJ_KOD i rw; MAJ_DRUH i rw; "
     "DruhUkonu s rw; Poznamka s rw; Plocha f rw; Drevina s rw; Mnozstvi f rw; "
     "Vykon i rw; PodVykon i rw; Rok i rw; Mesic i rw; Den i rw; JeMZD s rw; "
     "DruhPohybu i rw; CisloDokladu i rw; PrirustekHoliny i rw; Kod i r; "
     "OddDilPorPskEt s r; OddDilPorPskEtMinus s r; VykPodvykDat s r; RokMesicVykon s r; "
     "NazevCinnosti s r; Srafa ? r;"},
    {"TRadekRozhodnuti",
     "ODD i rw; DIL s rw; POR s rw; PSK s rw; MAJ_KOD i rw; MAJ_DRUH i rw; CisJedn s rw; "
     "TypRozh i rw; DruhRozh s rw; Vec s rw; Zadatel s rw; Datum_Podani s rw; "
     "Datum_vydani s rw; Datum_Doruceni s rw; Datum_Odvolani s rw; "
     "Datum_Vyrizeni_Odvolani s rw; Datum_Pravni_moc s rw; Platnost_OD s rw; "
     "Platnost_DO s rw; Poznamka s rw; JedinecnyTyp s r; TypRozh_nazev s r; "
     "OddDilPorPsk s r; OddDilPorPskMinus s r;"},
    {"TOddDilPorSkABlokMapy",
     "SOdd i rw; SDil s rw; SPor s rw; SPsk s rw; SDirVorty s rw; SDirKsru s rw;"},
    {"TKolonkaDotazu",
     "Kolonka s rw; Objekt s rw; Podminka s rw; Exportovat s rw; TypeKind_nazev s rw; "
     "DelkaFtString i rw;"},
    {"TKolonkaDotazuMN", "Nazev s rw; OdkudPochazi s rw;"},
    {"TpolozkaSeznamuCelku",
     "LHC_NAZ_Sc s rw; LHP_OD_Sc s rw; LHP_DO_Sc s rw; adresarObecnychDat_Sc s rw; "
     "AdresarMapy_SC s rw; AdresarRastru_SC s rw; AdresarVrstevnic_SC s rw; "
     "TypDatLHP_St_SC s rw; TypMapyLHP_St_SC s rw; AdresarPomDat_SC s rw; "
     "AdresarSpolecnychPomDat_SC s rw; Odkornene_SC1 s rw; LHC_KOD_Sc i rw; "
     "LHC_KOD_ID_Sc i rw; VirtualScale_SC i rw; LHC_KOD_P0110_SC i rw; "
     "NasobneRastry_SC b rw; ZobrazovatRastry_SC b rw; ZobrazovatRastryNahore_SC b rw; "
     "ZobrazovatVrstevnice_SC b rw; NacitatMapuCelLHC_SC b rw; NacitatVrstevnice_SC b rw; "
     "SouvisleZobrazeni_SC b rw; Osnovy_SC b rw; LHEvidence_SC b rw; Viditelny b rw; "
     "VychDo40_SC e rw; RamcSmern_SC e rw; AdresaNeniSoucastiJmena_SC e rw; "
     "VychDo40Str_SC s rw; RamcSmerStr_SC s rw; AdresaNeniSoucastiJmenaStr_SC s rw; "
     "ColorStr_SC s rw; LHC_KOD_nebo_P0110_KOD_SC i r;"},
    {"TObdelniky", "AdresarMapy1 s rw; RecEnti c ?;"},
    {"TAdresarRastru", "adresarRastru s rw; BarvaRastru s rw; VrstvaRastru s rw;"},
};

// Code-list holders. tciselnik exposes each lookup table, tb_ORP among them, as a read-only
// property whose kind is left open. TCiselKasor exposes its code-list sets as read-only element
// properties, including CisHsMN, OLHMN and majetky used by the stream test. The member classes of
// those sets follow. Tmajetky mixes unpinned legacy fields with text, integer and floating-point
// ones.
const ClassCase kCodeLists[] = {
    {"tciselnik",
     "tb_LeOb99 ? r; tb_LeOb98 ? r; Tb_LT ? r; Tb_SLT ? r; Tb_Ktg ? r; tb_nal ? r; "
     "tb_tvar ? r; tb_HZ ? r; tb_ZJZ ? r; tb_ZVL_Stat ? r; tb_Druh_vla ? r; "
     "Tb_RustTab ? r; Tb_PaOh ? r; tb_sdr_por ? r; tb_Druh_poz ? r; tb_Pot_vla ? r; "
     "tb_TeTy1 ? r; tb_TechTyp ? r; tb_LDU ? r; tb_ORP ? r; tbObce6 ? r; Tb9_6Win ? r; "
     "tb_KU6a ? r; tb_KU6b ? r; tb_Kval_P ? r; tb_Duv_tezb ? r; tb_Druh_Zal ? r; "
     "tb_Dan ? r; tb_genKl ? r; tb_imise98 ? r; tb_imise99 ? r; TB_Cis_Jine ? r; "
     "TB_Cis_Bezl ? r; tb_posk ? r; Tb_puvod ? r; tb_DrevCis ? r; TB_Zp_TEZBY ? r; "
     "TB_ODVOZ_TEZ ? r; Tb_HS ? r; Tb_PorKtg1 ? r; Tb_PorZvlSt ? r; tb_Majetky ? r; "
     "tb_Katastry ? r; tb_OLH ? r; Tb_OrgUr1 ? r; Tb_OrgUr2 ? r; Tb_OrgUr3 ? r; "
     "TB_Mel_Drev ? r;"},
    {"TCiselKasor",
     "HospSoubPhsMN c r; LesTypPhsMN c r; DrKtgPhsMN c r; SpecPodHSPhsMN c r; "
     "ProbirkaPhsMN c r; CisHsMN c r; MZDHospSoubMN c r; OrgUr1MN c r; OrgUr2MN c r; "
     "OrgUr3MN c r; OLHMN c r; katastryMN c r; majetky c r; TypRozhodnutiMN c r;"},
    {"TKodPopis", "Kod s rw; Popis s rw;"},
    {"TOrgUr", "Kod s rw; Popis s rw; LHC_KOD i r;"},
    {"TTypRozhodnuti", "Typ_Dokum s rw; Kod s rw; Popis s rw; JedinecnyTyp s r;"},
    {"TOLH", "LHC_KOD i r; KOD s rw; JMENO s rw; OKR_URAD s rw; CIS_LIC s rw;"},
    {"TCisHs",
     "LHC_KOD i r; CISLO_HS i rw; NAZEV_HS s rw; HOSP_ZP i rw; OBMYTI i rw; "
     "OBN_DOBA i rw; POC_OBNOVY i r; MZD i rw; POC_PROR i rw; POC_PROB i rw; "
     "POC_MYTKLID i rw; ODVOZ_TEZ s rw;"},
    {"TMZDHospSoub", "LHC_KOD i r; CISLO_HS i rw; MZD i rw; DR_ZKR s rw; LT_SLT s rw;"},
    {"THospSoubPhs",
     "CisRad1 i rw; SlHospSoub0 s rw; SlHospSoub1 s rw; SlHospSoub2 s rw; "
     "SlHospSoub3 s rw; SlHospSoub4 s rw; SlHospSoub5 s rw; SlHospSoub6 s rw; "
     "SlHospSoub7 s rw; SlHospSoub8 s rw; SlHospSoub9 s rw; SlHospSoub10 s rw; "
     "SlHospSoub11 s rw; SlHospSoub12 s rw; SlHospSoub13 s rw; SlHospSoub14 s rw; "
     "SlHospSoub15 s rw; SlHospSoub16 s rw; SlHospSoub17 s rw; SlHospSoub18 s rw; "
     "SlHospSoub19 s rw; SlHospSoub20 s rw;"},
    {"TLesTypPhs",
     "SlLesTyp0 s rw; SlLesTyp1 s rw; SlLesTyp2 s rw; SlLesTyp3 s rw; SlLesTyp4 s rw; "
     "SlLesTyp5 s rw; SlLesTyp6 s rw; SlLesTyp7 s rw; SlLesTyp8 s rw; SlLesTyp9 s rw; "
     "SlLesTyp10 s rw; SlLesTyp11 s rw; SlLesTyp12 s rw; SlLesTyp13 s rw; "
     "SlLesTyp14 s rw; SlLesTyp15 s rw; SlLesTyp16 s rw; SlLesTyp17 s rw; "
     "SlLesTyp18 s rw; SlLesTyp19 s rw; SlLesTyp20 s rw;"},
    {"TDrKtgPhs", "CisRadku i rw; Ktg_ZvlSt s rw; ZkrDrev s rw; DrevPodpur s rw;"},
    {"TSpecPodHSPhs", "ZastoupHS i rw; MinZastoupHS s rw; UrciHS s rw; PodminHS s rw;"},
    {"TProbirkaPhs",
     "Drevina s rw; Podminka s rw; ProcTV1 i rw; ProcTV2 i rw; ProcTV3 i rw; "
     "ProcTV4 i rw; ProcTV5 i rw; ProcTV6 i rw; ProcTV7 i rw; ProcTV8 i rw; ProcTV9 i rw; "
     "ProcTV10 i rw; ProcTV11 i rw; ProcTV12 i rw; ProcTV13 i rw; ProcTV14 i rw; "
     "ProcTV15 i rw; ProcTV16 i rw; ProcTV17 i rw; ProcTV18 i rw; ProcTV19 i rw;"},
    {"TVybText", "VybTxt s rw;"},
    {"TmajetkyMN", "TridenoPodle s rw;"},
    {"Tmajetky",
     "MAJ_KOD_C0 ? rw; MAJ_NAZ_C_DBF ? rw; PSC_txt_C ? rw; NamePorostu ? r; "
     "NamePorostuOLH1 ? rw; NamePorostuOLH2 ? rw; NamePorostuOLH3 ? rw; MAJ_KOD_C s rw; "
     "KU_KOD_C s rw; MAJ_NAZ_C s rw; MAJ_DRUH_C s rw; LV_C s rw; PARCIS_C s rw; "
     "PARPOD_C s rw; PARDIL_C s rw; PARVYM_C s rw; DRUH_POZ_C s rw; PUPFL_C s rw; "
     "RodneCis_C s rw; JmePrijm_C s rw; ICO_C s rw; ObchodJm_C s rw; Zastupce_C s rw; "
     "AdrObec_C s rw; AdrUlice_C s rw; AdrCDomu_C s rw; Obec_C s rw; OSTATNI_C s rw; "
     "CISJEDN_C s rw; DATVYDANI_C s rw; UZIVATEL_C s rw; ZADATEL_C s rw; CISORG_C s rw; "
     "OLH_C s rw; ODB_SPR_C s rw; NAJDATE_C s rw; NAJPLAT_C s rw; CJ_ROZHOD_C s rw; "
     "NAHRADA_C s rw; POZN_C s rw; UZIV_C s rw; DOHODA_C s rw; LES_URAD_nazev_C1 s rw; "
     "CjOU_C s rw; JmePrijmZpln_C s rw; PSCZpln_C s rw; EMailZpln_C s rw; "
     "ObecZpln_C s rw; TelefonZpln_C s rw; UliceZpln_C s rw; CDomuZpln_C s rw; "
     "FaxZpln_C s rw; VPred_C s rw; DnePred_C s rw; PrilohyPred_C s rw; ZastOU_C s rw; "
     "PoznamkaDoMapy_C s rw; OLH1_C s rw; OLH2_C s rw; OLH3_C s rw; TEZB_VYP_C i rw; "
     "TEZB_MAX_C i rw; PSC_C i rw; KOD_C i rw; DOPLKOD_C i rw; TEZB_VYCH_C i rw; "
     "ZAS_CEL_C i rw; LesniPoz_C f rw; JinePoz_C f rw;"},
    {"TMajPoPorostech",
     "MAJ_DRUH i rw; MAJ_KOD i rw; ODD i rw; DIL s rw; POR s rw; PSK s rw; JP i rw; "
     "KU_KOD i rw; OLH s rw; ODD_DIL_POR s r;"},
    {"TTransforDleMajitele",
     "ODD i rw; DIL s rw; POR s rw; PSK s rw; MAJ_DRUH i rw; MAJ_KOD i rw; "
     "Zmena_nazev s rw;"},
};

// TDrevina, TDrevinaMN and TPoskozeni. TDrevina exposes its damage sets as element properties and
// Poskozeni_Ciselne_Prelamane, checked as "3-20%" in the stream test, as read-only text. ZpZadZasT
// and ZpZadTVT are the only enumerations in this table that are not booleans.
const ClassCase kSpeciesAndDamage[] = {
    {"TDrevina",
     "DR_ZKR s rw; DR_KOD i r; DR_NAZ s r; DR_ZKR_nazev s r; Nazev_nemecky s r; "
     "Zkratka_nebo_Nazev_nemecky s r; Cislo_SLHP i r; DR_ZKRvPoradku b r; Jehlicnaty b r; "
     "ZAST ? rw; TLOUSTKA ? rw; VYSKA ? rw; POCET_KMENU ? rw; VYCETNI_ZAKLADNA ? rw; "
     "VYB_STR ? rw; DR_PUVOD ? rw; PROC_SOUS ? rw; DR_KVAL ? rw; Vi ? rw; "
     "METODA_ZJISTENI_PRIRUSTU ? rw; PLOCHA_DREVINY ? rw; POC_JEHL ? rw; ZPZADZAS ? rw; "
     "DR_STAV_ZPRAC ? rw; N_ProcentoTV ? rw; ZpZadTV ? rw; TV_STAV_ZPRAC ? rw; "
     "ZpZadTO ? rw; TO_STAV_ZPRAC ? rw; DR_TVYB ? rw; ZDR_REP ? rw; HK ? rw; Volny ? rw; "
     "JedinaProTO_P ? rw; JedinaProTV_P ? rw; BON_A i rw; BON_A_XML s rw; BON_R i rw; "
     "BON_R_XML s rw; BON_RVyhl i rw; BON_AVypoctena i r; VyskaAVekVPoradku b r; "
     "ZAS_TAB_HA i rw; DR_ZAS_TAB i rw; DR_ZAS_HA i rw; DR_ZAS_CEL i rw; DR_TV i rw; "
     "N_ObjemHaTV i rw; DR_TO i rw; DR_ZAS_TABed ? rw; DR_ZAS_HAed ? rw; "
     "DR_ZAS_CELed ? rw; POCET_KMENUed ? rw; VYCETNI_ZAKLADNAed ? rw; DR_ZAS_HA_TAX ? rw; "
     "DR_ZAS_CEL_TAX ? rw; POCET_KMENU_TAX ? rw; VYCETNI_ZAKLADNA_TAX ? rw; "
     "OBJ_SOUS i rw; GEN_KLAS s rw; GEN_KLAS_nazev s r; IMISE s rw; IMISE_nazev s r; "
     "DR_PUVOD_nazev s r; VYB_STRInt i rw; VYB_STR_XML i rw; HMOT f r; HMOT_XML s r; "
     "HMOT_vratTab f r; PLOCHA_DREVINY_XML s r; StihlKoef f r; "
     "VypoctenaTabulkovaZasoba i r; VypoctenaDR_ZAS_HAzTabulek i r; "
     "VypoctenaDR_ZAS_CELzTabulek i r; DR_ZAS_CELzeZASTaZAKM i r; KontrolniDR_ZAS_HA i r; "
     "KontrolniDR_ZAS_CEL i r; POCET_KMENUVypocteny i r; VYCETNI_ZAKLADNATabul f r; "
     "RedukovanaPlochaDrDleZasoby f r; ZastoupenizRedukPl i r; "
     "RedukovanaPlochaDrevT0 f r; RedukovanaPlocha f r; SpocteneDR_TO i r; "
     "BeznyPrirTab i r; PMPTab i r; CPPTab i r; BeznyPrirSkut i r; CPPSkut i r; "
     "DR_CPP i r; PMPSkut i r; DR_PMP i r; DR_CBP i rw; ZpZadZasT e rw; ZpZadTVT e rw; "
     "SpocteneN_ProcentoTV i r; SpocteneN_ObjemHaTV i r; SpocteneDR_TV i r; "
     "KontrolniN_ObjemHaTV i r; PrumerTloustTV i r; "
     "PrumerTloustTVzeSpoctenehoProcentaTV i r; MamodrouBarvuVZasobach b r; "
     "MamodrouBarvuVProbirkach b r; PoskozeniMN c r; SmazanyPoskozeniMN c r; "
     "Poskozeni c r; Poskozeni_Slovne_Prelamane s r; Poskozeni_Ciselne_Prelamane s r; "
     "CeleOznaceni s r;"},
    {"TDrevinaMN", "TV_jehlicnata i r; TO_jehlicnata i r; TV_listnata i r; TO_listnata i r;"},
    {"TPoskozeni",
     "POSKOZ_D i rw; POSKOZ_R i rw; POSKOZ_ST i rw; POSKOZ_R10 i rw; POSKOZ_D_nazev s r; "
     "POSKOZ_Slovne s r; POSKOZ_ciselne s r; POSKOZ_D_xml s rw; POSKOZ_R_xml s rw; "
     "CeleOznaceni s r;"},
};
// Expected colour lists, each in set order. The stream test colours TO_P_TAX on a storey, which
// appears in the TEtaz list here. Read-only derived values can be marked as well, such as
// Etaz_ZAS_HA on TEtaz and Poskozeni_Ciselne_Prelamane, which ends the TDrevina list.
const ColourCase kColourLists[] = {
    {"TPorost",
     "POR POR_P ORG_UROVEN2 ORG_UROVEN1 PAS_OHR ZVL_STATUT KAT_SPEC Cil_HS MAJ_DRUH "
     "MAJ_KOD POR_V ORG_UROVEN3 DRUH_POZ SDR_POR OLH_98 LES_OBL CisHlKATEG POR_TEXT_Vse"},
    {"TPorostniSkupina",
     "PSK PSK_P PSK_P_TAX KU_KOD KVAL_P SKUPPARC LES_URAD HOSP_ZP "
     "TER_TYP LT PSK_V PRIB_VZD StareOzn DAN POT_VLAST Uzivatel Terenni_skupina SLT "
     "PSK_TEXT Face BotanLok SegmVyv"},
    {"TEtaz",
     "ETAZ ETAZ_PS MZDi ZAL_DRUH TO_DUVOD TO_ZPUSOB TO_NAL TV_NAL TV_POC PRO_NAL PRO_POC "
     "Rok_zjisteni_zasoby M_Z_ZASOBY ZAKM VEK HS ETAZ_PP OBMYTI OBN_DOBA Etaz_ZAS_HA "
     "Etaz_ZAS_CELK PRO_P TV_P_TAX TO_P_TAX EtazN_ObjemHaTV Etaz_TV Etaz_TO ZAL_P HOSP_TV "
     "ZAL_P_TAX MZDs"},
    {"TZalesneni", "ZAL_DR ZAL_DR_P ZAL_P_st"},
    {"TBezlesi",
     "BZL MAJ_KOD_BZL MAJ_DRUH_BZL KU_KOD_BZL LES_URAD_BZL BZL_P_st BZL_V_st KVAL_P_BZL "
     "BZL_VYUZ BZL_DRUH POT_VLAST_BZL SKUPPARC_BZL INV_CIS_BZL"},
    {"TJinyPozemek",
     "JP MAJ_KOD_JP MAJ_DRUH_JP KU_KOD_JP LES_URAD_JP JP_P_st JP_V_st KVAL_P_JP JP_VYUZ "
     "JP_DRUH POT_VLAST_JP SKUPPARC_JP DRUH_POZ_JP INV_CIS_JP"},
    {"TOstatni",
     "OST MAJ_KOD_OST MAJ_DRUH_OST KU_KOD_OST LES_URAD_OST OST_P_st OST_V_st KVAL_P_OST "
     "OST_VYUZ POT_VLAST_OST SKUPPARC_OST DRUH_POZ_OST OP_DRUH INV_CIS_OST"},
    {"TDrevina",
     "DR_ZKR ZAST TLOUSTKA VYSKA BON_A ZAS_TAB_HA DR_ZAS_HA DR_ZAS_CEL POCET_KMENU "
     "VYCETNI_ZAKLADNA GEN_KLAS DR_PUVOD IMISE PROC_SOUS DR_KVAL VYB_STR N_ProcentoTV "
     "N_ObjemHaTV DR_TV DR_TO Poskozeni_Ciselne_Prelamane"},
    {"TPoskozeni", "POSKOZ_D POSKOZ_R"},
    {"TDilec", "DIL"},
    {"TKategorie1", "KATEGORIE"},
    {"TZvlSt", "ZVL_STATUT"},
};

// Each set class with its member class and name prefix. The marks set's prefix "VLAS" plus a space
// is what the colour test strips from member names. The prefixes vary in case and form, such as
// ODD, SKUP, CParc and KodPop, so each is pinned letter for letter.
const SetCase kSets[] = {
    {"TOddeleniMN", "TOddeleni", "ODD"},
    {"TDilecMN", "TDilec", "DIL"},
    {"TPorostMN", "TPorost", "POR"},
    {"TPorostniSkupinaMN", "TPorostniSkupina", "SKUP"},
    {"TEtazMN", "TEtaz", "ETAZ"},
    {"TDrevinaMN", "TDrevina", "DREV"},
    {"TZalesneniMN", "TZalesneni", "ZAL"},
    {"TPoskozeniMN", "TPoskozeni", "POSK"},
    {"TBezlesiMN", "TBezlesi", "BZL"},
    {"TJinyPozemekMN", "TJinyPozemek", "JINE"},
    {"TOstatniMN", "TOstatni", "OST"},
    {"TKategorie1MN", "TKategorie1", "KTG"},
    {"TZvlStMN", "TZvlSt", "ZVLST"},
    {"TOrg_UrovenMN", "TOrg_Uroven", "ORGU"},
    {"TCastParcelyMN", "TCastParcely", "CParc"},
    {"TRadekLHEvidenceMN", "TRadekLHEvidence", "R_LHEVID"},
    {"TRadekRozhodnutiMN", "TRadekRozhodnuti", "R_ROZHOD"},
    {"TOddDilPorSkABlokMapyMN", "TOddDilPorSkABlokMapy", "OddSkBlMap"},
    {"TKolonkaDotazuMN", "TKolonkaDotazu", "KOL_DOT"},
    {"TpolozkaSeznamuCelkuMN", "TpolozkaSeznamuCelku", "POL_LHC"},
    {"TAdresarRastruMN", "TAdresarRastru", "AdrRastr"},
    {"TObdelnikyMN", "TObdelniky", "OBDEL"},
    {"TVlastnostiMN", "TVlastnosti", "VLAS"},
    {"TVlastnostiSloupcuMN", "TVlastnostiSloupcu", "SLOUP"},
    {"TKodPopisMN", "TKodPopis", "KodPop"},
    {"TOrgUrMN", "TOrgUr", "OrgUr"},
    {"TOLHMN", "TOLH", "CiOLH"},
    {"TmajetkyMN", "Tmajetky", "CiMaj"},
    {"TMajPoPorostechMN", "TMajPoPorostech", "MajPoPor"},
    {"TTransforDleMajiteleMN", "TTransforDleMajitele", "Transf"},
    {"TTypRozhodnutiMN", "TTypRozhodnuti", "TypRozh"},
    {"TCisHsMN", "TCisHs", "CiHS"},
    {"TMZDHospSoubMN", "TMZDHospSoub", "MzdHS"},
    {"THospSoubPhsMN", "THospSoubPhs", "HospSoubPhs"},
    {"TLesTypPhsMN", "TLesTypPhs", "LesTypPhs"},
    {"TSpecPodHSPhsMN", "TSpecPodHSPhs", "SpecPodHSPhs"},
    {"TProbirkaPhsMN", "TProbirkaPhs", "ProbirkaPhs"},
    {"TDrKtgPhsMN", "TDrKtgPhs", "DrKtgPhs"},
    {"TVybTextMN", "TVybText", "VybTxt"},
};

// Splits on any whitespace and drops empty pieces. Spacing inside the tables therefore does not
// matter, and a piece made only of spaces yields no words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Maps a registered property to the one-letter kind code used in the tables.
std::string KindCode(const PropertyDef& p) {
  switch (p.kind) {
    case PropKind::tkInteger:
      return "i";
    case PropKind::tkFloat:
      return "f";
    case PropKind::tkLString:
      return "s";
    case PropKind::tkClass:
      return "c";
    case PropKind::tkEnumeration:
      // An enumeration counts as boolean only when its names are exactly "False" then "True". Any
      // other enumeration gives "e".
      return p.enum_names == std::vector<std::string>{"False", "True"} ? "b" : "e";
    default:
      // Any other kind returns its name from PropKindNames, indexed by the enum value. A failure
      // then shows the actual kind rather than a code.
      return PropKindNames()[static_cast<size_t>(p.kind)];
  }
}

// A property without a reader is reported as "w", whether or not it has a writer.
std::string AccessCode(const PropertyDef& p) {
  if (p.HasReader() && p.HasWriter()) return "rw";
  return p.HasReader() ? "r" : "w";
}

class PublishedPropertiesTest : public ::testing::Test {
 protected:
  // Framework classes are registered only when TElement is not yet known, since another suite in
  // the same binary may have done it already.
  static void SetUpTestSuite() {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterPlanModelClasses();
  }

  // Checks every entry of one table against the registry. The class must be registered, each named
  // property must exist, and kind and access must match unless given as "?". Properties the class
  // has beyond the table are not checked, so the tables only pin what they list.
  template <size_t N>
  static void ExpectClasses(const ClassCase (&cases)[N]) {
    for (const ClassCase& c : cases) {
      // SCOPED_TRACE adds the class name to every failure reported inside this loop body.
      SCOPED_TRACE(c.class_name);
      const ClassInfo* info = FindClass(c.class_name);
      // An unregistered class returns from the helper through ASSERT, which skips the remaining
      // classes of the same table.
      ASSERT_NE(info, nullptr) << c.class_name << " is not registered";
      std::istringstream entries(c.properties);
      // Splitting on ';' leaves an empty last piece after the final semicolon. Words turns it into
      // no words, and the next check skips it.
      for (std::string entry; std::getline(entries, entry, ';');) {
        const std::vector<std::string> w = Words(entry);
        if (w.empty()) continue;
        // An entry that does not have exactly three words stops the table, because its columns
        // would no longer line up.
        ASSERT_EQ(w.size(), 3u) << entry;
        const PropertyDef* p = info->Find(w[0]);
        // A missing property is recorded and checking continues. One run thus lists every missing
        // name in the table, not just the first.
        if (p == nullptr) {
          ADD_FAILURE() << c.class_name << "." << w[0] << " is missing";
          continue;
        }
        // Compares the registered name with the table entry letter for letter, so an entry that
        // Find matches under any other spelling still fails.
        EXPECT_EQ(p->name, w[0]) << "spelling";
        // Kind and access are checked independently. An entry such as "HIST_ROZD ? rw" pins only
        // its access.
        if (w[1] != "?") {
          EXPECT_EQ(KindCode(*p), w[1]) << c.class_name << "." << w[0];
        }
        if (w[2] != "?") {
          EXPECT_EQ(AccessCode(*p), w[2]) << c.class_name << "." << w[0];
        }
      }
    }
  }
};

// Each table runs as its own test, so a failing group does not hide the results of the others.
TEST_F(PublishedPropertiesTest, Base) {
  ExpectClasses(kBase);
}
TEST_F(PublishedPropertiesTest, Hierarchy) {
  ExpectClasses(kHierarchy);
}
TEST_F(PublishedPropertiesTest, GroupsStoreysAfforestation) {
  ExpectClasses(kGroupsStoreysAfforestation);
}
TEST_F(PublishedPropertiesTest, LandUnitsCategoriesRecords) {
  ExpectClasses(kLandUnitsCategoriesRecords);
}
TEST_F(PublishedPropertiesTest, CodeLists) {
  ExpectClasses(kCodeLists);
}
TEST_F(PublishedPropertiesTest, SpeciesAndDamage) {
  ExpectClasses(kSpeciesAndDamage);
}

TEST_F(PublishedPropertiesTest, ColourListsInOrder) {
  for (const ColourCase& c : kColourLists) {
    SCOPED_TRACE(c.class_name);
    // The element is created by class name and owned by the unique_ptr. Only TObecnyLesniPrvek and
    // its subclasses can build marks, and the ASSERT catches any other class.
    std::unique_ptr<TElement> element(CreateByClassName(c.class_name));
    auto* plan_element = dynamic_cast<TObecnyLesniPrvek*>(element.get());
    ASSERT_NE(plan_element, nullptr);
    // Builds the marks set, whose members are then read in set order.
    plan_element->VytvorVlastnosti();
    std::vector<std::string> marked;
    TVlastnostiMN* marks = plan_element->Vlastnosti();
    for (int i = 0; i < marks->GetCount(); ++i) {
      // Each member name starts with "VLAS " and continues with the property name, so cutting off
      // those five characters leaves the bare property name.
      marked.push_back(marks->GetElement(i)->GetName().substr(std::string("VLAS ").size()));
    }
    // The whole vectors are compared, so an extra, missing or reordered mark fails.
    EXPECT_EQ(marked, Words(c.properties));
  }
}

TEST_F(PublishedPropertiesTest, SetClassesWithMemberClassAndPrefix) {
  for (const SetCase& c : kSets) {
    SCOPED_TRACE(c.set_class);
    // The member class is checked before the set is created, so a missing member class is reported
    // as such and not as a name mismatch.
    ASSERT_NE(FindClass(c.member_class), nullptr) << c.member_class << " is not registered";
    std::unique_ptr<TElement> element(CreateByClassName(c.set_class));
    auto* set = dynamic_cast<TLesniMnozina*>(element.get());
    ASSERT_NE(set, nullptr);
    // The set must report its member class by the exact registered name and its prefix exactly as
    // listed.
    EXPECT_EQ(set->MemberClass().Name(), c.member_class);
    EXPECT_EQ(set->PredponaName(), c.prefix);
  }
}

}  // namespace
}  // namespace lhx
