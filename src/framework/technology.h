// Technologies: tools that hold other tools (their sub-tools, in a TTools child) and run or
// manage them. TSeqTechnology runs its sub-tools as a chain, each on the previous one's
// result; TSelectTechnology runs the one chosen by an index, or its else-tool.
#pragma once

#include <string>

#include "framework/tool.h"

namespace lhx {

class TToolModel;

// The sub-tools of a technology. Messages it receives (a finished sub-tool announces
// itself to its owners) go on to the technology that holds it.
class TTools : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TTools, TOwnerEntity)

 public:
  void HandleMessage(TKasorMessage& message, bool& handled) override;
};

class TTechnology : public TTool {
  LHX_ELEMENT_CLASS(TTechnology, TTool)

 public:
  // The sub-tool at the active index, or null.
  virtual TTool* GetActiveTool();
  virtual int GetActiveIndex() { return active_index_; }
  virtual void SetActiveTool(TTool* tool);
  virtual void SetActiveIndex(int index);
  virtual void SetToolToAdd(TTool* tool);
  virtual TTool* AddTool(TTool* tool);
  // Creates, names, adds and configures a sub-tool from a tool model; null on failure,
  // reported as a protocol text.
  virtual TTool* CreateToolByModel(TToolModel* model);
  virtual TElement* CreateTool(const std::string& class_name, const std::string& name);
  virtual void InsertTool(int index, TTool* tool);
  virtual void SetToolToRemove(TTool* tool);
  virtual void FreeTool(TTool* tool);

  bool CanFinish() override;
  void ApplyModel() override;
  void CreateModelTools() override;
  void ClearTools() override;
  void StoreToModel() override;
  // A finished sub-tool is freed.
  void HandleCode1(TKasorMessage& message, bool& handled) override;

  // The TTools child, created on first use.
  TTools* GetTools();
  int ToolCount();
  TTool* ToolAt(int index);
  TTool* FindTool(const std::string& name);
  void SetNewToolByModel(TToolModel* model) { CreateToolByModel(model); }
  void SetToolToFree(TTool* tool) { FreeTool(tool); }

 private:
  WeakRef<TTools> tools_;
  int active_index_ = -1;
};

// Runs every sub-tool in order; each works on the previous one's output, and the
// technology ends with the last output as both its input and output.
class TSeqTechnology : public TTechnology {
  LHX_ELEMENT_CLASS(TSeqTechnology, TTechnology)

 public:
  void Execute() override;
};

// Runs the sub-tool at SelIndex, or ElseTool when the index chooses none.
class TSelectTechnology : public TTechnology {
  LHX_ELEMENT_CLASS(TSelectTechnology, TTechnology)

 public:
  int GetSelIndex() const { return sel_index_; }
  void SetSelIndex(int index) { sel_index_ = index; }
  TTool* GetElseTool() const { return else_tool_.Get(); }
  // A non-null tool is also added as a child.
  void SetElseTool(TTool* tool);
  void Execute() override;

 private:
  int sel_index_ = 0;
  WeakRef<TTool> else_tool_;
};

}  // namespace lhx
