/*
 * Tests for how the world delivers messages and creates its children lazily. Messages posted
 * during RunCommand wait in the platform event queue. They are delivered after the command
 * returns, or earlier when the command processes events. A message without a receiver goes to the
 * main tool, and errors that escape a command or a handler are shown through the scripted
 * interface. Further tests cover freeing data with kill data, envelopes and owner chains, the
 * object model, the system register, replacing the main tool, and the coordinate system.
 */
#include "framework/world.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "framework/coordinate_system.h"
#include "framework/object_model.h"
#include "framework/properties.h"
#include "framework/system_register.h"
#include "platform/event_queue.h"
#include "tool_test_support.h"

namespace lhx {
namespace {

using testing::SeenMessage;
using testing::TRecorder;

// A world installed for the test, with a recording main tool.
class WorldTest : public testing::ToolTest {
 protected:
  // The main tool is named main so tests can see that name as the receiver of messages posted
  // without one.
  WorldTest() {
    main_tool_ = new TRecorder();
    main_tool_->SetName("main");
    world_.SetMainTool(main_tool_);
    SetWorld(&world_);
  }

  TWCSWorld world_;
  TRecorder* main_tool_;
};

TEST_F(WorldTest, PostedMessagesWaitForTheCommandAndArriveInOrder) {
  TRecorder receiver;
  receiver.SetName("receiver");
  TOwnerElement sender("sender");
  // RunCommand returns whether the command finished without an uncaught error.
  bool ran = RunCommand([&] {
    sender.Post(5, &receiver, nullptr);
    sender.Post(6, nullptr, nullptr);
    PostText(sender, 8, "protocol");
    sender.Post(7, &receiver, nullptr);
    // Nothing is delivered while the command runs...
    EXPECT_TRUE(receiver.seen.empty());
    EXPECT_TRUE(main_tool_->seen.empty());
  });
  EXPECT_TRUE(ran);
  // ...and everything when it has returned, in posting order, without a receiver to the
  // main tool, which then reads as the receiver.
  EXPECT_EQ(receiver.Codes(), (std::vector<int>{5, 7}));
  ASSERT_EQ(main_tool_->Codes(), (std::vector<int>{6, 8}));
  EXPECT_EQ(main_tool_->seen[0].receiver, "main");
  EXPECT_EQ(main_tool_->seen[1].text, "protocol");
  // Delivery emptied the platform queue, so nothing is left over for the next test.
  EXPECT_FALSE(platform::HasPostedEvents());
}

TEST_F(WorldTest, PendingMessagesRunWhenTheCommandProcessesEvents) {
  TOwnerElement sender("sender");
  RunCommand([&] {
    sender.Post(5, nullptr, nullptr);
    // Processing events inside the command delivers what is pending without waiting for the
    // command to end.
    ui_.ProcessEvents();
    EXPECT_EQ(main_tool_->Codes(), (std::vector<int>{5}));
  });
}

TEST_F(WorldTest, MessagePostedDuringDeliveryQueuesBehindPendingOnes) {
  TRecorder first;
  TOwnerElement sender("sender");
  // While message 1 is handled, message 2 is still pending, so the newly posted 3 queues behind
  // it.
  first.on_message = [&](TKasorMessage&) {
    sender.Post(3, nullptr, nullptr);
    EXPECT_TRUE(main_tool_->seen.empty());  // one message at a time
  };
  RunCommand([&] {
    sender.Post(1, &first, nullptr);
    sender.Post(2, nullptr, nullptr);
  });
  EXPECT_EQ(main_tool_->Codes(), (std::vector<int>{2, 3}));
}

TEST_F(WorldTest, MessageToAFreedReceiverIsDroppedAndItsDataStillFreed) {
  TOwnerElement sender("sender");
  auto* receiver = new TRecorder();
  auto* data = new TOwnerElement("data");
  WeakRef<TElement> data_ref(data);
  RunCommand([&] {
    auto message = std::make_unique<TKasorMessage>();
    message->SetMessage(9);
    message->SetSender(&sender);
    message->SetReceiver(receiver);
    message->SetData(data);
    message->SetKillData(true);
    // The receiver is freed before delivery. The message is then dropped, but its kill-data flag
    // still frees the data.
    PostKasorMessage(std::move(message));
    delete receiver;
  });
  // Not redirected to the main tool either.
  EXPECT_TRUE(main_tool_->seen.empty());
  EXPECT_FALSE(data_ref);
}

// With kill data, the data is freed after the handler has seen it; without it, the data lives on
// and the test frees it itself.
TEST_F(WorldTest, KillDataFreesTheDataAfterDeliveryOnly) {
  TOwnerElement sender("sender");
  for (bool kill : {true, false}) {
    SCOPED_TRACE(kill);
    auto* data = new TOwnerElement("data");
    WeakRef<TElement> data_ref(data);
    RunCommand([&] {
      auto message = std::make_unique<TKasorMessage>();
      message->SetMessage(30);
      message->SetSender(&sender);
      message->SetData(data);
      message->SetKillData(kill);
      PostKasorMessage(std::move(message));
    });
    ASSERT_FALSE(main_tool_->seen.empty());
    EXPECT_EQ(main_tool_->seen.back().data, data);  // alive while handled
    EXPECT_EQ(static_cast<bool>(data_ref), !kill);
    if (!kill) delete data;
  }
}

TEST_F(WorldTest, PostItPostsACopyAndLeavesTheMessageWithItsHolder) {
  TOwnerEntity holder("holder");
  auto* message = new TKasorTextMessage();
  holder.SetNextElement(message);
  message->SetText("hello");
  // Setting PostIt to 8 posts a copy of the message with that code; the original stays with
  // holder.
  RunCommand([&] { message->SetPropertyText("PostIt", "8"); });
  ASSERT_EQ(main_tool_->seen.size(), 1u);
  EXPECT_EQ(main_tool_->seen[0].code, 8);
  EXPECT_EQ(main_tool_->seen[0].text, "hello");
  EXPECT_EQ(holder.GetElement(0), message);  // still there, not freed by the delivery
}

TEST_F(WorldTest, UncaughtErrorsAreReportedAtWorldLevelAndTheProgramGoesOn) {
  // An error thrown by the command makes RunCommand return false and is reported with the World
  // Level Error prefix.
  EXPECT_FALSE(RunCommand([] { throw KasorError("broken"); }));
  // An error of a message handler ends that handling only; the next message still arrives.
  TRecorder failing;
  failing.fail = true;
  TOwnerElement sender("sender");
  EXPECT_TRUE(RunCommand([&] {
    sender.Post(4, &failing, nullptr);
    sender.Post(5, nullptr, nullptr);
  }));
  // The handler's error is reported the same way, and the following message 5 still reaches the
  // main tool.
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"World Level Error :broken",
                                                    "World Level Error :handler failed"}));
  EXPECT_EQ(main_tool_->Codes(), (std::vector<int>{5}));
}

TEST_F(WorldTest, WithoutAWorldErrorsAreStillReportedAndReceiversServed) {
  // With no world, a message with a receiver is still delivered, one without a receiver is
  // dropped, and errors are still reported.
  SetWorld(nullptr);
  TRecorder receiver;
  TOwnerElement sender("sender");
  RunCommand([&] {
    sender.Post(5, &receiver, nullptr);
    sender.Post(6, nullptr, nullptr);  // nobody to take it
    throw std::runtime_error("no world");
  });
  EXPECT_EQ(receiver.Codes(), (std::vector<int>{5}));
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"World Level Error :no world"}));
}

TEST_F(WorldTest, EnvelopePassesMessagesToItsOwner) {
  TRecorder owner;
  owner.SetName("owner");
  // The envelope, held by owner, passes each message on to owner, which handles it and reads as
  // the receiver.
  auto* envelope = new TEnvelopeEntity();
  owner.SetNextElement(envelope);
  TOwnerElement sender("sender");
  RunCommand([&] { sender.Post(5, envelope, nullptr); });
  ASSERT_EQ(owner.seen.size(), 1u);
  EXPECT_EQ(owner.seen[0].receiver, "owner");
}

// Owners are tried in the order they took the child. The failing owner throws and its code is
// shown. The taking owner handles the message, which ends the search, so never sees nothing.
TEST_F(WorldTest, PassToOwnersGoesOnPastAFailingOwnerUntilOneHandles) {
  TRecorder failing, taking, never;
  failing.fail = true;
  taking.take = true;
  TOwnerElement child("child");
  for (TRecorder* owner : {&failing, &taking, &never}) owner->SetNextElement(&child);
  TKasorMessage message;
  message.SetMessage(0);
  bool handled = false;
  child.PassToOwners(message, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"0"}));  // the code, for the failed one
  EXPECT_EQ(taking.Codes(), (std::vector<int>{0}));
  EXPECT_TRUE(never.seen.empty());
  // Detaches the stack-allocated child from each owner again before they go out of scope.
  for (TRecorder* owner : {&failing, &taking, &never}) owner->SetElementToRemove(&child);
}

TEST_F(WorldTest, ChildrenAreCreatedOnFirstUseAndReplacedByFreeing) {
  // The object model is created on first use and the same one is returned afterwards; name lookup
  // in it ignores case.
  TObjectModel* model = world_.GetObjectModel();
  EXPECT_EQ(model->GetName(), "Object model");
  EXPECT_EQ(world_.GetObjectModel(), model);
  auto* data = new TOwnerEntity("DATA");
  model->SetNextElement(data);
  EXPECT_EQ(model->FindElementByName("data"), data);
  EXPECT_EQ(world_.GetSystemRegister()->GetName(), "System register");
  EXPECT_EQ(world_.GetObjectClasses(), KasorClasses());

  // Setting a new main tool frees the old one, and the MainTool property reads the new one.
  WeakRef<TElement> old_tool(main_tool_);
  auto* next_tool = new TRecorder();
  world_.SetMainTool(next_tool);
  EXPECT_FALSE(old_tool);
  EXPECT_EQ(world_.GetMainTool(), next_tool);
  EXPECT_EQ(GetObjectProperty(world_, "MainTool"), next_tool);
}

TEST_F(WorldTest, OnlyTheJtskCoordinateSystemIsCreatedOnDemand) {
  // Index 1 gives a TJTSK, which is created once and kept; index 2 gives nullptr.
  TWCS* jtsk = world_.GetWCS(1);
  ASSERT_NE(jtsk, nullptr);
  EXPECT_EQ(jtsk->ClassName(), "TJTSK");
  EXPECT_EQ(world_.GetWCS(1), jtsk);
  EXPECT_EQ(world_.GetWCS(2), nullptr);
  EXPECT_EQ(jtsk->AxisName(2), "Vyska");
  std::array<double, 3> point{-744000.5, -1045000.25, 300};
  // Transform flips the sign of all three coordinates.
  jtsk->Transform(point);
  EXPECT_EQ(point, (std::array<double, 3>{744000.5, 1045000.25, -300}));
}

TEST_F(WorldTest, SystemRegisterObtainsItsNamedChildren) {
  TSystemRegister* reg = world_.GetSystemRegister();
  // Cursors and class models are created on first request under fixed names; once both exist, the
  // register holds two children.
  TStringListElement* cursors = reg->GetCursors();
  EXPECT_EQ(cursors->GetName(), "CURSORS");
  EXPECT_EQ(reg->GetCursors(), cursors);
  EXPECT_EQ(GetObjectProperty(*reg, "ClassModels")->GetName(), "CLASS MODELS");
  EXPECT_EQ(reg->GetCount(), 2);
}

}  // namespace
}  // namespace lhx
