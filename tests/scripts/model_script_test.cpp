/*
 * Tests model scripts made from name=value lines. TModelScriptCreator turns the lines into one
 * TLayerScript per layer, joining relative paths to the data directory. TStringListFromModelScript
 * writes a script back as lines, and TModelByScriptCreator reads each layer's blocks through the
 * class registered as TVortaBlokReader. In these tests that class records every call in a static
 * list and returns a TStandInString. The tests build real temporary directories with block
 * directories, a symlink loop and INFO.TXT files to check path search, property passing and
 * clipping.
 */
#include "scripts/model_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framework/list_elements.h"
#include "script_test_support.h"
#include "support/temp_directory.h"

namespace lhx {
namespace {

using testing::ScriptTest;
using testing::TempDirectory;
using testing::WriteText;

// Stands in for the map's string of elements: keeps MinSize and the layer type.
class TStandInString : public TRectEntity {
  // The "+Extra" property lets a layer's "+" line be checked on the element the reader returns.
  LHX_ELEMENT_CLASS(TStandInString, TRectEntity)

 public:
  double min_size = 0;
  std::string plus;
};

const ClassInfo& TStandInString::StaticClass() {
  using T = TStandInString;
  static const ClassInfo info =
      ClassBuilder<T>("TStandInString")
          .Float(
              "MinSize", [](T& s) { return s.min_size; }, [](T& s, double v) { s.min_size = v; })
          .String(
              "+Extra", [](T& s) { return s.plus; }, [](T& s, const std::string& v) { s.plus = v; })
          .Build();
  return info;
}

// Stands in for the map's block reader under its registered name.
class TVortaBlokReader : public TTool {
  LHX_ELEMENT_CLASS(TVortaBlokReader, TTool)

 public:
  // What one reader call received; each Execute appends one entry to the static list, which the
  // fixture clears before each test.
  struct Seen {
    std::string block, type, filter, clip_min_x;
    double min_size = 0;
  };
  static inline std::vector<Seen> seen;
  Seen now;
  void Execute() override {
    seen.push_back(now);
    // The returned element is named after the layer type the reader received.
    auto* string = new TStandInString();
    string->SetName(now.type);
    SetNextElement(string);  // held by the reader until the caller takes it
    SetOutput(string);
  }
};

const ClassInfo& TVortaBlokReader::StaticClass() {
  using T = TVortaBlokReader;
  // Builds a setter that writes one field of now; these properties have a null getter, so they are
  // write-only.
  auto text = [](std::string Seen::*field) {
    return [field](T& r, const std::string& v) { r.now.*field = v; };
  };
  static const ClassInfo info =
      ClassBuilder<T>("TVortaBlokReader")
          .String("BlockName", nullptr, text(&Seen::block))
          .String("LayerType", nullptr, text(&Seen::type))
          .String("KindFilter", nullptr, text(&Seen::filter))
          .String("ClipMinX", nullptr, text(&Seen::clip_min_x))
          .Float("MinSize", nullptr, [](T& r, double v) { r.now.min_size = v; })
          .Build();
  return info;
}

class ModelScriptTest : public ScriptTest {
 protected:
  ModelScriptTest() {
    // The comma expression registers both classes once per process, however many fixtures are
    // built.
    static const bool registered = (RegisterClass(TVortaBlokReader::StaticClass()),
                                    RegisterClass(TStandInString::StaticClass()), true);
    (void)registered;
    TVortaBlokReader::seen.clear();
  }

  // The model script of the items against the data directory; the caller owns it.
  std::unique_ptr<TModelScript> Create(const std::vector<std::string>& items,
                                       const std::string& data_directory) {
    // The list lives only for this call; the creator's output is taken over, and if it is not a
    // TModelScript the result is null.
    TStringListElement list;
    for (const std::string& item : items) list.SetNextNameIsValue(item);
    TModelScriptCreator creator;
    creator.SetDataDirectory(data_directory);
    creator.SetInput(&list);
    creator.Execute();
    return std::unique_ptr<TModelScript>(dynamic_cast<TModelScript*>(creator.GetOutput()));
  }

  static TLayerScript& Layer(TModelScript& script, int index) {
    // The index must hold a TLayerScript, since a failed cast here would be dereferenced.
    return *dynamic_cast<TLayerScript*>(script.GetElement(index));
  }

  void MakeDirectory(const std::string& path) { std::filesystem::create_directories(path); }
};

TEST_F(ModelScriptTest, LayersPropertyLinesAndPathsAsWritten) {
  // "@Dropped=1" comes before any layer and is dropped; "@MinSize=5" belongs to ARE, and "Other=1"
  // makes no layer, which leaves 4 layers. Relative paths are joined to D:\Mapa with a backslash;
  // drive and slash-rooted paths are kept as written.
  auto script = Create({"@Dropped=1", "ARE=DET.BLK", "@MinSize=5", "PNT=C:\\Jiny\\SLU.BLK",
                        "LIN=/abs/SLU.BLK", "TXT=SUB\\X.BLK", "Other=1"},
                       "D:\\Mapa");
  ASSERT_TRUE(script);
  ASSERT_EQ(script->GetCount(), 4);
  TLayerScript& are = Layer(*script, 0);
  EXPECT_EQ(are.GetName(), "ARE");
  EXPECT_EQ(are.Paths(), std::vector<std::string>{"D:\\Mapa\\DET.BLK"});
  ASSERT_NE(are.Properties(false), nullptr);
  EXPECT_EQ(are.Properties(false)->GetCount(), 1);
  EXPECT_EQ(Layer(*script, 1).Paths(), std::vector<std::string>{"C:\\Jiny\\SLU.BLK"});
  EXPECT_EQ(Layer(*script, 2).Paths(), std::vector<std::string>{"/abs/SLU.BLK"});
  EXPECT_EQ(Layer(*script, 3).Paths(), std::vector<std::string>{"D:\\Mapa\\SUB\\X.BLK"});

  // Searching subdirectories shows as a leading "+" in the description.
  are.SetGoIntoDirs(true);
  EXPECT_EQ(are.GetDescription(), "+DET.BLK");
  are.SetGoIntoDirs(false);
  EXPECT_EQ(are.GetDescription(), "DET.BLK");

  TStringListFromModelScript back;
  back.SetInput(script.get());
  back.Execute();
  std::unique_ptr<TStringListElement> lines(dynamic_cast<TStringListElement*>(back.GetOutput()));
  ASSERT_TRUE(lines);
  ASSERT_GE(lines->GetCount(), 2);
  // Writing back gives each layer's line followed by its property lines.
  EXPECT_EQ(lines->ItemAt(0)->GetNameIsValue(), "ARE=DET.BLK");
  EXPECT_EQ(lines->ItemAt(1)->GetNameIsValue(), "@MinSize=5");
}

TEST_F(ModelScriptTest, ReadingGivesReaderAndStringTheLayerProperties) {
  TempDirectory dir;
  // ARE finds det.blk despite the case. TXT=NONE.BLK has no directory, so the reader runs only
  // once. ELEMENT with "@Name" adds a plain element named made, so the model has two children.
  // "!DRUH=1,2" reaches KindFilter whole, "+Extra" reaches the returned string, and MinSize
  // reaches both.
  MakeDirectory(dir / "MAPA/det.blk");  // the description's case differs
  auto script = Create({"ARE=DET.BLK", "@MinSize=5", "!DRUH=1,2", "+Extra=x", "TXT=NONE.BLK",
                        "ELEMENT=RectEntity", "@Name=made"},
                       dir / "MAPA");
  TModelByScriptCreator reader;
  reader.SetInput(script.get());
  reader.Execute();
  std::unique_ptr<TElement> output(reader.GetOutput());
  ASSERT_EQ(TVortaBlokReader::seen.size(), 1u);
  const auto& seen = TVortaBlokReader::seen[0];
  EXPECT_EQ(seen.min_size, 5);
  EXPECT_EQ(seen.type, "ARE");
  EXPECT_EQ(seen.filter, "!DRUH=1,2");
  // No clipping was asked for, so ClipMinX stays empty.
  EXPECT_EQ(seen.clip_min_x, "");
  auto* model = dynamic_cast<TEntity*>(output.get());
  ASSERT_EQ(model->GetCount(), 2);
  auto* layer = dynamic_cast<TInterpretLayer*>(model->GetElement(0));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetName(), "DET.BLK");
  EXPECT_EQ(layer->GetLayerType(), "ARE");
  auto* string = dynamic_cast<TStandInString*>(layer->GetElement(0));
  ASSERT_NE(string, nullptr);
  EXPECT_EQ(string->min_size, 5);
  EXPECT_EQ(string->plus, "x");
  EXPECT_EQ(model->GetElement(1)->GetName(), "made");
}

TEST_F(ModelScriptTest, RecursiveSearchTakesBlockDirectoriesOnceEach) {
  TempDirectory dir;
  MakeDirectory(dir / "A.BLK");
  MakeDirectory(dir / "sub/B.blk");
  WriteText(dir / "PA.BLK", "not a block");
  // sub/loop points back at the directory itself; even so, the "+" search lists each block
  // directory once, in the order checked below.
  ASSERT_EQ(symlink(dir.path().c_str(), (dir / "sub/loop").c_str()), 0);
  auto script = Create({"LIN=+*.BLK", "ARE=P*.BLK", "RAS=P*.BLK"}, dir.path());
  std::vector<std::string> paths = Layer(*script, 0).Paths();
  EXPECT_EQ(paths, (std::vector<std::string>{dir / "A.BLK", dir / "sub/B.blk"}));
  // P*.BLK matches only the file PA.BLK: the ARE layer takes none, while the RAS layer takes the
  // file.
  EXPECT_TRUE(Layer(*script, 1).Paths().empty());  // a file is no block
  EXPECT_EQ(Layer(*script, 2).Paths(), std::vector<std::string>{dir / "PA.BLK"});
}

TEST_F(ModelScriptTest, ClipRectangleSkipsBlocksElsewhere) {
  TempDirectory dir;
  MakeDirectory(dir / "FAR.BLK");
  WriteText(dir / "FAR.BLK/INFO.TXT",
            "OPSANYOBDELNIKBLOKU=470802.00 1120702.00 469998.00 "
            "1119998.00\r\nCODEPAGE=1250\r\n");
  MakeDirectory(dir / "NEAR.BLK");
  WriteText(dir / "NEAR.BLK/INFO.TXT", "OPSANYOBDELNIKBLOKU=10 10 0 0\r\n");
  // With cutting on, the reader runs only for NEAR.BLK's LIN layer and gets the clip values;
  // FAR.BLK, whose INFO.TXT rectangle lies far off, is never read.
  auto script = Create({"ARE=FAR.BLK", "LIN=NEAR.BLK"}, dir.path());
  TModelByScriptCreator reader;
  reader.SetMinX(-20);
  reader.SetMinY(-20);
  reader.SetMaxX(-1);
  reader.SetMaxY(-1);
  reader.SetCutLayer(true);
  reader.SetInput(script.get());
  reader.Execute();
  std::unique_ptr<TElement> output(reader.GetOutput());
  ASSERT_EQ(TVortaBlokReader::seen.size(), 1u);
  EXPECT_EQ(TVortaBlokReader::seen[0].type, "LIN");
  EXPECT_FALSE(TVortaBlokReader::seen[0].clip_min_x.empty());
}

}  // namespace
}  // namespace lhx
