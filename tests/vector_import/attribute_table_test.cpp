// Attribute tables of map objects: fields by name through the object, the ".IND" index and
// its rebuilding, and the index of a damaged or unwritable map directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/class_registry.h"
#include "map_fixture.h"
#include "planbuilder/attribute_table_writer.h"
#include "platform/scripted_ui.h"
#include "support/temp_directory.h"
#include "tables/dbase_table.h"
#include "tables/table_error.h"
#include "vector_import/attribute_index.h"
#include "vector_import/register_vector_import.h"
#include "vector_import/vorta_props.h"
#include "vector_import/vorta_readers.h"

namespace lhx {
namespace {

namespace fs = std::filesystem;

class AttributeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
    RegisterVectorImportClasses();
    planbuilder::WriteBlock(dir_.path(), testing::TestBlock());
    block_ = dir_.path() + "/TEST.BLK";
  }
  void WriteTable(std::vector<planbuilder::AttributeRecord> records) {
    planbuilder::WriteAttributeTable(fs::path(block_) / "P0012.DBF", {{"PSK", 'C', 6}}, records);
  }
  // The areas of the block; the reader keeps the register alive.
  TSpaceEntity* Areas() {
    reader_ = std::make_unique<TVortaBlokReader>();
    reader_->SetBlockName(block_);
    areas_.reset(reader_->ReadAreas());
    return areas_.get();
  }
  TSpaceEntity* Area(int i) { return static_cast<TSpaceEntity*>(areas_->GetElement(i)); }

  testing::TempDirectory dir_;
  platform::ScriptedUi ui_;
  platform::ScopedUi scoped_{ui_};
  std::string block_;
  std::unique_ptr<TVortaBlokReader> reader_;
  std::unique_ptr<TSpaceEntity> areas_;
};

TEST_F(AttributeTableTest, FieldsByNameAndTableDotField) {
  WriteTable({{2, {"1b"}}, {1, {"1a  "}}});
  Areas();
  EXPECT_EQ(Area(0)->GetPropertyText("PSK"), "1a");  // trailing blanks dropped
  EXPECT_EQ(Area(0)->GetPropertyText("p0012.psk"), "1a");
  EXPECT_EQ(Area(1)->GetPropertyText("P0012.PSK"), "1b");
  EXPECT_EQ(Area(0)->GetPropertyText("X.PSK"), "");
  EXPECT_TRUE(Area(0)->HasProperty("PSK"));
  EXPECT_FALSE(Area(0)->HasProperty("X.PSK"));
  EXPECT_EQ(Area(0)->GetPropertyText("DBFName"), block_ + "\\P0012.DBF");
  {
    // A negative kind keeps four digits after its sign, as the table files are named.
    TVortaProps copy;
    copy.SetDruh(-5);
    EXPECT_EQ(copy.GetDBFName().substr(copy.GetDBFName().rfind('\\') + 2), "-0005.DBF");
  }
  // Kind 13 has no table: no values.
  EXPECT_EQ(Area(2)->GetPropertyText("PSK"), "");
  Area(1)->SetPropertyText("PSK", "9z");
  EXPECT_EQ(Area(1)->GetPropertyText("PSK"), "9z");
}

TEST_F(AttributeTableTest, MissingRecordRebuildsOnceAndStaleIndexIsRebuilt) {
  WriteTable({{1, {"1a"}}});
  Areas();
  auto* props = static_cast<TVortaProps*>(Area(1)->GetProperties());
  EXPECT_EQ(Area(1)->GetPropertyText("PSK"), "");  // number 2 has no record
  EXPECT_TRUE(props->GetDBFTable()->IndexRebuilt());
  EXPECT_EQ(Area(0)->GetPropertyText("PSK"), "1a");

  // The table reordered after its index was written: the index names the wrong records.
  const fs::path ind = fs::path(block_) / "P0012.IND";
  WriteTable({{1, {"1a"}}, {2, {"1b"}}});
  const std::string current_index = [&] {
    std::ifstream in(ind, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  WriteTable({{2, {"1b"}}, {1, {"1a"}}});
  std::ofstream(ind, std::ios::binary | std::ios::trunc) << current_index;
  Areas();
  EXPECT_EQ(Area(0)->GetPropertyText("PSK"), "1a");
  EXPECT_EQ(Area(1)->GetPropertyText("PSK"), "1b");
  EXPECT_EQ(planbuilder::ReadAttributeIndex(ind), (std::vector<int32_t>{-1, 2, 1}));
}

TEST_F(AttributeTableTest, MissingIndexIsBuiltAndHugeNumbersStayInMemory) {
  WriteTable({{1, {"1a"}}, {2000000000, {"big"}}, {-5, {"neg"}}});
  const fs::path ind = fs::path(block_) / "P0012.IND";
  fs::remove(ind);
  auto table = tables::DbaseTable::Open(fs::path(block_) / "P0012.DBF");
  vector_import::AttributeIndex index(ind.string());
  EXPECT_EQ(index.Locate(*table, 2000000000), 1);
  EXPECT_EQ(index.Locate(*table, -5), 2);
  EXPECT_EQ(index.Locate(*table, 1), 0);
  EXPECT_EQ(index.Locate(*table, 7), -1);
  ASSERT_TRUE(fs::exists(ind));
  EXPECT_EQ(fs::file_size(ind), 8u);  // numbers 0 and 1 only
}

TEST_F(AttributeTableTest, ReadOnlyDirectoryKeepsTheIndexInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  WriteTable({{1, {"1a"}}, {2, {"1b"}}});
  fs::remove(fs::path(block_) / "P0012.IND");
  fs::permissions(block_, fs::perms::owner_write, fs::perm_options::remove);
  Areas();
  EXPECT_EQ(Area(1)->GetPropertyText("PSK"), "1b");
  fs::permissions(block_, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(fs::exists(fs::path(block_) / "P0012.IND"));
}

// A table whose header claims far more records than the file holds (bytes 4-7 damaged): the
// records in the file are read, the damage is told once, shapelib prints nothing, and the
// table is not opened for writing.
TEST_F(AttributeTableTest, DamagedRecordCountReadsTheRecordsInTheFileWithOneMessage) {
  WriteTable({{1, {"1a"}}, {2, {"1b"}}});
  const fs::path dbf = fs::path(block_) / "P0012.DBF";
  fs::remove(fs::path(block_) / "P0012.IND");
  {
    std::fstream file(dbf, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(7);
    file.put('\x1D');
  }
  ::testing::internal::CaptureStderr();
  Areas();
  EXPECT_EQ(Area(0)->GetPropertyText("PSK"), "1a");
  EXPECT_EQ(Area(1)->GetPropertyText("PSK"), "1b");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0], dbf.string() +
                                 ": damaged dBASE table: the header claims 486539266 records, "
                                 "the file holds 2");
  EXPECT_THROW(tables::DbaseTable::Open(dbf, true), tables::TableError);
}

TEST_F(AttributeTableTest, HektarsOfAnArea) {
  Areas();
  EXPECT_EQ(Area(0)->GetPropertyText("Hektars"), "1.005");
}

}  // namespace
}  // namespace lhx
