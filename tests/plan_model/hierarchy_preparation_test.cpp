// Owner transformations of a compartment and its preparation for the export, on a small tree.
#include "hierarchy_fixture.h"

namespace lhx {
namespace {

// A row class with just the fields a transformation reads: the location (ODD, DIL, POR, PSK) and
// the new owner's kind and code.
class TTestTransformace : public TObecnyLesniPrvek {
  LHX_ELEMENT_CLASS(TTestTransformace, TObecnyLesniPrvek)

 public:
  int32_t odd_ = 0, maj_druh_ = 0, maj_kod_ = 0;
  std::string dil_, por_, psk_;
};
const ClassInfo& TTestTransformace::StaticClass() {
  using T = TTestTransformace;
  // Field names are the ones the transformation reads by name.
  static const ClassInfo info = ClassBuilder<T>("TTestTransformace")
                                    .Field("ODD", &T::odd_)
                                    .Field("DIL", &T::dil_)
                                    .Field("POR", &T::por_)
                                    .Field("PSK", &T::psk_)
                                    .Field("MAJ_DRUH", &T::maj_druh_)
                                    .Field("MAJ_KOD", &T::maj_kod_)
                                    .Build();
  return info;
}

class PreparationTest : public HierarchyTest {
 protected:
  // A code-list container beside the compartment with the transformation rows.
  void AddRow(int odd, const std::string& dil, const std::string& por, const std::string& psk,
              int maj_kod) {
    // On the first row, a container named "CiselKasor" is added under the unit, with a set named
    // "TTransforDleMajiteleMN". Every row gets owner kind 1.
    if (rows_ == nullptr) {
      auto* container = new TObecnyLesniPrvek("CiselKasor");
      unit_.SetNextElement(container);
      rows_ = new TLesniMnozina(TTestTransformace::StaticClass(), "Transf");
      rows_->SetName("TTransforDleMajiteleMN");
      container->SetNextElement(rows_);
    }
    auto* row = new TTestTransformace();
    row->odd_ = odd;
    row->dil_ = dil;
    row->por_ = por;
    row->psk_ = psk;
    row->maj_druh_ = 1;
    row->maj_kod_ = maj_kod;
    rows_->SetNextElement(row);
  }
  TLesniMnozina* rows_ = nullptr;
};

TEST_F(PreparationTest, GroupsMoveToAStandOfTheirNewOwner) {
  TOddeleni& compartment = Compartment(12);
  TDilec& dilec = AddDilec(compartment, "A");
  TPorost& stand = AddPorost(dilec, "a");
  stand.SetPropertyText("LES_OBL", "4b");
  stand.Kategorie1MN()->SetPropertyText("NovaKategorieVcetnePrekryvu", "10");
  stand.SetPropertyText("ZVL_STATUT_XML", "2$11");
  AddGroup(stand, "1");
  TElement& moved = AddGroup(stand, "2");
  // The compartment 11 row does not apply to compartment 12. The group 2 row moves that group, and
  // the group 9 row names a group that is not there and is reported.
  AddRow(11, "A", "", "1", 500);
  AddRow(12, "A", "", "2", 500);
  AddRow(12, "A", "", "9", 500);
  compartment.PrevedDleMajitele();

  EXPECT_FALSE(compartment.ChybaPrevodu());
  ASSERT_EQ(dilec.Porosty().size(), 2u);
  // A new stand "b" is created for owner 500 and receives group 2, while group 1 stays in stand a.
  // The new stand copies region, category and special statuses, with the region read back
  // normalised as " 4b".
  TPorost& created = *dilec.Porosty()[1];
  EXPECT_EQ(created.POR(), "b");
  EXPECT_EQ(created.GetPropertyText("MAJ_KOD"), "500");
  EXPECT_EQ(created.PorostniSkupinaMN()->Members(), std::vector<TElement*>{&moved});
  EXPECT_EQ(stand.PorostniSkupinaMN()->PocetPrvku(), 1);
  EXPECT_EQ(created.GetPropertyText("LES_OBL"), " 4b");
  EXPECT_EQ(created.Kategorie1MN()->GetPropertyText("KategorieVcetnePrekryvu"), "10");
  EXPECT_EQ(created.GetPropertyText("ZVL_STATUT_XML"), "2$11");
  EXPECT_EQ(ui_.messages.front(), platform::W("V dílci ODD 12A není skupina: \"9\""));
}

TEST_F(PreparationTest, AnAmbiguousGroupLeavesTheCompartmentAsItWas) {
  TOddeleni& compartment = Compartment(12);
  TDilec& dilec = AddDilec(compartment, "A");
  TPorost& stand = AddPorost(dilec, "a");
  TElement& first = AddGroup(stand, "1");
  AddGroup(AddPorost(dilec, "b"), "2");
  // Group "2" now exists in two stands of the same sub-compartment.
  AddGroup(AddPorost(dilec, "c"), "2");
  AddRow(12, "A", "", "1", 500);
  AddRow(12, "A", "", "2", 500);
  compartment.PrevedDleMajitele();
  // The error flag is set, no stand is added, and group 1 still belongs to its original set.
  EXPECT_TRUE(compartment.ChybaPrevodu());
  EXPECT_EQ(dilec.Porosty().size(), 3u);
  EXPECT_EQ(first.GetOwner(0), stand.PorostniSkupinaMN());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0],
            platform::W(" V dilci \"ODD 12A\" je více porostních skupin \"2\". Nelze provést "
                        "změnu majitele č.500"));
}

TEST_F(PreparationTest, AMissingSubCompartmentStopsTheTransformation) {
  TOddeleni& compartment = Compartment(12);
  AddPorost(AddDilec(compartment, "A"), "a");
  // The row names sub-compartment B, which compartment 12 does not have.
  AddRow(12, "B", "", "1", 500);
  compartment.PrevedDleMajitele();
  EXPECT_TRUE(compartment.ChybaPrevodu());
  EXPECT_EQ(ui_.messages.at(0), platform::W("V oddělení 12neexistuje dílec \"B\""));
}

TEST_F(PreparationTest, ExportPreparationInItsOrder) {
  TOddeleni& compartment = Compartment(12);
  TPorost& stand = AddPorost(AddDilec(compartment, "A"), "1");
  AddGroup(stand, "1");
  auto add_unit = [&](int number, int ku, double area) {
    auto* unit = new TBezlesi();
    stand.BezlesiMN()->SetNextElement(unit);
    unit->SetBZL(number);
    unit->SetKU_KOD(ku);
    unit->SetPlocha(area);
    unit->SetVymera(area);
    return unit;
  };
  // Four land units share number 1, three of them in cadastre 100. Preparation merges those three
  // into the first: 0.5 + 0.25 + 1.0 = 1.75. That leaves two units.
  TBezlesi* kept = add_unit(1, 100, 0.5);
  add_unit(1, 200, 0.25);
  add_unit(1, 100, 0.25);
  add_unit(1, 100, 1.0);
  TPorost& categorised = AddPorost(*compartment.Dilce()[0], "2");
  categorised.Kategorie1MN()->SetPropertyText("NovaKategorieVcetnePrekryvu", "32");

  compartment.PripravKExportu();

  ASSERT_EQ(stand.BezlesiMN()->PocetPrvku(), 2);
  EXPECT_DOUBLE_EQ(kept->Plocha(), 1.75);
  EXPECT_DOUBLE_EQ(kept->Vymera(), 1.75);
  // After preparation, the merged unit and the group each have one parcel part.
  EXPECT_EQ(CastiParcel(*kept).PocetPrvku(), 1);
  EXPECT_EQ(
      CastiParcel(static_cast<TEntity&>(*stand.PorostniSkupinaMN()->Members()[0])).PocetPrvku(), 1);
  // A stand without a category gets "10", and one that has "32" keeps it.
  EXPECT_EQ(stand.Kategorie1MN()->GetPropertyText("KategorieVcetnePrekryvu"), "10");
  EXPECT_EQ(categorised.Kategorie1MN()->GetPropertyText("KategorieVcetnePrekryvu"), "32");
}

}  // namespace
}  // namespace lhx
