#include "gui/element_explorer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <exception>

#include "framework/class_info.h"
#include "framework/entity.h"
#include "framework/properties.h"
#include "gui/qt_text.h"
#include "platform/scripted_ui.h"

namespace lhx::gui {
namespace {

// Tree items hold their element as a weak reference (address and serial number), so an
// element freed while the window is open shows nothing instead of freed memory.
constexpr int kElementRole = Qt::UserRole + 1;
constexpr int kSerialRole = Qt::UserRole + 2;

TElement* ElementOf(QTreeWidgetItem* item) {
  if (item == nullptr) return nullptr;
  auto* element = static_cast<TElement*>(item->data(0, kElementRole).value<void*>());
  auto serial = item->data(0, kSerialRole).value<qulonglong>();
  return IsLiveElement(element, serial) ? element : nullptr;
}

// An object reference reads as the referenced element's name and class, not as a number.
std::string ReadValue(TElement& element, const PropertyDef& p) {
  if (p.kind != PropKind::tkClass || !p.get_object) return PropertyValueText(element, p);
  TElement* object = p.get_object(element);
  return object ? object->GetName() + " (" + object->ClassName() + ")" : std::string();
}

// Browsing never opens a dialog: a getter that would show a message, ask or choose meets a
// silent interface, and a value that cannot be read shows what went wrong in its place.
std::string ValueText(TElement& element, const PropertyDef& p) {
  platform::ScriptedUi silent;
  platform::ScopedUi scoped(silent);
  std::string value;
  try {
    value = ReadValue(element, p);
  } catch (const std::exception& error) {
    return "<" + std::string(error.what()) + ">";
  }
  if (!silent.messages.empty()) return "<" + silent.messages.front() + ">";
  return value;
}

}  // namespace

ElementExplorer::ElementExplorer(TElement& root, QWidget* parent) : QDialog(parent) {
  setObjectName("ElementExplorer");
  setWindowTitle(Tr("Svět"));
  resize(800, 500);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderLabels({Tr("Element"), Tr("Třída")});
  properties_ = new QTableWidget(0, 3, this);
  properties_->setHorizontalHeaderLabels({Tr("Vlastnost"), Tr("Druh"), Tr("Hodnota")});
  properties_->horizontalHeader()->setStretchLastSection(true);
  properties_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tree_);
  splitter->addWidget(properties_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);

  QTreeWidgetItem* top = AddItem(root, nullptr);
  ExpandChildren(top);
  for (int i = 0; i < top->childCount(); ++i) ExpandChildren(top->child(i));
  tree_->expandItem(top);
  tree_->setCurrentItem(top);
  ShowElement(top);

  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) ExpandChildren(item->child(i));
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowElement(item); });
}

QTreeWidgetItem* ElementExplorer::AddItem(TElement& element, QTreeWidgetItem* parent) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  item->setText(0, ToQt(element.GetName()));
  item->setText(1, ToQt(element.ClassName()));
  item->setData(0, kElementRole, QVariant::fromValue(static_cast<void*>(&element)));
  item->setData(0, kSerialRole, QVariant::fromValue(static_cast<qulonglong>(element.Serial())));
  return item;
}

// Children are added one level ahead of what is shown, so large graphs open at once.
void ElementExplorer::ExpandChildren(QTreeWidgetItem* item) {
  if (item->childCount() > 0) return;
  auto* entity = dynamic_cast<TEntity*>(ElementOf(item));
  if (entity == nullptr) return;
  for (TElement* child : entity->Elements()) {
    if (child != nullptr) AddItem(*child, item);
  }
}

void ElementExplorer::ShowElement(QTreeWidgetItem* item) {
  properties_->setRowCount(0);
  TElement* element = ElementOf(item);
  if (element == nullptr) return;
  const auto& props = element->GetClass().Properties();
  properties_->setRowCount(static_cast<int>(props.size()));
  for (int row = 0; row < static_cast<int>(props.size()); ++row) {
    const PropertyDef& p = *props[row];
    properties_->setItem(row, 0, new QTableWidgetItem(ToQt(p.name)));
    properties_->setItem(row, 1,
                         new QTableWidgetItem(ToQt(PropKindNames()[static_cast<int>(p.kind)])));
    properties_->setItem(row, 2, new QTableWidgetItem(ToQt(ValueText(*element, p))));
  }
}

}  // namespace lhx::gui
