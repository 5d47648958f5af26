/*
 * Times two programs, orvoini and pelkini, from being spawned to reporting their first painted
 * screen, once with bare settings and once with the big game files. Each iteration starts a new
 * process, SecondsToFirstScreen watches its output through a pipe, and Start passes the seconds on
 * as the iteration's time. LineCount times wc over the big files as a yardstick.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/GameFiles.h"
#include "platform/CodePage.h"
#include "platform/PrivateProfile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The programs of the same build, beside this benchmark's folder.
std::string ProgramPath(const std::string& name) {
  // For a benchmark at /b/bench/startup_bench, the two parent steps give /b, and orvoini is found
  // at /b/apps/orvoini/orvoini.
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / name / name)
      .string();
}

// Settings files of their own: empty for the bare start; for the big game, each program's own
// settings naming the 1,000,000-entry Big5 text table (orvoini's also describing its data
// file's columns).
struct StartFiles {
  StartFiles() {
    const benchsupport::GameFiles& files = benchsupport::Files();
    std::string pattern = (fs::temp_directory_path() / "startup-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    bareSettings = folder + "/bare.ini";
    olderSettings = folder + "/OrvoIni.ini";
    newerSettings = folder + "/Pelkini.ini";
    ::close(::open(bareSettings.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    // The shared settings are copied first, so the text table's name is added to the copy and the
    // shared file stays as it was.
    fs::copy_file(files.settings, olderSettings);
    const std::string table = platform::Utf8ToGbk(files.textBig5);
    platform::WriteProfileString(olderSettings, "OrvoEdit", "TermText", table);
    platform::WriteProfileString(newerSettings, "PelkIni", "TermText", table);
  }
  ~StartFiles() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  std::string folder, bareSettings, olderSettings, newerSettings;
};

const StartFiles& Files() {
  static const StartFiles files;
  return files;
}

// Starts `argv` with `wanted` as the value of the first-screen probe, and returns the seconds
// until the program says its first screen is painted; negative when it ends or stays silent
// for a minute instead. The program is ended either way.
double SecondsToFirstScreen(const std::vector<std::string>& argv, const char* wanted) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    // rfind at position 0 tests for a prefix. An inherited probe variable is left out so that the
    // child sees just the value added below.
    if (std::string(*entry).rfind("GAMEINIEDITORS_FIRST_SCREEN=", 0) != 0)
      environment.emplace_back(*entry);
  }
  environment.push_back(std::string("GAMEINIEDITORS_FIRST_SCREEN=") + wanted);
  if (!std::getenv("QT_QPA_PLATFORM")) environment.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> args, envs;
  // The pointers borrow from argv and environment, so neither may change from here until the
  // spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envs.push_back(const_cast<char*>(e.c_str()));
  envs.push_back(nullptr);

  int out[2];
  // Both ends close in the child on exec, but the duplicate made on its stdout stays open. Once
  // the parent closes its own write end, a program that exits gives end of file here instead of a
  // wait for the timeout.
  if (::pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The clock starts before the spawn, so creating the process and loading the program count.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  // posix_spawn returns an error number, not -1, and takes args[0] as a path without searching
  // PATH.
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envs.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  double seconds = -1;
  if (spawned == 0) {
    std::string said;
    char buffer[256];
    pollfd wait{out[0], POLLIN, 0};
    // The text is gathered and searched as a whole because a read may split the marker, as in
    // "first scr" and "een". The 60000 ms limit starts again with each poll.
    while (said.find("first screen\n") == std::string::npos && ::poll(&wait, 1, 60000) > 0) {
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      said.append(buffer, static_cast<size_t>(got));
    }
    // The loop also ends on timeout or end of file, so the marker is checked again. The time is
    // taken before the program is killed and reaped, which keeps that work out of the result.
    if (said.find("first screen\n") != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  ::close(out[0]);
  return seconds;
}

void Start(benchmark::State& state, const std::vector<std::string>& argv, const char* wanted) {
  for (auto _ : state) {
    const double seconds = SecondsToFirstScreen(argv, wanted);
    if (seconds < 0) {
      state.SkipWithError("no first screen");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void OrvoIniBare(benchmark::State& state) {
  Start(state, {ProgramPath("orvoini"), "--settings", Files().bareSettings}, "window");
}
// The arguments are built before Start runs, so generating the big files is not part of a start's
// time.
void OrvoIniBigGame(benchmark::State& state) {
  Start(state,
        {ProgramPath("orvoini"), "--settings", Files().olderSettings,
         benchsupport::Files().olderData},
        "rows");
}
void PelkIniBare(benchmark::State& state) {
  Start(state, {ProgramPath("pelkini"), "--settings", Files().bareSettings}, "window");
}
void PelkIniBigGame(benchmark::State& state) {
  Start(state,
        {ProgramPath("pelkini"), "--settings", Files().newerSettings,
         benchsupport::Files().newerData},
        "rows");
}

// What counting the lines of both files costs, the floor under reading them.
void LineCount(benchmark::State& state) {
  const benchsupport::GameFiles& files = benchsupport::Files();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The quotes keep a path with spaces together as one argument in the shell, whose own start is
    // part of the measured time.
    const std::string command =
        "wc -l '" + files.textBig5 + "' '" + files.olderData + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("wc failed");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

constexpr auto kMs = benchmark::kMillisecond;
// UseManualTime makes the library use the seconds given to SetIterationTime. Otherwise it would
// time the whole loop body, including the setup before the spawn and the wait for the killed
// program.
BENCHMARK(OrvoIniBare)->Name("startup/orvoini/Bare")->UseManualTime()->Unit(kMs);
BENCHMARK(OrvoIniBigGame)->Name("startup/orvoini/BigGame")->UseManualTime()->Unit(kMs);
BENCHMARK(PelkIniBare)->Name("startup/pelkini/Bare")->UseManualTime()->Unit(kMs);
BENCHMARK(PelkIniBigGame)->Name("startup/pelkini/BigGame")->UseManualTime()->Unit(kMs);
BENCHMARK(LineCount)->Name("anchor/LineCount/BigGame")->UseManualTime()->Unit(kMs);

}  // namespace
