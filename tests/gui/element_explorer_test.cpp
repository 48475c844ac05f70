#include "gui/element_explorer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTreeWidget>

#include "framework/entity.h"
#include "framework/value_elements.h"
#include "gui/qt_text.h"
#include "gui_test_app.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"

namespace lhx::gui {

// An element whose value can only be read with a message, as a value read from a missing
// configuration file is.
class TUnreadable : public TElement {
  LHX_ELEMENT_CLASS(TUnreadable, TElement)

 public:
  std::string GetSource() const {
    platform::Ui().ShowMessage(platform::W("Chybí soubor"));
    return "";
  }
};

const ClassInfo& TUnreadable::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TUnreadable>("TUnreadable").String("Source", &TUnreadable::GetSource).Build();
  return info;
}

namespace {

// The value of the property `name` as the explorer's table shows it.
QString ShownValue(ElementExplorer& explorer, const char* name) {
  QTableWidget* table = explorer.Properties();
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->item(row, 0)->text() == name) return table->item(row, 2)->text();
  }
  return "(none)";
}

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
  EXPECT_EQ(ShownValue(explorer, "Value"), "42");
  data->FreeAll();  // an element freed while the window is open shows nothing
  explorer.ShowElement(data_item->child(0));
  EXPECT_EQ(explorer.Properties()->rowCount(), 0);
}

// Browsing shows no dialog: a value that can only be read with a message shows the message.
TEST(ElementExplorerTest, AnUnreadableValueShowsItsMessageInsteadOfADialog) {
  TestApp();
  platform::ScriptedUi ui;
  platform::ScopedUi scoped(ui);
  TUnreadable element;
  element.SetName("noisy");
  ElementExplorer explorer(element);
  EXPECT_EQ(ShownValue(explorer, "Source"), Tr("<Chybí soubor>"));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace lhx::gui
