// Helpers for the tests of tools, recursors and the world: class registration, a tool that
// records the messages it handles, and a fixture with a scripted user interface and an
// empty event queue.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/class_registry.h"
#include "framework/kasor_error.h"
#include "framework/kasor_message.h"
#include "framework/technology.h"
#include "framework/world.h"
#include "platform/event_queue.h"
#include "platform/scripted_ui.h"

namespace lhx::testing {

inline void EnsureToolClassesRegistered() {
  if (FindClass("TElement") == nullptr) RegisterFrameworkClasses();
  if (FindClass("TTool") == nullptr) RegisterToolAndWorldClasses();
}

// What a TRecorder saw of one message.
struct SeenMessage {
  int code;
  std::string receiver;  // name of the receiver during handling
  std::string text;      // of a text message
  TElement* data;
};

// A technology that records every message it handles, then handles it as a technology.
class TRecorder : public TTechnology {
  LHX_ELEMENT_CLASS(TRecorder, TTechnology)

 public:
  std::vector<SeenMessage> seen;
  bool fail = false;  // raise an error on every message
  bool take = false;  // mark every message handled
  std::function<void(TKasorMessage&)> on_message;

  void HandleMessage(TKasorMessage& message, bool& handled) override {
    const auto* text = dynamic_cast<TKasorTextMessage*>(&message);
    TElement* receiver = message.GetReceiver();
    seen.push_back({message.GetMessage(), receiver ? receiver->GetName() : "",
                    text ? text->GetText() : "", message.GetData()});
    if (on_message) on_message(message);
    if (fail) throw KasorError("handler failed");
    if (take) handled = true;
    TTechnology::HandleMessage(message, handled);
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& m : seen) codes.push_back(m.code);
    return codes;
  }
};

inline const ClassInfo& TRecorder::StaticClass() {
  static const ClassInfo info = ClassBuilder<TRecorder>("TRecorder").Build();
  return info;
}

// A scripted interface for the test, and no posted event left over from another test.
class ToolTest : public ::testing::Test {
 protected:
  ToolTest() : scoped_ui_(ui_) {
    EnsureToolClassesRegistered();
    platform::DeliverPostedEvents();
  }
  ~ToolTest() override {
    platform::DeliverPostedEvents();
    SetWorld(nullptr);
  }

  platform::ScriptedUi ui_;

 private:
  platform::ScopedUi scoped_ui_;
};

}  // namespace lhx::testing
