#include "gui/window_main_tool.h"

#include "framework/kasor_message.h"
#include "framework/world.h"
#include "gui/element_explorer.h"

namespace lhx::gui {

const ClassInfo& TWindowMainTool::StaticClass() {
  static const ClassInfo info = ClassBuilder<TWindowMainTool>("TWindowMainTool").Build();
  return info;
}

void TWindowMainTool::HandleMessage(TKasorMessage& message, bool& handled) {
  if (message.GetMessage() != kOpenWorldExplorer) {
    TTechnology::HandleMessage(message, handled);
    return;
  }
  TElement* root = message.GetData() ? message.GetData() : World();
  if (root == nullptr) return;
  ElementExplorer explorer(*root, window_);
  explorer.exec();
  handled = true;
}

}  // namespace lhx::gui
