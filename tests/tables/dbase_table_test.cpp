// dBASE attribute tables through shapelib.
#include "tables/dbase_table.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include "platform/text_encoding.h"
#include "tables/table_error.h"
#include "test_support.h"

namespace lhx::tables {
namespace {

// Five records are written with shapelib: CISLO = 100 + i, PSK = "1a" + i, PLOCHA = i * 1.5, so
// record 3 reads 103, "1a3" and 4.5.
TEST(DbaseTable, ReadsByPhysicalRecordAndSetsOneFieldInPlace) {
  testing::TempDir dir;
  auto path = dir / "P0012.DBF";
  {
    // Creating with "LDID/87" puts 87 in the header's driver byte, which CodePageByte returns
    // below.
    DBFHandle h = DBFCreateEx(path.c_str(), "LDID/87");
    DBFAddField(h, "CISLO", FTInteger, 8, 0);
    DBFAddField(h, "PSK", FTString, 10, 0);
    DBFAddField(h, "PLOCHA", FTDouble, 10, 2);
    for (int i = 0; i < 5; ++i) {
      DBFWriteIntegerAttribute(h, i, 0, 100 + i);
      DBFWriteStringAttribute(h, i, 1, ("1a" + std::to_string(i)).c_str());
      DBFWriteDoubleAttribute(h, i, 2, i * 1.5);
    }
    DBFClose(h);
  }
  {
    auto t = DbaseTable::Open(path);
    EXPECT_EQ(t->RecordCount(), 5);
    EXPECT_EQ(t->CodePageByte(), 87);
    // Field names are matched regardless of case: "psk", "PSK" and "Cislo" all find their fields.
    EXPECT_EQ(t->FieldIndex("psk"), 1);
    ASSERT_TRUE(t->Go(3));
    EXPECT_EQ(t->Text("Cislo"), "103");
    EXPECT_EQ(t->Text("PSK"), "1a3");
    EXPECT_DOUBLE_EQ(t->Number("plocha"), 4.5);
    // Reading an unknown field gives empty text, while writing one throws a TableError.
    EXPECT_EQ(t->Text("MISSING"), "");
    // Records are numbered from 0, so with five records Go(5) fails.
    EXPECT_FALSE(t->Go(5));
    // A table opened without the write flag refuses SetText.
    EXPECT_THROW(t->SetText(3, "PSK", "x"), TableError);
  }
  {
    auto t = DbaseTable::Open(path, true);
    t->SetText(2, "psk", "2b");
    // A comma decimal is accepted: "7,25" reads back as 7.25.
    t->SetText(2, "PLOCHA", "7,25");
    EXPECT_THROW(t->SetText(2, "NOPE", "1"), TableError);
  }
  auto t = DbaseTable::Open(path);
  ASSERT_TRUE(t->Go(2));
  EXPECT_EQ(t->Text("PSK"), "2b");
  EXPECT_DOUBLE_EQ(t->Number("PLOCHA"), 7.25);
  ASSERT_TRUE(t->Go(1));
  // Record 1 keeps its value, so SetText changes only the one field of the named record.
  EXPECT_EQ(t->Text("PSK"), "1a1");
}

// A detail-layer table written in code page 852 (language driver 0x1F): "dočasný palouk"
// reads as Windows-1250, trailing blanks dropped, and a write goes back in 852.
TEST(DbaseTable, LanguageDriver0x1FMeansCodePage852) {
  testing::TempDir dir;
  auto path = dir / "P0013.DBF";
  const std::string win = platform::W("dočasný palouk");
  {
    // "LDID/31" sets the driver byte to 0x1F, which the table maps to code page 852.
    DBFHandle h = DBFCreateEx(path.c_str(), "LDID/31");
    DBFAddField(h, "CISLO", FTInteger, 8, 0);
    DBFAddField(h, "POPIS", FTString, 30, 0);
    DBFWriteIntegerAttribute(h, 0, 0, 1);
    // The trailing blanks check that Text drops them after converting to Windows-1250.
    DBFWriteStringAttribute(h, 0, 1, (platform::Cp852FromWin1250(win) + "   ").c_str());
    DBFClose(h);
  }
  {
    auto t = DbaseTable::Open(path, true);
    EXPECT_EQ(t->CodePageByte(), 0x1F);
    EXPECT_EQ(t->CodePage(), 852);
    ASSERT_TRUE(t->Go(0));
    EXPECT_EQ(t->Text("POPIS"), win);
    t->SetText(0, "POPIS", platform::W("žluťoučký"));
  }
  DBFHandle h = DBFOpen(path.c_str(), "rb");
  // The raw bytes are read through shapelib, with no conversion, to show that the write went back
  // in 852.
  std::string raw = DBFReadStringAttribute(h, 0, 1);
  DBFClose(h);
  EXPECT_EQ(raw, platform::Cp852FromWin1250(platform::W("žluťoučký")));
}

// A ".cpg" file beside the table decides over the header; without either, Windows-1250.
TEST(DbaseTable, CpgFileDecidesTheCodePage) {
  // Cpg text is accepted as bare digits, with a "CP" prefix and a trailing line end, or as an ANSI
  // or windows name; an unknown name such as UTF-8 gives 0.
  EXPECT_EQ(DbaseCodePageFromCpg("852"), 852);
  EXPECT_EQ(DbaseCodePageFromCpg("CP852\r\n"), 852);
  EXPECT_EQ(DbaseCodePageFromCpg("ANSI 1250"), 1250);
  EXPECT_EQ(DbaseCodePageFromCpg("windows-1250"), 1250);
  EXPECT_EQ(DbaseCodePageFromCpg("UTF-8"), 0);
  EXPECT_EQ(DbaseCodePageFromDriver(0x64), 852);
  EXPECT_EQ(DbaseCodePageFromDriver(0x57), 1250);
  // Driver byte 0 falls back to Windows-1250.
  EXPECT_EQ(DbaseCodePageFromDriver(0), 1250);
  testing::TempDir dir;
  auto path = dir / "B0530.DBF";
  {
    DBFHandle h = DBFCreateEx(path.c_str(), "LDID/87");
    DBFAddField(h, "POPIS", FTString, 20, 0);
    // The text is written in 852 while the header says 87, which maps to 1250, so a correct read
    // proves that the .cpg file decides.
    DBFWriteStringAttribute(h, 0, 0, platform::Cp852FromWin1250(platform::W("Kněhyně")).c_str());
    DBFClose(h);
  }
  testing::WriteFile(dir / "B0530.cpg", "852\n");
  auto t = DbaseTable::Open(path);
  EXPECT_EQ(t->CodePage(), 852);
  ASSERT_TRUE(t->Go(0));
  EXPECT_EQ(t->Text("POPIS"), platform::W("Kněhyně"));
}

TEST(DbaseTable, DamagedHeaderIsRefused) {
  testing::TempDir dir;
  // Twenty bytes are fewer than a whole header, so opening must throw rather than read past the
  // file.
  testing::WriteFile(dir / "BAD.DBF", std::string(20, '\x03'));
  EXPECT_THROW(DbaseTable::Open(dir / "BAD.DBF"), TableError);
  std::string header(64, '\0');
  header[0] = 3;
  testing::WriteFile(dir / "ZERO.DBF", header);  // record length 0
  EXPECT_THROW(DbaseTable::Open(dir / "ZERO.DBF"), TableError);
}

}  // namespace
}  // namespace lhx::tables
