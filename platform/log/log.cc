// platform/log/log.cc: builds log lines and writes each in one piece.
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>

#include "platform/process/process.h"

namespace platform::log {
namespace {

// Held for each whole WriteToStandardError() call, so calls from different threads never overlap.
std::mutex g_write_mutex;

bool WriteLine(const char* line, size_t size) {
  std::lock_guard<std::mutex> lock(g_write_mutex);
  return process::WriteToStandardError(line, size);
}

void WriteLine(const std::string& line) { WriteLine(line.data(), line.size()); }

// A blank goes before every operand but the first. Under the fatal rule it goes only where both
// neighbours are non-text: {Text, Error} gets none, {Error, Error} gets one.
std::string Join(std::initializer_list<Operand> operands, bool fatal_rule) {
  std::string text;
  const Operand* previous = nullptr;
  for (const Operand& operand : operands) {
    bool blank = previous != nullptr &&
                 (!fatal_rule || (!previous->is_text && !operand.is_text));
    if (blank) text += ' ';
    text += operand.text;
    previous = &operand;
  }
  return text;
}

}  // namespace

Operand Text(std::string_view text) { return Operand{std::string(text), true}; }

Operand Error(const Status& status) { return Operand{status.message(), false}; }

// tm_year counts from 1900 and tm_mon from 0. The formatted text is 20 characters, well within 64.
std::string FormatPrefix(const std::tm& local) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d ",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return prefix;
}

std::string JoinOrdinary(std::initializer_list<Operand> operands) {
  return Join(operands, false);
}

std::string JoinFatal(std::initializer_list<Operand> operands) {
  return Join(operands, true);
}

void Println(std::initializer_list<Operand> operands) {
  // Prefix, operands and line feed are joined first, so the line goes out in a single locked
  // write.
  WriteLine(PrefixNow() + JoinOrdinary(operands) + "\n");
}

std::string PrefixNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's `local`, not a static buffer shared between threads.
  localtime_r(&now, &local);
  return FormatPrefix(local);
}

bool WriteFinishedLine(std::span<const char> line) {
  return WriteLine(line.data(), line.size());
}

void Fatal(std::initializer_list<Operand> operands) {
  WriteLine(PrefixNow() + JoinFatal(operands) + "\n");
  // Reached whether or not the write succeeded.
  process::Exit(1);
}

}  // namespace platform::log
