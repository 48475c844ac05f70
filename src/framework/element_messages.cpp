// The message slots of elements: handling, passing on to owners, sending and posting.
#include <memory>
#include <string>

#include "framework/element.h"
#include "framework/entity.h"
#include "framework/kasor_message.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {

std::unique_ptr<TKasorMessage> NewMessage(TElement& sender, int code, TElement* receiver,
                                          TElement* data) {
  auto message = std::make_unique<TKasorMessage>();
  message->SetMessage(code);
  message->SetSender(&sender);
  message->SetReceiver(receiver);
  message->SetData(data);
  return message;
}

}  // namespace

void TElement::HandleMessage(TKasorMessage& /*message*/, bool& /*handled*/) {}

void TElement::PassToOwners(TKasorMessage& message, bool& handled) {
  // Owners are fetched by index on every turn: a handler may unlink this element.
  for (int i = 0; i < GetOwnersCount() && !handled; ++i) {
    TEntity* owner = GetOwner(i);
    if (owner == nullptr) continue;
    try {
      owner->HandleMessage(message, handled);
    } catch (...) {
      platform::Ui().ShowMessage(std::to_string(message.GetMessage()));
    }
  }
  handled = true;
}

void TElement::Send(int code, TElement* receiver, TElement* data) {
  SendKasorMessage(NewMessage(*this, code, receiver, data));
}

void TElement::Post(int code, TElement* receiver, TElement* data) {
  PostKasorMessage(NewMessage(*this, code, receiver, data));
}

void TElement::SendToOwners(int code, TElement* data) {
  // Sending may change the owners; take them first, as weak references.
  std::vector<WeakRef<TEntity>> owners;
  for (int i = 0; i < GetOwnersCount(); ++i) owners.emplace_back(GetOwner(i));
  for (const auto& owner : owners) {
    if (TEntity* receiver = owner.Get()) Send(code, receiver, data);
  }
}

void TElement::PostToOwners(int code, TElement* data) {
  for (int i = 0; i < GetOwnersCount(); ++i) {
    if (TEntity* owner = GetOwner(i)) Post(code, owner, data);
  }
}

void TEnvelopeEntity::HandleMessage(TKasorMessage& message, bool& handled) {
  TEntity* owner = owner_.Get();
  if (owner == nullptr) return;
  message.SetReceiver(owner);
  owner->HandleMessage(message, handled);
}

}  // namespace lhx
