// Framework messages: small elements that carry a code, a sender, an optional receiver and
// optional data. They are posted to the program's one event queue and delivered later, in
// posting order, to the receiver's HandleMessage (or to the world's main tool when there is
// no receiver). A message whose receiver was freed before delivery is dropped.
#pragma once

#include <memory>
#include <string>

#include "framework/element.h"

namespace lhx {

// Message codes used by the framework and the converter.
namespace message_code {
inline constexpr int kNone = 0;
inline constexpr int kFinished = 1;  // the sender is finished and may be released
inline constexpr int kFinish = 2;    // the receiver is to finish now
inline constexpr int kToolClosed = 3;
inline constexpr int kProtocolText = 8;
inline constexpr int kStartProgress = 10;
inline constexpr int kSetProgress = 11;
inline constexpr int kEndProgress = 12;
inline constexpr int kProgressText = 13;
}  // namespace message_code

class TKasorMessage : public TElement {
  LHX_ELEMENT_CLASS(TKasorMessage, TElement)

 public:
  TKasorMessage();
  ~TKasorMessage() override;

  int GetMessage() const { return message_; }
  void SetMessage(int code) { message_ = code; }
  TElement* GetSender() const { return sender_.Get(); }
  void SetSender(TElement* sender) { sender_ = sender; }
  // The receiver; null when none was set or when it has been freed.
  TElement* GetReceiver() const { return receiver_.Get(); }
  void SetReceiver(TElement* receiver) { receiver_ = receiver; }
  // True when a receiver was set and has been freed since.
  bool ReceiverIsGone() const { return receiver_.Raw() != nullptr && !receiver_.Get(); }
  TElement* GetData() const { return data_.Get(); }
  void SetData(TElement* data) { data_ = data; }
  // When true, destroying the message frees its data.
  bool GetKillData() const { return kill_data_; }
  void SetKillData(bool kill) { kill_data_ = kill; }
  // The moment of creation, in days since 30 December 1899 (local time).
  double GetTime() const { return time_; }
  void SetTime(double time) { time_ = time; }

  // Post or deliver a copy of this message, first setting the code when `code` is not 0.
  // A copy, because the message itself may be held by an entity that would be left with a
  // freed element after delivery.
  void SetPostIt(int code);
  void SetSendIt(int code);

  // A new message of the same class with the same contents (data not owned by the copy
  // unless KillData is set, in which case the original gives that duty up).
  virtual std::unique_ptr<TKasorMessage> Copy();

 protected:
  void CopyTo(TKasorMessage& target);

 private:
  int message_ = 0;
  WeakRef<TElement> sender_;
  WeakRef<TElement> receiver_;
  WeakRef<TElement> data_;
  bool kill_data_ = false;
  double time_ = 0;
};

class TKasorTextMessage : public TKasorMessage {
  LHX_ELEMENT_CLASS(TKasorTextMessage, TKasorMessage)

 public:
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  std::unique_ptr<TKasorMessage> Copy() override;

 private:
  std::string text_;
};

// Progress of a long operation: codes 10 (start), 11 (set), 12 (end).
class TProgressMessage : public TKasorMessage {
  LHX_ELEMENT_CLASS(TProgressMessage, TKasorMessage)

 public:
  const std::string& GetProcessName() const { return process_name_; }
  void SetProcessName(const std::string& name) { process_name_ = name; }
  int GetMinProgress() const { return min_; }
  void SetMinProgress(int value) { min_ = value; }
  int GetMaxProgress() const { return max_; }
  void SetMaxProgress(int value) { max_ = value; }
  int GetProgress() const { return progress_; }
  void SetProgress(int value) { progress_ = value; }
  std::unique_ptr<TKasorMessage> Copy() override;

 private:
  std::string process_name_;
  int min_ = 0;
  int max_ = 0;
  int progress_ = 0;
};

// Queues the message; it belongs to the delivery from now on. Delivery happens when the
// front end processes its pending events, never inside this call.
void PostKasorMessage(std::unique_ptr<TKasorMessage> message);
// Delivers the message now, the way a posted one is delivered, then frees it.
void SendKasorMessage(std::unique_ptr<TKasorMessage> message);
// Hands one message to its receiver, or to the world's main tool when it has none. A
// message whose receiver was freed is dropped. Errors of the handler are raised.
void DeliverKasorMessage(TKasorMessage& message);

// Posts a text message from `sender` with the code, e.g. 8 for a protocol text.
void PostText(TElement& sender, int code, const std::string& text, TElement* receiver = nullptr);

}  // namespace lhx
