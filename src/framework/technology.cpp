/*
 * Runs and manages tools that hold sub-tools. A technology keeps its sub-tools in one TTools
 * child, which GetTools creates on first use, and reaches them by index, name or pointer.
 * ToolCount and ToolAt never create that child. Sub-tools are made from a tool model by class name
 * through the class registry. ApplyModel builds them from the model's tool list unless the tool is
 * dynamic. TSeqTechnology chains its sub-tools from output to input, and TSelectTechnology runs
 * one chosen by index, with a fallback.
 */
#include "framework/technology.h"

#include "framework/class_registry.h"
#include "framework/kasor_message.h"
#include "framework/properties.h"
#include "framework/tool_model.h"

namespace lhx {

// TTools adds no properties of its own to its class information.
const ClassInfo& TTools::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTools>("TTools").Build();
  return info;
}

// Nothing is handled here; the message goes straight on to the owners, which is how a message from
// a sub-tool reaches the technology that holds this list.
void TTools::HandleMessage(TKasorMessage& message, bool& handled) {
  PassToOwners(message, handled);
}

// ---- TTechnology ----

const ClassInfo& TTechnology::StaticClass() {
  using T = TTechnology;
  // Properties with a null getter work as commands for scripts: assigning ToolToAdd adds the tool,
  // NewToolByModel builds one from a model, ToolToFree frees one and ToolToRemove removes one.
  static const ClassInfo info =
      ClassBuilder<T>("TTechnology")
          .Object<TTool>("ActiveTool", &T::GetActiveTool, &T::SetActiveTool)
          .NotStored()
          .Object<TTool>("ToolToAdd", nullptr, &T::SetToolToAdd)
          .Object<TToolModel>("NewToolByModel", nullptr, &T::SetNewToolByModel)
          .Object<TTool>("ToolToFree", nullptr, &T::SetToolToFree)
          .Object<TTool>("ToolToRemove", nullptr, &T::SetToolToRemove)
          .Build();
  return info;
}

TTools* TTechnology::GetTools() {
  // The weak reference is null until the first call; the new TTools is made a child of this
  // technology before it is remembered.
  if (TTools* tools = tools_.Get()) return tools;
  auto* tools = new TTools();
  SetNextElement(tools);
  tools_ = tools;
  return tools;
}

int TTechnology::ToolCount() {
  // Reads the weak reference directly, so counting never creates the TTools child; without it the
  // count is 0.
  TTools* tools = tools_.Get();
  return tools ? tools->GetCount() : 0;
}

TTool* TTechnology::ToolAt(int index) {
  // The range check runs first, so any index on a technology without sub-tools answers null
  // without creating the TTools child; the cast gives null for a child that is not a TTool.
  if (index < 0 || index >= ToolCount()) return nullptr;
  return dynamic_cast<TTool*>(GetTools()->GetElement(index));
}

TTool* TTechnology::FindTool(const std::string& name) {
  return dynamic_cast<TTool*>(GetTools()->FindElementByName(name));
}

TTool* TTechnology::GetActiveTool() {
  // active_index_ starts at -1, so a fresh technology has no active tool; an index left stale
  // after tools were freed is caught by the range check in ToolAt.
  return ToolAt(active_index_);
}

void TTechnology::SetActiveTool(TTool* tool) {
  // Null clears the selection; otherwise the position comes from the TTools list.
  active_index_ = tool ? GetTools()->IndexOf(tool) : -1;
}

void TTechnology::SetActiveIndex(int index) {
  // Out-of-range indexes clear the selection: with three sub-tools, 2 is kept, but 3 or -5 become
  // -1.
  active_index_ = (index < 0 || index >= ToolCount()) ? -1 : index;
}

void TTechnology::SetToolToAdd(TTool* tool) {
  // Adding goes through the TTools child, so the tool becomes a sub-tool, not a direct child of
  // the technology.
  GetTools()->SetNextElement(tool);
}

TTool* TTechnology::AddTool(TTool* tool) {
  SetToolToAdd(tool);
  return tool;
}

TTool* TTechnology::CreateToolByModel(TToolModel* model) {
  // A missing model or an empty class name fails silently; the two checks below report their
  // failure as a protocol text.
  if (model == nullptr || model->element_class_name.empty()) return nullptr;
  const std::string& class_name = model->element_class_name;
  const ClassInfo* cls = FindClass(class_name);
  if (cls == nullptr) {
    PostProtocol("Unknown class: " + class_name);
    return nullptr;
  }
  // The class must be TTool or derive from it, so that the element it creates can be used as a
  // tool.
  if (!cls->InheritsFrom(TTool::StaticClass())) {
    PostProtocol("Class: " + class_name + " is not a Tool");
    return nullptr;
  }
  auto* tool = dynamic_cast<TTool*>(cls->Create());
  if (tool == nullptr) return nullptr;  // an abstract tool class cannot be made
  // The tool is named and added before it gets its model, and ApplyModel runs last, so the model's
  // property values are applied to a tool that is already in the list and attached.
  tool->SetName(model->GetName());
  AddTool(tool);
  if (!model->attach_to_property_name.empty()) {
    // attach_to_property_name names a property of this technology that is set to point at the new
    // tool, such as ElseTool on a select technology.
    SetObjectProperty(*this, model->attach_to_property_name, tool);
  }
  tool->SetSelfModel(model);
  tool->ApplyModel();
  return tool;
}

TElement* TTechnology::CreateTool(const std::string& class_name, const std::string& name) {
  // Unlike CreateToolByModel, no model is applied and nothing is checked here; the creating is
  // left to the TTools child.
  return GetTools()->CreateElement(class_name, name);
}

void TTechnology::InsertTool(int index, TTool* tool) {
  GetTools()->InsertElement(index, tool);
}

void TTechnology::SetToolToRemove(TTool* tool) {
  GetTools()->SetElementToRemove(tool);
}

void TTechnology::FreeTool(TTool* tool) {
  GetTools()->FreeElement(tool);
}

bool TTechnology::CanFinish() {
  // A technology can finish only when every sub-tool can; null entries are skipped, and a
  // technology without sub-tools can always finish.
  for (int i = 0; i < ToolCount(); ++i) {
    TTool* tool = ToolAt(i);
    if (tool != nullptr && !tool->CanFinish()) return false;
  }
  return true;
}

void TTechnology::ApplyModel() {
  // The base call must come first: it copies the dynamic flag from the model, and that flag
  // decides whether the model's sub-tools are built here.
  TTool::ApplyModel();
  if (!GetDynamicTool()) CreateModelTools();
}

void TTechnology::CreateModelTools() {
  TToolModel* model = GetSelfModel();
  // A tool without a model, or a model that reports no model tools, gets no sub-tools; list
  // elements that are not tool models are skipped.
  if (model == nullptr || model->GetNoModelTools()) return;
  // Creating a tool may change nothing in the model, but take the list first anyway.
  const std::vector<TElement*> models = model->GetModelTools()->Elements();
  for (TElement* e : models) {
    if (auto* tool_model = dynamic_cast<TToolModel*>(e)) CreateToolByModel(tool_model);
  }
}

void TTechnology::ClearTools() {
  // Values are written back to the models before the sub-tools are freed, since afterwards no
  // tools are left to read them from.
  StoreToModel();
  GetTools()->FreeAll();
}

void TTechnology::StoreToModel() {
  // The technology's own properties are stored first, then each sub-tool's, in list order.
  TTool::StoreToModel();
  for (int i = 0; i < ToolCount(); ++i) {
    if (TTool* tool = ToolAt(i)) tool->StoreToModel();
  }
}

void TTechnology::HandleCode1(TKasorMessage& message, bool& handled) {
  // A sender that is a tool is freed from the sub-tool list; the message counts as handled even
  // when the sender is not a tool.
  if (auto* sender = dynamic_cast<TTool*>(message.GetSender())) FreeTool(sender);
  handled = true;
}

// ---- TSeqTechnology ----

const ClassInfo& TSeqTechnology::StaticClass() {
  static const ClassInfo info = ClassBuilder<TSeqTechnology>("TSeqTechnology").Build();
  return info;
}

void TSeqTechnology::Execute() {
  // The base Execute marks the technology as started before any sub-tool runs.
  TTool::Execute();
  for (int i = 0; i < ToolCount(); ++i) {
    TTool* tool = ToolAt(i);
    if (tool == nullptr) continue;
    // The active index follows the running sub-tool, so GetActiveTool reports it during its run;
    // afterwards it stays on the last sub-tool that ran.
    SetActiveIndex(i);
    tool->SetParameters(GetParameters());
    tool->SetInput(GetInput());
    tool->Execute();
    // With two sub-tools A and B and input X, A runs on X and gives Y, and the technology's output
    // and input both become Y; B then runs on Y and gives Z, so both end as Z. With no sub-tools,
    // input and output stay unchanged.
    SetOutput(tool->GetOutput());
    SetInput(GetOutput());
  }
}

// ---- TSelectTechnology ----

const ClassInfo& TSelectTechnology::StaticClass() {
  using T = TSelectTechnology;
  static const ClassInfo info =
      ClassBuilder<T>("TSelectTechnology")
          .Integer("SelIndex", &T::GetSelIndex, &T::SetSelIndex)
          .Object<TTool>("ElseTool", &T::GetElseTool, &T::SetElseTool)
          .NotStored()
          .Build();
  return info;
}

void TSelectTechnology::SetElseTool(TTool* tool) {
  else_tool_ = tool;
  // The else-tool becomes a child of the technology itself, not of the TTools list, so it is not
  // among the indexed sub-tools and SelIndex cannot reach it.
  if (tool != nullptr) SetNextElement(tool);
}

void TSelectTechnology::Execute() {
  TTool::Execute();
  // sel_index_ starts at 0. Any index outside the sub-tool list, negative ones included, falls
  // through to the else-tool: with two sub-tools, SelIndex 5 runs ElseTool. With no else-tool,
  // nothing runs and the output stays as it was. Unlike TSeqTechnology, no parameters are handed
  // over and the technology's input is left unchanged.
  TTool* chosen = ToolAt(sel_index_);
  if (chosen == nullptr) chosen = GetElseTool();
  if (chosen == nullptr) return;
  chosen->SetInput(GetInput());
  chosen->Execute();
  SetOutput(chosen->GetOutput());
}

}  // namespace lhx
