// The world's main tool in the desktop window: it receives every framework message that has
// no receiver. Message 36 opens the element explorer over the message's data (the world).
#pragma once

#include <QPointer>
#include <QWidget>

#include "framework/technology.h"

namespace lhx::gui {

inline constexpr int kOpenWorldExplorer = 36;

class TWindowMainTool : public TTechnology {
  LHX_ELEMENT_CLASS(TWindowMainTool, TTechnology)

 public:
  TWindowMainTool() = default;
  explicit TWindowMainTool(QWidget* window) : window_(window) {}

  void HandleMessage(TKasorMessage& message, bool& handled) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace lhx::gui
