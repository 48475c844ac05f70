/*
 * Tests for TExportLHC_XML. A fixture points the writer at out.xml, error.txt and a DTD in a
 * temporary directory, and a test supplier answers each element name from a per-name queue of
 * objects. Each test runs Export, or calls WriteElement directly, and then checks several results:
 * the exact text written, the supplier's log of asked names, the missing-property lines in
 * error.txt and the messages the scripted UI recorded. Where a file should be valid, the DTD is
 * copied to 602.dtd, the name the prologue declares, and libxml2 validates the file against it.
 */
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "islhc/export_lhc_xml.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "support/temp_directory.h"
#include "test_model.h"

namespace lhx::islhc {
namespace {

using testing::ReadFile;
using testing::TTestRow;
using testing::WriteFile;

// Every file begins with these three CRLF-terminated lines, so expected files are built as this
// prologue plus a body. The ISLH line matches the writer's default TypIshul of "2005", which the
// last test checks.
const char kPrologue[] =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" ?>\r\n"
    "<?ISLH 2005 LHP $ ?>\r\n"
    "<!DOCTYPE DATAISLH SYSTEM \"602.dtd\">\r\n";

// LHC holds any number of ODD and an optional POZ. ODD needs at least one DIL followed by one MP.
// The golden test and the skeleton test both use this DTD.
const char kSmallDtd[] =
    "<!-- test DTD -->\r\n"
    "<!ELEMENT DATAISLH (LHC)>\r\n"
    "<!ELEMENT LHC (ODD*, POZ?)>\r\n"
    "<!ATTLIST LHC KOD CDATA #IMPLIED>\r\n"
    "<!ATTLIST LHC NAZ CDATA #IMPLIED>\r\n"
    "<!ELEMENT ODD (DIL+, MP)>\r\n"
    "<!ATTLIST ODD KOD CDATA #IMPLIED>\r\n"
    "<!ATTLIST ODD PLOCHA CDATA #IMPLIED>\r\n"
    "<!ELEMENT DIL EMPTY>\r\n"
    "<!ATTLIST DIL PSK CDATA #IMPLIED>\r\n"
    "<!ATTLIST DIL S CDATA #IMPLIED>\r\n"
    "<!ATTLIST DIL NIC CDATA #IMPLIED>\r\n"
    "<!ELEMENT MP (B*)>\r\n"
    "<!ELEMENT B EMPTY>\r\n"
    "<!ATTLIST B S CDATA #IMPLIED>\r\n"
    "<!ELEMENT POZ EMPTY>\r\n";

// Members are initialised in declaration order, so ui_ must stay above scoped_, which installs it
// as the UI for the test's lifetime.
class ExportWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lhc_.code = 602;
    // The name contains all five XML special characters, so escaping is exercised wherever NAZ is
    // written.
    lhc_.text = "Les & <louka> \"U Dubu\" 'x'";
    lhc_.date = "31.12.1999";
    WriteFile(dir_ / "small.dtd", kSmallDtd);
  }
  // A writer for out.xml and error.txt in the test directory, driven by small.dtd.
  std::unique_ptr<TExportLHC_XML> Writer(const std::string& dtd = "small.dtd") {
    auto writer = std::make_unique<TExportLHC_XML>();
    writer->SetXMLFileName(dir_ / "out.xml");
    writer->SetErrorFileName(dir_ / "error.txt");
    // An empty DTD name leaves the DTD unset; FixedHierarchyWithoutDtd relies on this.
    if (!dtd.empty()) writer->SetDTDFileName(dir_ / dtd);
    writer->SetLHC(&lhc_);
    writer->SetSupplier(&supplier_);
    return writer;
  }

  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  lhx::testing::TempDirectory dir_;
  TTestRow lhc_;
  testing::TestSupplier supplier_;
};

TEST_F(ExportWriterTest, WritesTheGoldenFileAndItIsValid) {
  // The export runs with a comma as decimal separator, and the separator is set back to a point
  // afterwards so that later tests are unaffected.
  platform::SetDecimalSeparator(',');
  TTestRow odd1, odd2, dil1, dil2, dil3, point;
  odd1.code = 1;
  odd1.area = 12.5;
  odd2.code = 2;
  odd2.area = -0.25;
  dil1.text_xml = " 1 a 2 ";
  dil1.x = -1123456.78951;
  dil1.y = 654321.0004;
  dil2.text_xml = "A&B";
  dil3.text_xml = "3";
  point.x = 1.0;
  point.y = 2.5;
  supplier_.queues["LHC"] = {&lhc_};
  supplier_.queues["ODD"] = {&odd1, &odd2};
  // The nullptr ends the DIL list of the first ODD. dil1, dil2 and dil3 are each written without
  // the unpublished NIC attribute, which gives the three identical error lines expected below.
  supplier_.queues["DIL"] = {&dil1, &dil2, nullptr, &dil3};
  supplier_.queues["MP"] = {&point, &point};
  {
    // The inner scope destroys the writer before any file is read.
    auto writer = Writer();
    writer->Export();
  }
  platform::SetDecimalSeparator('.');
  const std::string written = ReadFile(dir_ / "out.xml");
  EXPECT_EQ(written, ReadFile(LHX_TEST_DATA_DIR "/islhc/small_export.xml"));
  EXPECT_EQ(ReadFile(dir_ / "error.txt"),
            "DIL->NIC ... missing property\r\n"
            "DIL->NIC ... missing property\r\n"
            "DIL->NIC ... missing property\r\n");
  // The second compartment gets the DIL left after the gap.
  EXPECT_EQ(ui_.messages, std::vector<std::string>{"Konec exportu do XML"});

  // libxml2 validates it against the DTD named by the prologue.
  std::filesystem::copy_file(dir_ / "small.dtd", dir_ / "602.dtd");
  // An empty string from the validator means libxml2 reported no error.
  EXPECT_EQ(testing::ValidateWithLibxml2(dir_ / "out.xml"), "");
}

// A starred token is asked until the queue is empty, so three R answers cost four asks. P+
// likewise stops after one answer and one empty ask. Tokens such as "O?" are asked by their full
// text, so the "O" queue never answers. S and MP are asked once, which leaves g unused, and the
// empty B ask leaves MP with only blanks inside.
TEST_F(ExportWriterTest, AsksRepeatableChildrenUntilNoneAndOthersOnce) {
  WriteFile(dir_ / "tokens.dtd",
            "<!ELEMENT DATAISLH (R*, P+, O?, S, MP+)>\n"
            "<!ELEMENT R EMPTY>\n<!ELEMENT P EMPTY>\n<!ELEMENT O EMPTY>\n<!ELEMENT S EMPTY>\n"
            "<!ELEMENT MP (B*)>\n<!ELEMENT B EMPTY>\n");
  TTestRow a, b, c, d, e, f, g, h;
  supplier_.queues["R"] = {&a, &b, &c};
  supplier_.queues["P"] = {&d};
  supplier_.queues["O"] = {&e};  // never asked for: the token is "O?"
  supplier_.queues["S"] = {&f, &g};
  supplier_.queues["MP"] = {&h, &h};
  Writer("tokens.dtd")->Export();
  EXPECT_EQ(supplier_.asked,
            (std::vector<std::string>{"R", "R", "R", "R", "P", "P", "O?", "S", "MP", "B"}));
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), std::string(kPrologue) +
                                            "<DATAISLH>\r\n"
                                            "  <R/>\r\n  <R/>\r\n  <R/>\r\n  <P/>\r\n  <S/>\r\n"
                                            "  <MP>  </MP>\r\n"
                                            "</DATAISLH>\r\n");
}

// MP gets a B answer from its own queue, so its opening tag must end the line, with the child
// indented beneath it and no doubled '>'.
TEST_F(ExportWriterTest, MapPolygonWithChildrenStaysWellFormed) {
  WriteFile(dir_ / "mp.dtd",
            "<!ELEMENT DATAISLH (MP)>\n<!ELEMENT MP (B*)>\n<!ELEMENT B EMPTY>\n"
            "<!ATTLIST B S CDATA #IMPLIED>\n");
  TTestRow mp, point;
  point.x = 1;
  point.y = 2;
  supplier_.queues["MP"] = {&mp};
  supplier_.queues["B"] = {&point};
  Writer("mp.dtd")->Export();
  const std::string written = ReadFile(dir_ / "out.xml");
  EXPECT_NE(written.find("  <MP>\r\n    <B"), std::string::npos) << written;
  EXPECT_EQ(written.find("<MP>>"), std::string::npos);
  EXPECT_NE(written.find("  </MP>\r\n"), std::string::npos);
  std::filesystem::copy_file(dir_ / "mp.dtd", dir_ / "602.dtd");
  EXPECT_EQ(testing::ValidateWithLibxml2(dir_ / "out.xml"), "");
}

TEST_F(ExportWriterTest, AnElementWithoutChildrenIsClosedAtOnce) {
  WriteFile(dir_ / "root.dtd",
            "<!ELEMENT DATAISLH (LHC)>\n<!ELEMENT LHC EMPTY>\n"
            "<!ATTLIST LHC KOD CDATA #IMPLIED>\n<!ATTLIST LHC NAZ CDATA #IMPLIED>\n"
            "<!ELEMENT MP (B*)>\n");
  // Below, the '&' is written as " a " beside its own blanks, giving two blanks on each side,
  // while '<' and '>' become entities.
  lhc_.text = "A & B <x>";
  supplier_.queues["LHC"] = {&lhc_};
  auto writer = Writer("root.dtd");
  writer->Export();
  // These calls run at depth zero after the export. MP with no B answer is written open and closed
  // on one line, and DATAISLH with an empty supplier becomes a self-closed tag. BOD_OBRAZ leaves
  // only its closing tag, and PLO_OBRAZ and KLO write nothing.
  writer->WriteElement(nullptr, "MP");
  writer->WriteElement(nullptr, "DATAISLH");  // the supplier is empty now
  writer->WriteElement(nullptr, "BOD_OBRAZ");
  writer->WriteElement(nullptr, "PLO_OBRAZ");
  writer->WriteElement(&lhc_, "KLO");
  writer.reset();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), std::string(kPrologue) +
                                            "<DATAISLH>\r\n"
                                            "  <LHC KOD=\"602\" NAZ=\"A  a  B &lt;x&gt;\"/>\r\n"
                                            "</DATAISLH>\r\n"
                                            "<MP></MP>\r\n"
                                            "<DATAISLH/>\r\n"
                                            "</BOD_OBRAZ>\r\n");
}

// A map object whose attribute record holds the export form of a name its class publishes:
// the export form is written.
TEST_F(ExportWriterTest, AMapObjectsRecordGivesTheExportFormFirst) {
  // The row publishes NAZ_xml in addition to the test row's own properties, and the supplier marks
  // it as a map object. The expected NAZ therefore comes from the record ("z tabulky") rather than
  // from text ("ze tridy").
  struct TRecordRow : TTestRow {
    bool HasProperty(const std::string& name) override {
      return name == "NAZ_xml" || TTestRow::HasProperty(name);
    }
    std::string GetPropertyText(const std::string& name) override {
      return name == "NAZ_xml" ? "z tabulky" : TTestRow::GetPropertyText(name);
    }
  } row;
  struct MapSupplier : testing::TestSupplier {
    TElement* map_object = nullptr;
    bool IsMapObject(TElement& object) override { return &object == map_object; }
  } supplier;
  row.code = 7;
  row.text = "ze tridy";
  supplier.map_object = &row;
  supplier.queues["LHC"] = {&row};
  WriteFile(dir_ / "root.dtd",
            "<!ELEMENT DATAISLH (LHC)>\n<!ELEMENT LHC EMPTY>\n"
            "<!ATTLIST LHC KOD CDATA #IMPLIED>\n<!ATTLIST LHC NAZ CDATA #IMPLIED>\n");
  auto writer = Writer("root.dtd");
  // This replaces the fixture's supplier, so only the local queues are used.
  writer->SetSupplier(&supplier);
  writer->Export();
  writer.reset();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), std::string(kPrologue) +
                                            "<DATAISLH>\r\n"
                                            "  <LHC KOD=\"7\" NAZ=\"z tabulky\"/>\r\n"
                                            "</DATAISLH>\r\n");
}

// One element kind answered by objects of different classes: each object is written from
// the properties of its own class.
TEST_F(ExportWriterTest, AnElementAnsweredByTwoClassesWritesEachFromItsOwn) {
  // TNameElement publishes no KOD, so its KOD is written empty and error.txt receives one line.
  // The Name of a TTestRow is its class name, and the apostrophe in "N'1" becomes &apos;.
  WriteFile(dir_ / "rows.dtd",
            "<!ELEMENT DATAISLH (ROW*)>\n<!ELEMENT ROW EMPTY>\n"
            "<!ATTLIST ROW KOD CDATA #IMPLIED>\n<!ATTLIST ROW Name CDATA #IMPLIED>\n");
  TTestRow first, last;
  first.code = 1;
  last.code = 3;
  TNameElement named;
  named.SetName("N'1");
  supplier_.queues["ROW"] = {&first, &named, &last};
  Writer("rows.dtd")->Export();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), std::string(kPrologue) +
                                            "<DATAISLH>\r\n"
                                            "  <ROW KOD=\"1\" Name=\"TTestRow\"/>\r\n"
                                            "  <ROW KOD=\"\" Name=\"N&apos;1\"/>\r\n"
                                            "  <ROW KOD=\"3\" Name=\"TTestRow\"/>\r\n"
                                            "</DATAISLH>\r\n");
  EXPECT_EQ(ReadFile(dir_ / "error.txt"), "ROW->KOD ... missing property\r\n");
}

// LHC has no declaration, so "Nenalezen element" is reported. ODD is declared ANY, so "Chybný
// element" is reported. Both elements are still written as empty tags, and the closing message
// follows.
TEST_F(ExportWriterTest, UndeclaredElementIsReportedAndWrittenEmpty) {
  WriteFile(dir_ / "gap.dtd", "<!ELEMENT DATAISLH (LHC, ODD)>\n<!ELEMENT ODD ANY>\n");
  supplier_.queues["LHC"] = {&lhc_};
  supplier_.queues["ODD"] = {&lhc_};
  Writer("gap.dtd")->Export();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"),
            std::string(kPrologue) + "<DATAISLH>\r\n  <LHC/>\r\n  <ODD/>\r\n</DATAISLH>\r\n");
  EXPECT_EQ(ui_.messages,
            (std::vector<std::string>{"Nenalezen element LHC", platform::W("Chybný element ODD"),
                                      "Konec exportu do XML"}));
}

// Export throws once the DTD cannot be opened, but by then the prologue has already been written
// to the file, and the first UI message names the missing path.
TEST_F(ExportWriterTest, MissingDtdEndsTheExportAndKeepsThePrologue) {
  auto writer = Writer("none.dtd");
  EXPECT_THROW(writer->Export(), std::exception);
  writer.reset();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), kPrologue);
  EXPECT_EQ(ui_.messages.front(), "Soubor " + (dir_ / "none.dtd") + " neexistuje !");
}

// Only lho exactly "A" switches the header to LHO; "a", "" and "AA" keep LHP. A KU_DATUM other
// than the two spellings of "dle ruxu", and not empty, replaces the LHC's date ("31.12.1999"
// becomes " 1.1.2001"). TypIshul "2004" appears in the header.
TEST_F(ExportWriterTest, PrologueAndCadastralDate) {
  struct Case {
    std::string lho;
    std::string ku_datum;
    std::string header;
    std::string date_after;
  } cases[] = {
      {"A", "Dle Ruxu", "<?ISLH 2004 LHO $ ?>", "31.12.1999"},
      {"a", " 1.1.2001", "<?ISLH 2004 LHP $ ?>", " 1.1.2001"},
      {"", "", "<?ISLH 2004 LHP $ ?>", "31.12.1999"},
      {"AA", "dle ruxu", "<?ISLH 2004 LHP $ ?>", "31.12.1999"},
  };
  for (const Case& c : cases) {
    lhc_.lho = c.lho;
    lhc_.date = "31.12.1999";
    auto writer = Writer();
    writer->SetTypIshul("2004");
    writer->SetKU_DATUM(c.ku_datum);
    writer->SetEmptyXML(true);
    writer->Export();
    writer.reset();
    const std::string written = ReadFile(dir_ / "out.xml");
    EXPECT_NE(written.find("\r\n" + c.header + "\r\n"), std::string::npos) << c.lho;
    EXPECT_EQ(lhc_.date, c.date_after) << c.ku_datum;
  }
}

// With EmptyXML set, the DTD alone drives the output. Each declared element is written once with
// every attribute empty, the supplier is never asked, and no property is reported missing.
TEST_F(ExportWriterTest, SkeletonWritesEveryDeclaredElementOnceAndIsValid) {
  auto writer = Writer();
  writer->SetEmptyXML(true);
  writer->Export();
  writer.reset();
  EXPECT_EQ(ReadFile(dir_ / "out.xml"), std::string(kPrologue) +
                                            "<DATAISLH>\r\n"
                                            "  <LHC KOD=\"\" NAZ=\"\">\r\n"
                                            "    <ODD KOD=\"\" PLOCHA=\"\">\r\n"
                                            "      <DIL PSK=\"\" S=\"\" NIC=\"\"/>\r\n"
                                            "      <MP>\r\n"
                                            "        <B S=\"\"/>\r\n"
                                            "      </MP>\r\n"
                                            "    </ODD>\r\n"
                                            "    <POZ/>\r\n"
                                            "  </LHC>\r\n"
                                            "</DATAISLH>\r\n");
  EXPECT_TRUE(supplier_.asked.empty());
  EXPECT_EQ(ReadFile(dir_ / "error.txt"), "");
  std::filesystem::copy_file(dir_ / "small.dtd", dir_ / "602.dtd");
  EXPECT_EQ(testing::ValidateWithLibxml2(dir_ / "out.xml"), "");
}

// A contains A, so expanding the skeleton would never end. The test expects a KasorError instead.
TEST_F(ExportWriterTest, RecursiveDtdEndsWithAMessageInsteadOfOverflowing) {
  WriteFile(dir_ / "loop.dtd", "<!ELEMENT DATAISLH (A)>\n<!ELEMENT A (A)>\n");
  auto writer = Writer("loop.dtd");
  writer->SetEmptyXML(true);
  EXPECT_THROW(writer->Export(), KasorError);
}

// A plan of two compartments for the fixed hierarchy.
class TwoCompartments : public ExportPlan {
 public:
  TTestRow* lhc = nullptr;
  std::vector<TTestRow*> compartments;
  std::map<TElement*, std::vector<TElement*>> members;
  std::size_t current = 0;
  TElement* Lhc() override { return lhc; }
  void RestartCompartments() override { current = 0; }
  // "At end" means current is the last index. With two compartments, current 0 gives 1 >= 2,
  // false; current 1 gives 2 >= 2, true. An empty list is at end at once.
  bool CompartmentsAtEnd() override { return current + 1 >= compartments.size(); }
  void AdvanceCompartment() override { ++current; }
  TElement* CurrentCompartment() override {
    return current < compartments.size() ? compartments[current] : nullptr;
  }
  // operator[] inserts an empty list for an unknown parent, so elements without an entry get no
  // members.
  std::vector<TElement*> Members(TElement& parent) override { return members[&parent]; }
};

// Without a DTD, the writer uses its fixed LHC/ODD/DIL/POR/PSK/ETZ layout and fixed attribute
// names. The PSK text "1 a" is written without its blank as "1a", and the second compartment,
// which has no members, is opened and closed empty.
TEST_F(ExportWriterTest, FixedHierarchyWithoutDtd) {
  TTestRow odd1, odd2, dil, por, psk, etz;
  TwoCompartments plan;
  plan.lhc = &lhc_;
  plan.compartments = {&odd1, &odd2};
  plan.members[&odd1] = {&dil};
  plan.members[&dil] = {&por};
  plan.members[&por] = {&psk};
  plan.members[&psk] = {&etz};
  psk.text_xml = "1 a";
  auto writer = Writer("");
  writer->SetPlan(&plan);
  writer->Export();
  writer.reset();
  const std::string written = ReadFile(dir_ / "out.xml");
  // sizeof counts the terminating NUL, so subtracting one skips exactly the prologue's characters.
  EXPECT_EQ(written.substr(sizeof kPrologue - 1),
            "<DATAISLH>\r\n"
            "<LHC LHC_KOD=\"602\" LHC_NAZ=\"\"\r\n"
            "     LHP_OD=\"\" LHP_DO=\"\"\r\n"
            "     ETAT=\"\">\r\n"
            "  <ODD ODD=\"\">\r\n"
            "    <DIL DIL=\"\">\r\n"
            "      <POR POR=\"\">\r\n"
            "        <PSK PSK=\"1a\">\r\n"
            "          <ETZ ETAZ=\"\">\r\n"
            "          </ETZ>\r\n"
            "        </PSK>\r\n"
            "      </POR>\r\n"
            "    </DIL>\r\n"
            "  </ODD>\r\n"
            "  <ODD ODD=\"\">\r\n"
            "  </ODD>\r\n"
            "</LHC>\r\n"
            "</DATAISLH>\r\n");
  // The UI records two progress entries, matching the two compartments.
  EXPECT_EQ(ui_.progress.size(), 2u);
  EXPECT_NE(ReadFile(dir_ / "error.txt").find("LHC->LHC_NAZ ... missing property\r\n"),
            std::string::npos);
}

// Registering the classes makes the writer's published properties readable through StaticClass. A
// fresh writer answers "2005" for TypIshul.
TEST(ExportLhcXmlClass, PublishesItsProperties) {
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  RegisterIslhcClasses();
  std::vector<std::string> names;
  for (const PropertyDef* p : TExportLHC_XML::StaticClass().Properties()) names.push_back(p->name);
  for (const char* name : {"DTDFileName", "XMLFileName", "LHC", "Tarvinn", "EmptyXML",
                           "ErrorFileName", "TypIshul", "KU_DATUM"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  TExportLHC_XML writer;
  EXPECT_EQ(writer.GetPropertyText("TypIshul"), "2005");
}

}  // namespace
}  // namespace lhx::islhc
