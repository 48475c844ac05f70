// The world: the single root object of a running program. It holds the main tool, the
// system register and the object model (the named data roots), delivers posted framework
// messages and reports errors that no command handled as "World Level Error :" + text.
//
// A front end runs every operator command through RunCommand, which reports an uncaught
// error and then delivers the messages the command posted.
#pragma once

#include <functional>
#include <string>

#include "framework/entity.h"

namespace lhx {

class TTechnology;
class TSystemRegister;
class TObjectModel;
class TKasorClasses;
class TKasorMessage;
class TWCSLibrary;
class TWCS;

class TWorld : public TEntity {
  LHX_ELEMENT_CLASS(TWorld, TEntity)

 public:
  // The class registry, when there is one, becomes a child named "ObjectClasses" (not owned:
  // the world lets it go when it is freed).
  TWorld();
  ~TWorld() override;
  // Frees the children, but keeps the class registry, which the world does not own.
  void FreeAll() override;

  // The main tool; when none is set, CreateMainTool is asked first.
  TTechnology* GetMainTool();
  // Frees the main tool held so far and adds the new one as a child.
  void SetMainTool(TTechnology* tool);
  // Created on first use as a child named "System register".
  TSystemRegister* GetSystemRegister();
  void SetSystemRegister(TSystemRegister* element);
  // Created on first use as a child named "Object model".
  TObjectModel* GetObjectModel();
  void SetObjectModel(TObjectModel* element);
  // The process-wide class registry. The world reads it but does not own it: the registry
  // outlives any one world.
  TKasorClasses* GetObjectClasses() const;
  void SetTestElement(TElement* element);
  TElement* GetTestElement() const { return test_element_.Get(); }
  std::string GetApplicExeName() const;
  std::string GetApplicDir() const;  // with a trailing separator

  // Hook for worlds that build their main tool on demand; nothing here.
  virtual void CreateMainTool() {}
  // Hands a framework message to its receiver, or to the main tool when it has none (the
  // receiver then reads as the main tool). A message whose receiver was freed is dropped.
  virtual void DeliverMessage(TKasorMessage& message, bool& handled);
  // Shows "World Level Error :" followed by the text.
  virtual void ReportError(const std::string& text);

 private:
  WeakRef<TTechnology> main_tool_;
  WeakRef<TSystemRegister> system_register_;
  WeakRef<TObjectModel> object_model_;
  WeakRef<TElement> test_element_;
};

// The world of this program: adds the library of coordinate systems.
class TWCSWorld : public TWorld {
  LHX_ELEMENT_CLASS(TWCSWorld, TWorld)

 public:
  // Created on first use as a child.
  TWCSLibrary* GetWCSLibrary();
  // The coordinate system of that kind; kind 1 (S-JTSK) is created when missing.
  TWCS* GetWCS(int kind);

 private:
  WeakRef<TWCSLibrary> library_;
};

// The program's one world; null when none is installed.
TWorld* World();
// Installs the world (not owned; the program keeps it until it ends). A world being freed
// uninstalls itself.
void SetWorld(TWorld* world);

// Shows "World Level Error :" + text through the world, or directly when there is none.
void ReportWorldLevelError(const std::string& text);
// Runs one operator command: an error it raises is reported as a world level error and the
// program goes on. Then the messages the command posted are delivered. Answers whether the
// command ended without an error. A command started while another runs (from pending
// events that long work lets run) is refused with a beep and answers false.
bool RunCommand(const std::function<void()>& command);
// Delivers every posted message (and other posted event) now, reporting errors the same way.
// Inside a delivery already running it does nothing: that one delivers them in turn.
int DeliverPostedMessages();

// Registers the classes of tools, technologies, recursors, models, the world and messages.
void RegisterToolAndWorldClasses();

}  // namespace lhx
