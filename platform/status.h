// platform/status.h: the outcome of an operation that can fail.
#pragma once

#include <string>
#include <utility>

namespace platform {

// Success carries nothing; a failure carries a message that names the action
// and the object ("open a.dat: No such file or directory").
class [[nodiscard]] Status {
 public:
  Status() = default;  // success

  static Status Error(std::string message) {
    Status s;
    s.failed_ = true;
    s.message_ = std::move(message);
    return s;
  }

  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

}  // namespace platform
