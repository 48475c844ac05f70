// A modal browser over an element graph: a tree of the elements and their children on the
// left, the published properties of the selected element (name, kind, value) on the right.
// "Svět" opens it over the world.
#pragma once

#include <QDialog>

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace lhx {
class TElement;
}

namespace lhx::gui {

class ElementExplorer : public QDialog {
  Q_OBJECT

 public:
  ElementExplorer(TElement& root, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  QTableWidget* Properties() const { return properties_; }
  // Shows the properties of the element behind a tree item.
  void ShowElement(QTreeWidgetItem* item);

 private:
  QTreeWidgetItem* AddItem(TElement& element, QTreeWidgetItem* parent);
  void ExpandChildren(QTreeWidgetItem* item);

  QTreeWidget* tree_;
  QTableWidget* properties_;
};

}  // namespace lhx::gui
