#include "gui/element_explorer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTreeWidget>

#include "framework/entity.h"
#include "framework/value_elements.h"
#include "gui_test_app.h"

namespace lhx::gui {
namespace {

TEST(ElementExplorerTest, ShowsChildrenAndPublishedProperties) {
  TestApp();
  TOwnerEntity root("World");
  auto* data = new TOwnerEntity("DATA");
  root.SetNextElement(data);
  data->SetNextElement(new TIntegerElement(42));
  ElementExplorer explorer(root);
  QTreeWidgetItem* top = explorer.Tree()->topLevelItem(0);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->text(0), "World");
  ASSERT_EQ(top->childCount(), 1);
  QTreeWidgetItem* data_item = top->child(0);
  EXPECT_EQ(data_item->text(0), "DATA");
  ASSERT_EQ(data_item->childCount(), 1);  // the level below what is shown is ready
  explorer.ShowElement(data_item->child(0));
  QTableWidget* table = explorer.Properties();
  bool found = false;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->item(row, 0)->text() == "Value") {
      EXPECT_EQ(table->item(row, 2)->text(), "42");
      found = true;
    }
  }
  EXPECT_TRUE(found);
  data->FreeAll();  // an element freed while the window is open shows nothing
  explorer.ShowElement(data_item->child(0));
  EXPECT_EQ(table->rowCount(), 0);
}

}  // namespace
}  // namespace lhx::gui
