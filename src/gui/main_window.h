// The converter's main window "Prevod do XML" (TMainForm): the export and import buttons,
// the ISLHC type and cadastral date choices, the switches, the progress line and the host
// of the map panel. The window decides nothing itself: every button and box calls the
// handler the program wires to it.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lhx::gui {

class MapView;

struct MainWindowHandlers {
  std::function<void()> svet;                 // ButSvetClick
  std::function<void()> export_with_map;      // btXMLExportClick
  std::function<void()> export_numerika;      // ButExpNumerClick
  std::function<void()> import_numerika;      // Button1Click
  std::function<void()> export_with_other;    // ButXMLExpiOstClick
  std::function<void()> reformat_file;        // ButUprXmlDEZClick
  std::function<void()> reformat_with_trace;  // Button2Click
  std::function<void(bool)> odkor_changed;    // Ch_OdkorClick
  std::function<void(bool)> lho_left;         // Ch_LHOExit
  std::function<void()> first_show;           // FormShow, once
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  void SetHandlers(MainWindowHandlers handlers) { handlers_ = std::move(handlers); }

  // What the operator chose, in the program's text encoding.
  std::string TypIshul() const;
  std::string KuDatum() const;
  bool OdkorChecked() const;
  bool MzdPod80LetChecked() const;
  bool LhoChecked() const;
  // Shows the plan's LHO in Ch_LHO; the shell has already treated a change as a click.
  void SetLhoChecked(bool checked);

  QLineEdit* ProgressLine() const { return edit1_; }
  QFrame* MapPanelHost() const { return panel_pro_hel_; }
  // The map panel "tarvPan" inside PanelProHel.
  MapView* MapPanel() const { return map_panel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, std::function<void()>& handler);
  // Runs a command unless one is running already.
  void Run(const std::function<void()>& handler);

  MainWindowHandlers handlers_;
  bool shown_ = false;
  bool running_ = false;
  QLineEdit* edit1_;
  QComboBox* comb_typ_is_;
  QComboBox* comb_ku_datum_;
  QCheckBox* ch_odkor_;
  QCheckBox* ch_mzd_pod80let_;
  QCheckBox* ch_lho_;
  QFrame* panel_pro_hel_;
  MapView* map_panel_;
};

}  // namespace lhx::gui
