/*
 * Implements the base tool and its small result variants. A tool keeps an input and an output
 * element, a parameters child created on first use, the model it was set up from, and a set of
 * flag bits. ApplyModel copies the model's property values into the tool and StoreToModel copies
 * them back, so the two read and write the same mapping. Execute marks the tool as started, and
 * Finish clears that mark and tells the owners. Messages the base class leaves unhandled go by
 * code to overridable handlers, and progress is reported as posted messages, with the in-progress
 * flag keeping start and end paired.
 */
#include "framework/tool.h"

#include <memory>

#include "framework/kasor_message.h"
#include "framework/tool_model.h"
#include "platform/user_interface.h"

namespace lhx {

const ClassInfo& TParameters::StaticClass() {
  // TParameters adds no properties of its own; it only holds the named parameter elements.
  static const ClassInfo info = ClassBuilder<TParameters>("TParameters").Build();
  return info;
}

const ClassInfo& TTool::StaticClass() {
  // These are the properties that scripts can read and write by name; InProgress has only a
  // getter, and NextParameter only a setter, which files an element under its own name.
  static const ClassInfo info =
      ClassBuilder<TTool>("TTool")
          .Object<TElement>("Input", &TTool::GetInput, &TTool::SetInput)
          .NotStored()
          .Object<TElement>("Output", &TTool::GetOutput, &TTool::SetOutput)
          .NotStored()
          .Boolean("Busy", &TTool::GetBusy, &TTool::SetBusy)
          .NotStored()
          .Boolean("BreakWork", &TTool::GetBreakWork, &TTool::SetBreakWork)
          .NotStored()
          .Boolean("InProgress", &TTool::GetInProgress)
          .NotStored()
          .Boolean("Idle", &TTool::GetIdle, &TTool::SetIdle)
          .NotStored()
          .Integer("Error", &TTool::GetError, &TTool::SetError)
          .Boolean("DynamicTool", &TTool::GetDynamicTool, &TTool::SetDynamicTool)
          .Object<TToolModel>("SelfModel", &TTool::GetSelfModel,
                  &TTool::SetSelfModel)
          .Object<TElement>("NextParameter", nullptr, &TTool::SetNextParameter)
          .Build();
  return info;
}

TTool::~TTool() {
  // The end of progress is announced, but pending events are not run here: a handler
  // could reach this tool while it is being destroyed.
  if (GetInProgress()) PostEndProgress();
}

TEntity* TTool::GetParameters() {
  // The parameters child is made on first use and attached with SetNextElement before it is
  // remembered, so it belongs to this tool.
  if (TEntity* parameters = parameters_.Get()) return parameters;
  auto* parameters = new TParameters();
  SetNextElement(parameters);
  parameters_ = parameters;
  return parameters;
}

void TTool::SetParameters(TEntity* parameters) {
  TEntity* current = parameters_.Get();
  // Setting the same entity again does nothing, so it is not freed and then added again.
  if (current == parameters) return;
  // The previous entity is freed and the new one replaces it; after a null is set, the next
  // GetParameters creates a fresh TParameters.
  if (current != nullptr) FreeElement(current);
  parameters_ = parameters;
  SetNextElement(parameters);
}

TElement* TTool::GetParameter(const std::string& name) {
  // The lookup is by alias on the parameters entity, which is created here when it does not exist
  // yet.
  return FindByAlias(*GetParameters(), name);
}

void TTool::SetParameter(const std::string& name, TElement* element) {
  SetByAlias(*GetParameters(), name, element);
}

void TTool::SetNextParameter(TElement* element) {
  // A null element is ignored; otherwise the element's own name is used as the parameter name.
  if (element != nullptr) SetParameter(element->GetName(), element);
}

void TTool::SetBreakWork(bool on) {
  if (on) {
    // Switching on sets only kBreakWork; switching off clears kBreakWorkToo as well, so both bits
    // are reset together.
    flags_ |= kBreakWork;
  } else {
    flags_ &= ~(kBreakWork | kBreakWorkToo);
  }
}

void TTool::SetSelfModel(TToolModel* model) {
  TToolModel* current = self_model_.Get();
  // Same pattern as SetParameters: the same model is left alone, an old one is freed, and the new
  // one becomes a child of this tool.
  if (current == model) return;
  if (current != nullptr) FreeElement(current);
  self_model_ = model;
  SetNextElement(model);
}

void TTool::Execute() {
  // Only the started bit is set; subclasses call this first and then do their work, as the
  // technologies do.
  flags_ |= kStarted;
}

void TTool::ApplyModel() {
  TToolModel* model = GetSelfModel();
  if (model == nullptr) {
    // Without a model, the tool's name and class are reported and nothing changes, the dynamic
    // flag included.
    PostProtocol("Tool: " + GetName() + " class: " + ClassName() + " Has no model!");
    return;
  }
  // The dynamic flag is taken before the no-properties check, so it applies even to a model
  // without property values.
  dynamic_ = model->dynamic_tool;
  if (model->GetNoModelProperties()) return;
  // Each property model sets the tool property of the same name from its text value; list elements
  // of other types are ignored.
  for (TElement* e : model->GetModelProperties()->Elements()) {
    if (auto* property = dynamic_cast<TPropertyModel*>(e)) {
      SetPropertyText(property->GetName(), property->GetValue());
    }
  }
}

void TTool::StoreToModel() {
  TToolModel* model = GetSelfModel();
  // Unlike ApplyModel, a missing model is not reported here; nothing is stored.
  if (model == nullptr || model->GetNoModelProperties()) return;
  for (TElement* e : model->GetModelProperties()->Elements()) {
    if (auto* property = dynamic_cast<TPropertyModel*>(e)) {
      // Each named property is read back as text, so a later ApplyModel restores the current
      // values.
      property->SetValue(GetPropertyText(property->GetName()));
    }
  }
}

void TTool::Finish() {
  // A tool that cannot finish stays started and posts nothing.
  if (!CanFinish()) return;
  flags_ &= ~kStarted;
  // The owners learn of the end through this message; for a sub-tool of a technology, the TTools
  // list passes it on upward.
  PostToOwners(message_code::kFinished, nullptr);
}

void TTool::HandleMessage(TKasorMessage& message, bool& handled) {
  // The base class gets the message first, and only what it leaves unhandled is sent on by code.
  // Code 2 calls Finish and leaves handled unchanged; unknown codes are ignored.
  TOwnerEntity::HandleMessage(message, handled);
  if (handled) return;
  switch (message.GetMessage()) {
    case 0:
      HandleCode0(message, handled);
      break;
    case 1:
      HandleCode1(message, handled);
      break;
    case 2:
      Finish();
      break;
    case 3:
      HandleCode3(message, handled);
      break;
    default:
      break;
  }
}

void TTool::StartProgress(const std::string& name, int min, int max) {
  auto message = std::make_unique<TProgressMessage>();
  message->SetMessage(message_code::kStartProgress);
  message->SetSender(this);
  message->SetProcessName(name);
  message->SetMinProgress(min);
  message->SetMaxProgress(max);
  // The message carries this tool as sender and the range min to max. The flag is set only after
  // posting, and events are then processed so that the start is shown before the work begins.
  PostKasorMessage(std::move(message));
  SetFlag(kInProgress, true);
  platform::Ui().ProcessEvents();
}

void TTool::SetProgress(int value) {
  // Outside a StartProgress and EndProgress pair this does nothing, and ProgressText below behaves
  // the same way.
  if (!GetInProgress()) return;
  auto message = std::make_unique<TProgressMessage>();
  message->SetMessage(message_code::kSetProgress);
  message->SetSender(this);
  message->SetProgress(value);
  PostKasorMessage(std::move(message));
}

void TTool::ProgressText(const std::string& text) {
  if (!GetInProgress()) return;
  PostText(*this, message_code::kProgressText, text);
}

void TTool::PostEndProgress() {
  auto message = std::make_unique<TProgressMessage>();
  message->SetMessage(message_code::kEndProgress);
  message->SetSender(this);
  PostKasorMessage(std::move(message));
  // The flag is cleared after posting. Unlike EndProgress, no events are processed here, which is
  // what lets the destructor call it.
  SetFlag(kInProgress, false);
}

void TTool::EndProgress() {
  // Ending twice is harmless: the second call finds the flag cleared and returns.
  if (!GetInProgress()) return;
  PostEndProgress();
  platform::Ui().ProcessEvents();
}

void TTool::PostProtocol(const std::string& text) {
  PostText(*this, message_code::kProtocolText, text);
}

void SetIndexedParameter(TTool& tool, int index, const std::string& value) {
  // The name for the index comes from ParameterName; an empty name means the index has no
  // parameter, and the value is dropped.
  const std::string name = tool.ParameterName(index);
  if (!name.empty()) tool.SetPropertyText(name, value);
}

const ClassInfo& TResultTool::StaticClass() {
  // Result is a string property with both a getter and a setter.
  static const ClassInfo info =
      ClassBuilder<TResultTool>("TResultTool")
          .String("Result", &TResultTool::GetResult, &TResultTool::SetResult)
          .Build();
  return info;
}

const ClassInfo& TBooleanTool::StaticClass() {
  // The property keeps the name Result, as in TResultTool, but holds a boolean here.
  static const ClassInfo info =
      ClassBuilder<TBooleanTool>("TBooleanTool")
          .Boolean("Result", &TBooleanTool::GetResult, &TBooleanTool::SetResult)
          .Build();
  return info;
}

}  // namespace lhx
