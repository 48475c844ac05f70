// Writes one generated plan (the large plan of 500 compartments, or `--compartments N` of the
// same density) as Paradox 1998 tables, as FST files of the 1998, 2000 and 1997 layouts and as
// LHP160 record files, then times opening and exporting each form to an exchange file. Prints
// each form's processor time and its ratio against the Paradox form's measured in the same run,
// its wall time, its peak resident memory and the sizes of its files and of the exchange file.
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "generated_plan.h"
#include "plan_sources/workspace.h"
#include "platform/scripted_ui.h"
#include "shell/export_commands.h"
#include "shell/plan_export_workspace.h"
#include "shell/register_all_classes.h"

namespace {

namespace fs = std::filesystem;

double Megabytes(std::uintmax_t bytes) {
  return static_cast<double>(bytes) / (1024 * 1024);
}

std::uintmax_t DirectoryBytes(const fs::path& directory) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

// The code lists are those written with the plan. A failure prints what the export showed.
bool OpenAndExport(const fs::path& root, const fs::path& plan_dir, const fs::path& out_dir) {
  lhx::platform::ScriptedUi ui;
  lhx::platform::ScopedUi scoped(ui);
  lhx::TLesniCelek workspace;
  workspace.SetCodeListDirectory((root / "ciselnik").string());
  bool done = lhx::shell::OpenPlanDirectory(workspace, plan_dir.string());
  if (done) {
    lhx::shell::PlanExportWorkspace exporting(workspace);
    lhx::shell::ExportOptions options;
    options.out_dir = out_dir.string();
    options.dtd_directory = LHX_DATA_DIR;
    done = lhx::shell::RunExport(lhx::shell::ExportKind::kNumerika, exporting, options) ==
           lhx::shell::CommandResult::kDone;
  }
  if (!done) {
    for (const std::string& message : ui.messages) fmt::print(stderr, "{}\n", message);
  }
  return done;
}

// Processor time (the machine is shared, so wall time says little), wall time and peak memory.
struct Measured {
  bool done = false;
  double cpu_seconds = 0;
  double seconds = 0;
  long peak_kilobytes = 0;
};

double SecondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Each form is exported by a child process of its own, so that its peak memory is its own and
// not the highest of the forms exported before it.
Measured MeasureForm(const fs::path& root, const fs::path& plan_dir, const fs::path& out_dir) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) _exit(OpenAndExport(root, plan_dir, out_dir) ? 0 : 1);
  Measured measured;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return measured;
  measured.seconds = lhx::bench::Seconds(start);
  measured.cpu_seconds = SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime);
  measured.peak_kilobytes = usage.ru_maxrss;
  measured.done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return measured;
}

long ResidentKilobytes() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

fs::path ExchangeFile(const fs::path& out_dir) {
  for (const auto& entry : fs::directory_iterator(out_dir / "ISHULXML")) {
    if (entry.path().extension() == ".xml") return entry.path();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const lhx::bench::GeneratedPlan plan = lhx::bench::WriteGeneratedPlan(
      argc, argv, "forms-export",
      {"rux98", "phs", "ciselnik", "fst98", "fst2000", "fst97", "lhp160"});
  lhx::shell::RegisterAllClasses();
  // Each child starts from what this process holds, so the memory of writing the plan is
  // given back first and what remains is printed.
  malloc_trim(0);
  fmt::print("compartments {}, {} kB resident when each form's export starts\n", plan.compartments,
             ResidentKilobytes());

  fmt::print(
      "form     processor (ratio to PLAN98)  wall time  peak memory  files  exchange file\n");
  double paradox_cpu_seconds = 0;
  for (const char* form : {"PLAN98", "FST98", "FST2000", "FST97", "LHP160"}) {
    const fs::path out_dir = plan.root / (std::string("out_") + form);
    const Measured measured = MeasureForm(plan.root, plan.root / form, out_dir);
    if (!measured.done) {
      fmt::print(stderr, "{}: the export failed\n", form);
      return 1;
    }
    if (paradox_cpu_seconds == 0) paradox_cpu_seconds = measured.cpu_seconds;
    fmt::print("{:8} {:8.3f} s ({:5.2f})         {:8.3f} s {:8} kB {:6.1f} MB {:9.1f} MB\n", form,
               measured.cpu_seconds, measured.cpu_seconds / paradox_cpu_seconds, measured.seconds,
               measured.peak_kilobytes, Megabytes(DirectoryBytes(plan.root / form)),
               Megabytes(fs::file_size(ExchangeFile(out_dir))));
  }
  fs::remove_all(plan.root);
  return 0;
}
