// The saver and loader tools: TSave writes the graph below its input to the stream file
// named by FileName; TLoad reads such a file and leaves the loaded root as its output
// (the caller takes ownership of it). Their warnings are posted as protocol texts; file
// errors are raised to the caller.
#pragma once

#include <string>

#include "framework/recursor.h"
#include "framework/tool.h"

namespace lhx {

class TKasorSaver : public TRecursor {
  LHX_ELEMENT_CLASS(TKasorSaver, TRecursor)

 public:
  const std::string& GetFileName() const { return file_name_; }
  void SetFileName(const std::string& name) { file_name_ = name; }
  std::string ParameterName(int index) override { return index == 0 ? "FileName" : ""; }
  // Writes the file; the graph's elements hold their numbers in the file in ID afterwards.
  void Execute() override;

 private:
  std::string file_name_;
};

class TStreamSaver : public TKasorSaver {
  LHX_ELEMENT_CLASS(TStreamSaver, TKasorSaver)
};

class TSave : public TStreamSaver {
  LHX_ELEMENT_CLASS(TSave, TStreamSaver)
};

class TKasorLoader : public TTool {
  LHX_ELEMENT_CLASS(TKasorLoader, TTool)

 public:
  const std::string& GetFileName() const { return file_name_; }
  void SetFileName(const std::string& name) { file_name_ = name; }
  std::string ParameterName(int index) override { return index == 0 ? "FileName" : ""; }
  // Reads the file; Output := the loaded root, which the caller then owns.
  void Execute() override;

 private:
  std::string file_name_;
};

class TStreamLoader : public TKasorLoader {
  LHX_ELEMENT_CLASS(TStreamLoader, TKasorLoader)
};

class TLoad : public TStreamLoader {
  LHX_ELEMENT_CLASS(TLoad, TStreamLoader)
};

// Registers the saver and loader classes.
void RegisterPersistenceClasses();

}  // namespace lhx
