/*
 * Saves a small graph with the TSave element and loads it back with TLoad. Both are created by
 * class name and given the file name as indexed parameter 0, and they run under a scripted UI. A
 * file that cannot be read, or a path that cannot be written, raises KasorError.
 */
#include "persistence/stream_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "geometry/poly_elements.h"
#include "geometry/register_geometry.h"
#include "platform/scripted_ui.h"

namespace lhx {
namespace {

TEST(StreamTools, SaveAndLoadByFileNameParameter) {
  RegisterFrameworkClasses();
  RegisterGeometryClasses();
  RegisterPersistenceClasses();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  const auto dir = std::filesystem::temp_directory_path() / "lhx_stream_tools_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "SOURCE.KSR").string();

  TOwnerEntity root("SOURCE");
  auto* line = new TPolyLineElement();
  line->AddVertex(0, 0);
  line->AddVertex(3, 4);
  root.SetNextElement(line);

  std::unique_ptr<TElement> save(CreateByClassName("TSave"));
  auto& saver = static_cast<TKasorSaver&>(*save);
  SetIndexedParameter(saver, 0, file);
  saver.SetInput(&root);
  saver.Execute();
  EXPECT_EQ(root.GetID(), 3);  // two vertices, the line, the root

  std::unique_ptr<TElement> load(CreateByClassName("TLoad"));
  auto& loader = static_cast<TKasorLoader&>(*load);
  SetIndexedParameter(loader, 0, file);
  loader.Execute();
  // The loader's output is taken over here and freed at the end of the test.
  std::unique_ptr<TElement> loaded(loader.GetOutput());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetName(), "SOURCE");
  auto* line2 = static_cast<TPolyLineElement*>(static_cast<TEntity&>(*loaded).GetElement(0));
  // The line from (0,0) to (3,4) is a 3-4-5 triangle's hypotenuse, so its length is 5.
  EXPECT_EQ(line2->GetLength(), 5);
  // After loading, the cursor is back at the default.
  EXPECT_EQ(ui.GetCursor(), platform::Cursor::kDefault);

  loader.SetFileName((dir / "none.ksr").string());
  EXPECT_THROW(loader.Execute(), KasorError);
  saver.SetFileName((dir / "no such directory" / "x.ksr").string());
  EXPECT_THROW(saver.Execute(), KasorError);
}

}  // namespace
}  // namespace lhx
