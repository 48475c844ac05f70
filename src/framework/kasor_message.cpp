#include "framework/kasor_message.h"

#include <chrono>
#include <ctime>

#include "framework/world.h"
#include "platform/event_queue.h"

namespace lhx {
namespace {

// Now as days since 30 December 1899, local time, the usual desktop date-time number.
double NowAsDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::time_t as_utc = timegm(&local);
  constexpr double kSecondsPerDay = 86400.0;
  constexpr double kDaysFrom1899To1970 = 25569.0;
  return static_cast<double>(as_utc) / kSecondsPerDay + kDaysFrom1899To1970;
}

}  // namespace

// ---- TKasorMessage ----

const ClassInfo& TKasorMessage::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TKasorMessage>("TKasorMessage")
          .Integer("Message", &TKasorMessage::GetMessage, &TKasorMessage::SetMessage)
          .Object<TElement>("Sender", &TKasorMessage::GetSender,
                  &TKasorMessage::SetSender)
          .Object<TElement>("Receiver", &TKasorMessage::GetReceiver,
                  &TKasorMessage::SetReceiver)
          .Object<TElement>("Data", &TKasorMessage::GetData, &TKasorMessage::SetData)
          .Boolean("KillData", &TKasorMessage::GetKillData, &TKasorMessage::SetKillData)
          .Float("Time", &TKasorMessage::GetTime, &TKasorMessage::SetTime)
          .Integer("PostIt", nullptr, &TKasorMessage::SetPostIt)
          .Integer("SendIt", nullptr, &TKasorMessage::SetSendIt)
          .Build();
  return info;
}

TKasorMessage::TKasorMessage() : time_(NowAsDateTime()) {}

TKasorMessage::~TKasorMessage() {
  if (!kill_data_) return;
  TElement* data = data_.Get();
  if (data == nullptr) return;
  try {
    delete data;
  } catch (...) {
    // Freeing the data is best effort: the message goes away in any case.
  }
}

void TKasorMessage::CopyTo(TKasorMessage& target) {
  target.message_ = message_;
  target.sender_ = sender_;
  target.receiver_ = receiver_;
  target.data_ = data_;
  target.time_ = time_;
  // Only one of the two may free the data: the copy, which is the one delivered.
  target.kill_data_ = kill_data_;
  kill_data_ = false;
}

std::unique_ptr<TKasorMessage> TKasorMessage::Copy() {
  auto copy = std::make_unique<TKasorMessage>();
  CopyTo(*copy);
  return copy;
}

void TKasorMessage::SetPostIt(int code) {
  if (code != 0) message_ = code;
  PostKasorMessage(Copy());
}

void TKasorMessage::SetSendIt(int code) {
  if (code != 0) message_ = code;
  SendKasorMessage(Copy());
}

// ---- TKasorTextMessage ----

const ClassInfo& TKasorTextMessage::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TKasorTextMessage>("TKasorTextMessage")
          .String("Text", &TKasorTextMessage::GetText, &TKasorTextMessage::SetText)
          .Build();
  return info;
}

std::unique_ptr<TKasorMessage> TKasorTextMessage::Copy() {
  auto copy = std::make_unique<TKasorTextMessage>();
  CopyTo(*copy);
  copy->text_ = text_;
  return copy;
}

// ---- TProgressMessage ----

const ClassInfo& TProgressMessage::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TProgressMessage>("TProgressMessage")
          .String("ProcessName", &TProgressMessage::GetProcessName,
                  &TProgressMessage::SetProcessName)
          .Integer("MinProgress", &TProgressMessage::GetMinProgress,
                   &TProgressMessage::SetMinProgress)
          .Integer("MaxProgress", &TProgressMessage::GetMaxProgress,
                   &TProgressMessage::SetMaxProgress)
          .Integer("Progress", &TProgressMessage::GetProgress, &TProgressMessage::SetProgress)
          .Build();
  return info;
}

std::unique_ptr<TKasorMessage> TProgressMessage::Copy() {
  auto copy = std::make_unique<TProgressMessage>();
  CopyTo(*copy);
  copy->process_name_ = process_name_;
  copy->min_ = min_;
  copy->max_ = max_;
  copy->progress_ = progress_;
  return copy;
}

// ---- Posting and delivery ----

void DeliverKasorMessage(TKasorMessage& message) {
  bool handled = false;
  if (TWorld* world = World()) {
    world->DeliverMessage(message, handled);
    return;
  }
  // Without a world only messages with a living receiver can be delivered.
  if (TElement* receiver = message.GetReceiver()) receiver->HandleMessage(message, handled);
}

namespace {

// Delivers and frees the message; an error of its handler is reported at world level and
// the message is freed nevertheless.
void DeliverAndFree(std::unique_ptr<TKasorMessage> message) {
  try {
    DeliverKasorMessage(*message);
  } catch (const std::exception& e) {
    ReportWorldLevelError(e.what());
  } catch (...) {
    ReportWorldLevelError("unknown error");
  }
}

}  // namespace

void PostKasorMessage(std::unique_ptr<TKasorMessage> message) {
  if (!message) return;
  // std::function needs a copyable callable, so the queue holds the message through a
  // shared holder; a message never delivered is freed with the queue.
  auto holder = std::make_shared<std::unique_ptr<TKasorMessage>>(std::move(message));
  platform::PostEvent([holder]() { DeliverAndFree(std::move(*holder)); });
}

void SendKasorMessage(std::unique_ptr<TKasorMessage> message) {
  if (message) DeliverAndFree(std::move(message));
}

void PostText(TElement& sender, int code, const std::string& text, TElement* receiver) {
  auto message = std::make_unique<TKasorTextMessage>();
  message->SetMessage(code);
  message->SetSender(&sender);
  message->SetReceiver(receiver);
  message->SetText(text);
  PostKasorMessage(std::move(message));
}

}  // namespace lhx
