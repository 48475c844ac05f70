/*
 * Adds the "classes" subcommand to the command line. Without a name, it walks the registry's
 * elements and prints each one that is a TKasorClass, with its ancestor when there is one. With a
 * name, it converts the name from UTF-8 to Win1250, looks the class up and prints each property's
 * name, kind and access. An unknown name is reported through the user interface, and the command
 * ends with exit code 1.
 */
#include "cli/class_commands.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "framework/class_registry.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::cli {

namespace {

std::string Access(const PropertyDef& p) {
  if (p.HasReader() && p.HasWriter()) return "read/write";
  return p.HasReader() ? "read" : "write";
}

void PrintClasses() {
  TKasorClasses* registry = KasorClasses();
  if (registry == nullptr) return;
  for (TElement* entry : registry->Elements()) {
    auto* cls = dynamic_cast<TKasorClass*>(entry);
    // Registry elements that are not classes are skipped.
    if (cls == nullptr) continue;
    std::cout << cls->GetElementClassName();
    const std::string ancestor = cls->GetAncestorClassName();
    if (!ancestor.empty()) std::cout << ' ' << ancestor;
    std::cout << '\n';
  }
}

void PrintProperties(const std::string& name) {
  const ClassInfo* cls = FindClass(platform::Win1250FromUtf8(name));
  if (cls == nullptr) {
    platform::Ui().ShowMessage("Unknown class: " + platform::Win1250FromUtf8(name));
    throw CLI::RuntimeError(1);
  }
  for (const PropertyDef* p : cls->Properties()) {
    // The kind's enum value is used directly as the index into PropKindNames.
    std::cout << p->name << ' ' << PropKindNames()[static_cast<size_t>(p->kind)] << ' '
              << Access(*p) << '\n';
  }
}

}  // namespace

void AddClassCommands(CLI::App& app) {
  // The option writes into a shared string that the callback also holds, because the callback runs
  // after this function has returned.
  auto name = std::make_shared<std::string>();
  CLI::App* classes = app.add_subcommand(
      "classes",
      "List the registered classes with their ancestors, or one class's published properties");
  classes->add_option("NAME", *name, "a class: print its properties (name, kind, access)");
  classes->callback([name] {
    if (name->empty()) {
      PrintClasses();
    } else {
      PrintProperties(*name);
    }
    std::cout.flush();
  });
}

}  // namespace lhx::cli
