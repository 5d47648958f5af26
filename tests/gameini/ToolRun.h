#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace gameinitest {

// What one run of the real binary gave.
struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted.push_back(c);
  }
  return quoted + "'";
}

// Runs gameini with `args`, standard output and error caught in files of `scratch`, standard input
// empty; `environment` ("NAME=value ...") is set for the run.
inline ToolResult RunTool(const std::vector<std::string>& args, const testsupport::TempDir& scratch,
                          const std::string& environment = {}) {
  std::string command = environment.empty() ? std::string() : "env " + environment + " ";
  command += Quoted(GAMEINI_BINARY);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  const std::string out = scratch.File(".out");
  const std::string err = scratch.File(".err");
  command += " </dev/null >" + Quoted(out) + " 2>" + Quoted(err);
  const int raw = std::system(command.c_str());
  ToolResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = testsupport::ReadBytes(out);
  result.err = testsupport::ReadBytes(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

}  // namespace gameinitest
