/*
 * Builds the converter's main window and routes every button, switch and the first show through
 * `handlers_`. Each button's click lambda holds a reference to one member of `handlers_`, so the
 * functions passed to `SetHandlers` later are the ones a click runs, and a member left empty makes
 * its button do nothing. `Run` lets only one command run at a time; `showEvent` queues
 * `first_show` once, after the window is on screen. The event filter adds a focus-out path to the
 * Ch_LHO click path, and both call `lho_left` with the box's current state.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/map_view.h"
#include "gui/qt_text.h"

namespace lhx::gui {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(Tr(caption), parent);
  label->setObjectName(name);
  return label;
}

// The box is editable, so `currentText` can be typed text that is not one of the items; the
// starting text is set after the items are added so it is what shows.
QComboBox* AddCombo(QWidget* parent, const char* name, const QStringList& items, const char* text) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->addItems(items);
  combo->setEditText(Tr(text));
  return combo;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
  auto* box = new QCheckBox(Tr(caption), parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("TMainForm");
  setWindowTitle("Prevod do XML");
  auto* central = new QWidget(this);
  setCentralWidget(central);

  // The handler is passed by reference into `handlers_`, not copied, so `SetHandlers` can fill it
  // after the buttons exist.
  QPushButton* svet = AddButton("ButSvet", "Svět", handlers_.svet);
  QPushButton* export_map =
      AddButton("btXMLExport", "XML Export včetně mapy", handlers_.export_with_map);
  QPushButton* export_num =
      AddButton("ButExpNumer", "XML Export numerika", handlers_.export_numerika);
  QPushButton* import_num = AddButton("Button1", "XML import numerika", handlers_.import_numerika);
  QPushButton* export_other = AddButton("ButXMLExpiOst", "XML Export včetně mapy a ost. pozemků",
                                        handlers_.export_with_other);
  QPushButton* upr = AddButton("ButUprXmlDEZ", "UprXmlDEZ", handlers_.reformat_file);
  QPushButton* button2 = AddButton("Button2", "Button2", handlers_.reformat_with_trace);
  // Hidden, but still wired to `reformat_with_trace`.
  button2->setVisible(false);

  edit1_ = new QLineEdit("Edit1", central);
  edit1_->setObjectName("Edit1");

  comb_typ_is_ = AddCombo(central, "CombTypIS", {"2001", "2002", "2003", "2004", "2005"}, "2005");
  comb_ku_datum_ =
      AddCombo(central, "CombKU_DATUM", {" 1.1.2001", "30.6.2004", "Dle Ruxu"}, "30.6.2004");
  // Shown as the window always showed it; nothing is computed from it.
  QCheckBox* ch_32e_ded_et =
      AddCheck(central, "Ch_32eDedEt", "Kateg. 32e zahrnout do induktivního etátu", false);
  ch_odkor_ = AddCheck(central, "Ch_Odkor", "V XML odkorněno", true);
  ch_mzd_pod80let_ = AddCheck(central, "Ch_mzdPod80let",
                              "Exportovat mzd pod 80 let, je-li těžební procento", true);
  ch_lho_ = AddCheck(central, "Ch_LHO", "Lesní hospodářské osnovy", true);

  connect(ch_odkor_, &QCheckBox::clicked, this, [this](bool checked) {
    // Tested at click time because the handlers can still be empty until `SetHandlers` runs.
    if (handlers_.odkor_changed) handlers_.odkor_changed(checked);
  });
  // Ch_LHOExit runs on a click and when the focus leaves the box.
  connect(ch_lho_, &QCheckBox::clicked, this, [this](bool checked) {
    if (handlers_.lho_left) handlers_.lho_left(checked);
  });
  // Lets `eventFilter` see Ch_LHO's focus-out events.
  ch_lho_->installEventFilter(this);

  panel_pro_hel_ = new QFrame(central);
  panel_pro_hel_->setObjectName("PanelProHel");
  panel_pro_hel_->setFrameShape(QFrame::Panel);
  panel_pro_hel_->setFrameShadow(QFrame::Raised);
  panel_pro_hel_->setMinimumSize(685, 300);
  map_panel_ = new MapView(panel_pro_hel_);
  auto* panel_layout = new QVBoxLayout(panel_pro_hel_);
  panel_layout->setContentsMargins(1, 1, 1, 1);
  panel_layout->addWidget(map_panel_);

  auto* grid = new QGridLayout;
  grid->addWidget(svet, 0, 0);
  grid->addWidget(export_num, 0, 1);
  grid->addWidget(export_map, 0, 2);
  grid->addWidget(export_other, 0, 3);
  grid->addWidget(import_num, 1, 0);
  grid->addWidget(upr, 1, 1);
  grid->addWidget(button2, 1, 2);
  grid->addWidget(AddLabel(central, "Label1", "Typ ISHUL"), 2, 0);
  grid->addWidget(comb_typ_is_, 2, 1);
  grid->addWidget(AddLabel(central, "Label3", "Datum vydání číselníku KÚ"), 2, 2);
  grid->addWidget(comb_ku_datum_, 2, 3);
  grid->addWidget(AddLabel(central, "Label2", "Snižování etatu o induktivní těžbu se provádí vždy"),
                  3, 0, 1, 2);
  grid->addWidget(ch_32e_ded_et, 3, 2, 1, 2);
  grid->addWidget(ch_odkor_, 4, 0, 1, 2);
  grid->addWidget(ch_mzd_pod80let_, 4, 2, 1, 2);
  grid->addWidget(ch_lho_, 5, 0, 1, 2);
  grid->addWidget(edit1_, 6, 0, 1, 4);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(grid);
  layout->addWidget(panel_pro_hel_, 1);
  resize(762, 199 + 491);
}

QPushButton* MainWindow::AddButton(const char* name, const char* caption,
                                   std::function<void()>& handler) {
  auto* button = new QPushButton(Tr(caption), this);
  button->setObjectName(name);
  // `handler` refers to a member of `handlers_`, which lives as long as the window and its
  // buttons.
  connect(button, &QPushButton::clicked, this, [this, &handler] { Run(handler); });
  return button;
}

void MainWindow::Run(const std::function<void()>& handler) {
  // An empty handler returns before `running_` is set, so it never blocks a later command.
  if (!handler) return;
  // A command keeps the window painted while it works; a click that reaches a button then
  // must not start a second command inside the first.
  if (running_) {
    QApplication::beep();
    return;
  }
  running_ = true;
  // The guard clears `running_` even when the handler throws, so a failed command does not lock
  // out every later click.
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  handler();
}

std::string MainWindow::TypIshul() const {
  return FromQt(comb_typ_is_->currentText());
}
std::string MainWindow::KuDatum() const {
  return FromQt(comb_ku_datum_->currentText());
}
bool MainWindow::OdkorChecked() const {
  return ch_odkor_->isChecked();
}
bool MainWindow::MzdPod80LetChecked() const {
  return ch_mzd_pod80let_->isChecked();
}
bool MainWindow::LhoChecked() const {
  return ch_lho_->isChecked();
}

void MainWindow::SetLhoChecked(bool checked) {
  ch_lho_->setChecked(checked);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later show events, such as a restore after minimising, must not open the plan again.
  if (shown_) return;
  shown_ = true;
  // The plan is opened once the window is on the screen, so its dialogs have a parent.
  QTimer::singleShot(0, this, [this] { Run(handlers_.first_show); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only focus-out on Ch_LHO counts, and only when a handler is set; clicking the box and then
  // leaving it calls `lho_left` twice with the same state.
  if (watched == ch_lho_ && event->type() == QEvent::FocusOut && handlers_.lho_left) {
    handlers_.lho_left(ch_lho_->isChecked());
  }
  // Returns the base class's answer, so Ch_LHO still gets the focus-out event.
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lhx::gui
