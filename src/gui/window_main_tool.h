// The world's main tool in the desktop window: the main tool whose window messages open real
// windows. Messages 36 and 37 (world and owner explorer), 30, 31 (data shown) and 56 (property
// editor) open the element explorer over the message's data (the world when there is none);
// 88 opens the options dialog "Možnosti".
#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/main_tool.h"

namespace lhx::gui {

inline constexpr int kOpenWorldExplorer = 36;

class TWindowMainTool : public shell::TMainTool {
  LHX_ELEMENT_CLASS(TWindowMainTool, shell::TMainTool)

 public:
  TWindowMainTool() = default;
  explicit TWindowMainTool(QWidget* window) : window_(window) {}

 protected:
  void OpenWindow(int code, TElement* data) override;

 private:
  void OpenOptionsDialog();

  QPointer<QWidget> window_;
};

}  // namespace lhx::gui
