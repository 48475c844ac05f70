// The plan's layers for GIS tools, against GDAL's own copying of the result, in the same run:
// `lhx-cli gis PLAN out.gpkg` and `ogr2ogr -f GPKG` through the LHX driver plugin on a plan
// directory with its map (the generated large plan of 500 compartments, about 53,000 stand
// groups; `--compartments N` of the same density; or `--plan DIR`, a plan directory that
// exists), and `ogr2ogr -f GPKG` copying lhx-cli's GeoPackage. Each runs as its own process;
// prints its wall and processor time and peak memory, and their ratios to the copy's.
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generated_plan.h"

namespace {

struct Run {
  double seconds = 0;
  double cpu_seconds = 0;  // user and system time: what a shared machine's load leaves alone
  double peak_mb = 0;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// Runs the program with its arguments (output dropped) and measures it; exits on a failure.
Run Measure(const std::vector<std::string>& command) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen("/dev/null", "w", stderr) == nullptr) {
      _exit(127);
    }
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    fmt::print(stderr, "{} failed\n", command.front());
    std::exit(1);
  }
  return {lhx::bench::Seconds(start), Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
          usage.ru_maxrss / 1024.0};
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path plan;
  fs::path scratch;
  if (argc == 3 && std::string(argv[1]) == "--plan") {
    plan = argv[2];
    scratch = fs::temp_directory_path() / "lhx-bench-gis";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
  } else {
    plan = scratch = lhx::bench::WriteGeneratedPlan(argc, argv, "gis",
                                                    {"rux98", "phs", "ciselnik", "map"})
                         .root;
  }
  setenv("GDAL_DRIVER_PATH", LHX_GDAL_PLUGIN_DIR, 1);
  const std::string gis_out = (scratch / "gis.gpkg").string();
  const std::string driver_out = (scratch / "driver.gpkg").string();
  const std::string copy_out = (scratch / "copy.gpkg").string();
  const Run gis = Measure({LHX_CLI, "-q", "gis", plan.string(), gis_out});
  const Run driver = Measure({"ogr2ogr", "-f", "GPKG", driver_out, plan.string()});
  const Run copy = Measure({"ogr2ogr", "-f", "GPKG", copy_out, gis_out});
  const auto line = [&](const char* what, const Run& run) {
    fmt::print(
        "{:<28} {:7.2f} s ({:6.2f} s CPU) {:7.1f} MB   {:5.2f} x time ({:5.2f} x CPU), "
        "{:6.2f} x memory of the copy\n",
        what, run.seconds, run.cpu_seconds, run.peak_mb, run.seconds / copy.seconds,
        run.cpu_seconds / copy.cpu_seconds, run.peak_mb / copy.peak_mb);
  };
  fmt::print("{}: {} MB GeoPackage\n", plan.string(), fs::file_size(gis_out) / (1024 * 1024));
  line("lhx-cli gis", gis);
  line("ogr2ogr through the driver", driver);
  line("ogr2ogr copy", copy);
  fs::remove_all(scratch);
  return 0;
}
