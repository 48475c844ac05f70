// Times `lhx-cli validate` of the large plan's export with map against `xmllint --valid
// --noout --stream` of the same file: both stream the file and check it against its DTD, so
// xmllint's time and memory are what a streaming check costs. Each command runs as a child
// process, the two in turns (three runs each); the figures are the children's own processor
// times and peak memory, the ratio is the median of the pairs' ratios.
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  int status = -1;
  double cpu_seconds = 0;
  double peak_megabytes = 0;
};

// Runs `args` with its output thrown away and measures it.
Run Measure(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    rusage usage{};
    int status = 0;
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      run.peak_megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The machine's load over the last minute: the figures of a busy machine say less (the ratio,
// from the same run, less so than the times).
double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string option = argc == 3 ? argv[1] : "";
  fs::path root = fs::temp_directory_path() / "lhx-bench-validate";
  std::string xml;
  if (option == "--file") {
    xml = argv[2];
  } else {
    fs::remove_all(root);
    std::vector<std::string> build = {LHX_PLANBUILDER, "--out", (root / "plan").string(),
                                      "--forms",       "rux98", "phs",
                                      "map",           "scripts"};
    if (option == "--compartments") {
      for (const char* arg : {"--groups", "106", "--seed", "20260101", "--compartments"})
        build.emplace_back(arg);
      build.emplace_back(argv[2]);
    } else {
      build.emplace_back("--large");
    }
    if (Measure(build).status != 0 ||
        Measure({LHX_CLI, "export", (root / "plan" / "PLAN98").string(), (root / "out").string(),
                 "--map"})
                .status != 0) {
      fmt::print("the plan could not be generated and exported\n");
      return 1;
    }
    xml = (root / "out" / "ISHULXML" / "602.xml").string();
  }
  std::error_code error;
  const auto size = fs::file_size(xml, error);
  if (error) {
    fmt::print("{}: {}\n", xml, error.message());
    return 1;
  }
  fmt::print("file {} ({} MB), load average {:.2f}\n", xml, size / (1024 * 1024), LoadAverage());
  std::vector<double> ratios, validate_seconds, xmllint_seconds;
  double validate_peak = 0, xmllint_peak = 0;
  for (int i = 0; i < 3; ++i) {
    const Run validate = Measure({LHX_CLI, "validate", xml});
    const Run xmllint = Measure({XMLLINT, "--valid", "--noout", "--stream", xml});
    if (validate.status != 0 || xmllint.status != 0) {
      fmt::print("a check failed: lhx-cli validate exit {}, xmllint exit {}\n", validate.status,
                 xmllint.status);
      return 1;
    }
    validate_seconds.push_back(validate.cpu_seconds);
    xmllint_seconds.push_back(xmllint.cpu_seconds);
    ratios.push_back(validate.cpu_seconds / xmllint.cpu_seconds);
    validate_peak = std::max(validate_peak, validate.peak_megabytes);
    xmllint_peak = std::max(xmllint_peak, xmllint.peak_megabytes);
  }
  fmt::print("lhx-cli validate: {:.2f} s, peak memory {:.0f} MB\n", Median(validate_seconds),
             validate_peak);
  fmt::print("xmllint --valid --noout --stream: {:.2f} s, peak memory {:.0f} MB\n",
             Median(xmllint_seconds), xmllint_peak);
  fmt::print("ratio validate / xmllint: {:.2f} (median of 3 pairs), load average {:.2f}\n",
             Median(ratios), LoadAverage());
  if (option != "--file") fs::remove_all(root);
  return 0;
}
