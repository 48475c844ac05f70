/*
 * Keeps the program's one world and runs operator commands. A function-local weak reference
 * records the installed world. TWorld creates its main tool, system register and object model on
 * demand as children, and ReplaceChild frees any earlier child before adding its replacement. The
 * class registry is attached as an unowned child, is let go before FreeAll or destruction frees
 * children, and is re-added after FreeAll. RunCommand lets one command run at a time;
 * RunReportingErrors turns any exception into a world level error, and posted events are delivered
 * afterwards.
 */
#include "framework/world.h"

#include "framework/class_registry.h"
#include "framework/coordinate_system.h"
#include "framework/kasor_message.h"
#include "framework/object_model.h"
#include "framework/system_register.h"
#include "framework/technology.h"
#include "platform/event_queue.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace lhx {
namespace {
WeakRef<TWorld>& CurrentWorld() {
  // Held weakly: the world is not owned here, and SetWorld only replaces the reference.
  static WeakRef<TWorld> world;
  return world;
}
}  // namespace

TWorld* World() {
  return CurrentWorld().Get();
}
void SetWorld(TWorld* world) {
  CurrentWorld() = world;
}

// ---- TWorld ----

const ClassInfo& TWorld::StaticClass() {
  // Built once on first call. The ObjectClasses setter ignores its argument, so the registry can
  // only be read through it; TestElement has a setter but no getter.
  static const ClassInfo info =
      ClassBuilder<TWorld>("TWorld")
          .Object<TTechnology>("MainTool", &TWorld::GetMainTool,
                  &TWorld::SetMainTool)
          .NotStored()
          .Object<TSystemRegister>("SystemRegister", &TWorld::GetSystemRegister,
                  &TWorld::SetSystemRegister)
          .NotStored()
          .Object<TOwnerEntity>("ObjectClasses", [](TWorld& w) -> TElement* { return w.GetObjectClasses(); },
              [](TWorld&, TElement*) {})
          .NotStored()
          .Object<TObjectModel>("ObjectModel", &TWorld::GetObjectModel,
                  &TWorld::SetObjectModel)
          .NotStored()
          .Object<TOwnerElement>("TestElement", nullptr, &TWorld::SetTestElement)
          .String("ApplicExeName", &TWorld::GetApplicExeName)
          .NotStored()
          .String("ApplicDir", &TWorld::GetApplicDir)
          .NotStored()
          .Build();
  return info;
}

TWorld::TWorld() {
  // The registry becomes a child without being owned; when KasorClasses gives null, nothing is
  // added.
  if (TKasorClasses* registry = KasorClasses()) SetNextElement(registry);
}

void TWorld::FreeAll() {
  TKasorClasses* registry = KasorClasses();
  // The registry is detached and re-added only when it is still among the children; one already
  // removed elsewhere is left alone.
  const bool holds_registry = registry && IndexOf(registry) >= 0;
  // Detached so TEntity::FreeAll does not free it, then re-added so the live world still lists it.
  if (holds_registry) SetElementToRemove(registry);
  TEntity::FreeAll();
  if (holds_registry) SetNextElement(registry);
}

TWorld::~TWorld() {
  // Uninstalls only when this world is the installed one; another installed world stays in place.
  if (CurrentWorld().Raw() == this) SetWorld(nullptr);
  // The registry outlives the world: let it go before the children are freed.
  if (TKasorClasses* registry = KasorClasses(); registry && IndexOf(registry) >= 0) {
    // Not re-added, since the world is going away.
    SetElementToRemove(registry);
  }
}

namespace {

// Frees what `slot` held (FreeElement) and adds the new element as a child.
template <class T>
void ReplaceChild(TEntity& owner, WeakRef<T>& slot, T* element) {
  T* current = slot.Get();
  // Setting the current child again returns here, so it is not freed.
  if (current == element) return;
  // The old child is freed before the slot and child list take the new one.
  if (current != nullptr) owner.FreeElement(current);
  slot = element;
  owner.SetNextElement(element);
}

}  // namespace

TTechnology* TWorld::GetMainTool() {
  // CreateMainTool does nothing in TWorld, so this still answers null unless a subclass or
  // SetMainTool supplies a tool.
  if (main_tool_.Get() == nullptr) CreateMainTool();
  return main_tool_.Get();
}

void TWorld::SetMainTool(TTechnology* tool) {
  ReplaceChild(*this, main_tool_, tool);
}

TSystemRegister* TWorld::GetSystemRegister() {
  // Goes through the setter, so the new register becomes a child like one set from outside.
  if (system_register_.Get() == nullptr) SetSystemRegister(new TSystemRegister("System register"));
  return system_register_.Get();
}

void TWorld::SetSystemRegister(TSystemRegister* element) {
  ReplaceChild(*this, system_register_, element);
}

TObjectModel* TWorld::GetObjectModel() {
  if (object_model_.Get() == nullptr) SetObjectModel(new TObjectModel("Object model"));
  return object_model_.Get();
}

void TWorld::SetObjectModel(TObjectModel* element) {
  ReplaceChild(*this, object_model_, element);
}

TKasorClasses* TWorld::GetObjectClasses() const {
  return KasorClasses();
}

void TWorld::SetTestElement(TElement* element) {
  // Kept only as a weak reference and not added as a child, unlike the other setters.
  test_element_ = element;
}

std::string TWorld::GetApplicExeName() const {
  return platform::ExecutablePath();
}

std::string TWorld::GetApplicDir() const {
  // For example, an executable directory "/opt/lhx/bin" gives "/opt/lhx/bin/".
  return platform::ExecutableDirectory() + "/";
}

void TWorld::DeliverMessage(TKasorMessage& message, bool& handled) {
  if (message.ReceiverIsGone()) return;  // never hand a message to a freed element
  if (TElement* receiver = message.GetReceiver()) {
    receiver->HandleMessage(message, handled);
    return;
  }
  // Reads the field directly, so CreateMainTool is not asked. With no receiver and no main tool,
  // the message is dropped and handled is left untouched.
  if (TTechnology* main_tool = main_tool_.Get()) {
    message.SetReceiver(main_tool);
    main_tool->HandleMessage(message, handled);
  }
}

void TWorld::ReportError(const std::string& text) {
  // No space follows the colon: "disk full" shows as "World Level Error :disk full".
  platform::Ui().ShowMessage("World Level Error :" + text);
}

// ---- TWCSWorld ----

const ClassInfo& TWCSWorld::StaticClass() {
  static const ClassInfo info = ClassBuilder<TWCSWorld>("TWCSWorld").Build();
  return info;
}

TWCSLibrary* TWCSWorld::GetWCSLibrary() {
  if (TWCSLibrary* library = library_.Get()) return library;
  // Added as a child first, then held weakly, so the next call finds it.
  auto* library = new TWCSLibrary();
  SetNextElement(library);
  library_ = library;
  return library;
}

TWCS* TWCSWorld::GetWCS(int kind) {
  TWCSLibrary* library = GetWCSLibrary();
  if (TWCS* found = library->FindKind(kind)) return found;
  // Only the S-JTSK kind is created on demand; any other missing kind answers null.
  if (kind != TJTSK::kKind) return nullptr;
  auto* jtsk = new TJTSK();
  // Added to the library, so FindKind finds it on later calls.
  library->SetNextElement(jtsk);
  return jtsk;
}

// ---- Commands and errors ----

void ReportWorldLevelError(const std::string& text) {
  if (TWorld* world = World()) {
    world->ReportError(text);
  } else {
    platform::Ui().ShowMessage("World Level Error :" + text);
  }
}

namespace {

// A std::exception is reported with its what() text and anything else as "unknown error"; the
// answer is true only when the action returns normally.
bool RunReportingErrors(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    ReportWorldLevelError(e.what());
  } catch (...) {
    ReportWorldLevelError("unknown error");
  }
  return false;
}

}  // namespace

int DeliverPostedMessages() {
  int delivered = 0;
  // An event that raises ends that event only; the rest are delivered after it.
  while (platform::HasPostedEvents()) {
    int count = 0;
    const bool ok = RunReportingErrors([&] { count = platform::DeliverPostedEvents(); });
    // A failed delivery does not stop the loop, and the remaining events are tried again.
    if (ok && count == 0) break;  // a delivery further up the stack is already running
    delivered += count;
  }
  return delivered;
}

bool RunCommand(const std::function<void()>& command) {
  // Long work lets pending events run, and a window could start a second command from
  // there; one command at a time keeps the model consistent.
  static bool running = false;
  // The flag is always cleared, because RunReportingErrors catches every exception.
  if (running) {
    platform::Ui().Beep();
    return false;
  }
  running = true;
  const bool ok = RunReportingErrors(command);
  running = false;
  // Runs after the flag is cleared and even when the command failed, so a command started from a
  // delivered event is not refused.
  DeliverPostedMessages();
  return ok;
}

}  // namespace lhx
