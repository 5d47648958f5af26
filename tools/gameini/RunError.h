#pragma once

#include <stdexcept>
#include <string>

namespace gameini {

// A reason the command cannot run, said on standard error as "FILE:LINE: message" (or without
// the parts that are not known); the tool then exits with status 2.
class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& message, std::string file = {}, long line = 0)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}

  const std::string& File() const { return file_; }
  long Line() const { return line_; }
  std::string Describe() const {
    std::string text;
    if (!file_.empty())
      text = file_ + (line_ > 0 ? std::string(":").append(std::to_string(line_)) : std::string()) +
             ": ";
    return text + what();
  }

 private:
  std::string file_;
  long line_;
};

}  // namespace gameini
