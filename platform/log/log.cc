// platform/log/log.cc: builds log lines and writes each in one piece.
#include "platform/log/log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/process/process.h"

namespace platform::log {
namespace {

std::mutex g_write_mutex;

// Every byte value's decimal text followed by a blank, in a four-byte slot,
// so formatting a byte is one fixed-size copy and one pointer step.
struct DecimalTable {
  std::array<std::array<char, 4>, 256> text;
  std::array<unsigned char, 256> length;  // digits and the blank

  DecimalTable() : text(), length() {
    for (int v = 0; v < 256; ++v) {
      char digits[5];
      int n = std::snprintf(digits, sizeof digits, "%d ", v);
      std::memcpy(text[v].data(), digits, static_cast<size_t>(n));
      length[v] = static_cast<unsigned char>(n);
    }
  }
};

const DecimalTable& Decimals() {
  static const DecimalTable table;
  return table;
}

// The most bytes WriteByteList() may touch for `count` bytes: four per
// number ("255 "), and the closing bracket.
size_t MaxByteListSize(size_t count) { return 4 * count + 2; }

// Writes the byte list at `out` and returns the end of what it wrote. Each
// slot is copied whole, so up to two bytes past a short number are written
// and then overwritten by the next one.
char* WriteByteList(std::span<const unsigned char> bytes, char* out) {
  const DecimalTable& table = Decimals();
  *out++ = '[';
  for (unsigned char b : bytes) {
    std::memcpy(out, table.text[b].data(), 4);
    out += table.length[b];
  }
  if (!bytes.empty()) --out;  // the blank after the last number
  *out++ = ']';
  return out;
}

std::string CurrentPrefix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatPrefix(local);
}

void WriteLine(const char* line, size_t size) {
  std::lock_guard<std::mutex> lock(g_write_mutex);
  process::WriteToStandardError(line, size);
}

void WriteLine(const std::string& line) { WriteLine(line.data(), line.size()); }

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

std::string FormatByteList(std::span<const unsigned char> bytes) {
  std::string text(MaxByteListSize(bytes.size()), '\0');
  char* end = WriteByteList(bytes, text.data());
  text.resize(static_cast<size_t>(end - text.data()));
  return text;
}

void Println(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinOrdinary(operands) + "\n");
}

void PrintByteList(std::span<const unsigned char> bytes) {
  const std::string prefix = CurrentPrefix();
  // Sized for the longest possible list and left uninitialised: a block this
  // large comes straight from the kernel, and its pages past the real end
  // are never touched, so take no memory. That is cheaper than a pass that
  // counts the exact size, and than zero-filling what is written anyway.
  const size_t capacity = prefix.size() + MaxByteListSize(bytes.size()) + 1;
  std::unique_ptr<char[]> line(new char[capacity]);
  char* end = std::copy(prefix.begin(), prefix.end(), line.get());
  end = WriteByteList(bytes, end);
  *end++ = '\n';
  WriteLine(line.get(), static_cast<size_t>(end - line.get()));
}

void Fatal(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinFatal(operands) + "\n");
  process::Exit(1);
}

}  // namespace platform::log
