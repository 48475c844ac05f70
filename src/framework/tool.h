// Tools: elements that perform one operation on an input element and may leave a result as
// their output. A tool keeps named parameters as aliases in a parameters child, reports
// progress through posted messages (codes 10 to 13) and can be configured from its own tool
// model (tool_model.h).
//
// Running a tool: SetInput, Execute, read GetOutput. The caller owns the tool.
#pragma once

#include <string>

#include "framework/entity.h"
#include "framework/tool_model.h"

namespace lhx {

class TKasorMessage;

// The holder of a tool's named parameters.
class TParameters : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TParameters, TOwnerEntity)
};

class TTool : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TTool, TOwnerEntity)

 public:
  // The state bits of GetFlags.
  static constexpr int kStarted = 1 << 0;  // set by Execute, cleared by Finish
  static constexpr int kBusy = 1 << 1;
  static constexpr int kBreakWork = 1 << 2;
  static constexpr int kBreakWorkToo = 1 << 3;  // also reads as BreakWork
  static constexpr int kInProgress = 1 << 5;
  static constexpr int kIdle = 1 << 6;

  TTool() = default;
  ~TTool() override;

  TElement* GetInput() const { return input_.Get(); }
  virtual void SetInput(TElement* input) { input_ = input; }
  // The result; the tool does not own it.
  TElement* GetOutput() const { return output_.Get(); }
  virtual void SetOutput(TElement* output) { output_ = output; }

  // The parameters child, created on first use.
  virtual TEntity* GetParameters();
  // Releases the current parameters child and holds (and owns a share of) the given one.
  virtual void SetParameters(TEntity* parameters);
  virtual TElement* GetParameter(const std::string& name);
  virtual void SetParameter(const std::string& name, TElement* element);
  // Stores the element as parameter under its own name.
  void SetNextParameter(TElement* element);

  int GetFlags() const { return flags_; }
  bool GetBusy() const { return (flags_ & kBusy) != 0; }
  void SetBusy(bool on) { SetFlag(kBusy, on); }
  bool GetBreakWork() const { return (flags_ & (kBreakWork | kBreakWorkToo)) != 0; }
  virtual void SetBreakWork(bool on);
  bool GetInProgress() const { return (flags_ & kInProgress) != 0; }
  bool GetIdle() const { return (flags_ & kIdle) != 0; }
  void SetIdle(bool on) { SetFlag(kIdle, on); }
  int GetError() const { return error_; }
  void SetError(int error) { error_ = error; }
  bool GetDynamicTool() const { return dynamic_; }
  void SetDynamicTool(bool dynamic) { dynamic_ = dynamic; }
  TToolModel* GetSelfModel() const { return self_model_.Get(); }
  // Frees the model child held so far and holds the given one as a child.
  void SetSelfModel(TToolModel* model);

  // Sets bit 0; descendants do their work here.
  virtual void Execute();
  virtual bool CanFinish() { return true; }
  // Sets the tool's properties from its own model (or posts "Has no model!").
  virtual void ApplyModel();
  virtual void CreateModelTools() {}
  virtual void ClearTools() {}
  // Stores the current texts of the modelled properties back into the model.
  virtual void StoreToModel();
  virtual void HandleCode0(TKasorMessage& /*message*/, bool& /*handled*/) {}
  // When CanFinish: clears bit 0 and posts message 1 to every owner.
  virtual void Finish();
  virtual void HandleCode1(TKasorMessage& /*message*/, bool& /*handled*/) {}
  virtual void HandleCode3(TKasorMessage& /*message*/, bool& /*handled*/) {}
  // Name of the property that the index-th positional parameter sets; empty for none.
  virtual std::string ParameterName(int /*index*/) { return std::string(); }

  // Dispatches codes 0 to 3 to the handlers above when the entity did not handle them.
  void HandleMessage(TKasorMessage& message, bool& handled) override;

  // Progress reporting from inside Execute; the messages have no receiver, so the main tool
  // handles them.
  void StartProgress(const std::string& name, int min, int max);
  void SetProgress(int value);
  void ProgressText(const std::string& text);
  void EndProgress();

 protected:
  void SetFlag(int bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }
  // Posts a protocol text (code 8) from this tool.
  void PostProtocol(const std::string& text);

 private:
  void PostEndProgress();

  WeakRef<TElement> input_;
  WeakRef<TElement> output_;
  WeakRef<TEntity> parameters_;
  int flags_ = 0;
  int error_ = 0;
  bool dynamic_ = false;
  WeakRef<TToolModel> self_model_;
};

// When ParameterName(index) names a property, sets it from the text.
void SetIndexedParameter(TTool& tool, int index, const std::string& value);

// A tool whose result is a text.
class TResultTool : public TTool {
  LHX_ELEMENT_CLASS(TResultTool, TTool)

 public:
  const std::string& GetResult() const { return result_; }
  void SetResult(const std::string& result) { result_ = result; }

 private:
  std::string result_;
};

// A tool whose result is a yes or no.
class TBooleanTool : public TTool {
  LHX_ELEMENT_CLASS(TBooleanTool, TTool)

 public:
  bool GetResult() const { return result_; }
  void SetResult(bool result) { result_ = result; }

 private:
  bool result_ = false;
};

}  // namespace lhx
