// platform/log/log.cc: builds log lines and writes each in one piece.
#include "platform/log/log.h"

#include <array>
#include <cstdio>
#include <mutex>

#include "platform/process/process.h"

namespace platform::log {
namespace {

std::mutex g_write_mutex;

// The decimal text of every byte value, so formatting a byte is a copy.
struct DecimalTable {
  std::array<std::array<char, 3>, 256> digits;
  std::array<unsigned char, 256> length;

  DecimalTable() : digits(), length() {
    for (int v = 0; v < 256; ++v) {
      char text[4];
      int n = std::snprintf(text, sizeof text, "%d", v);
      for (int i = 0; i < n; ++i) digits[v][i] = text[i];
      length[v] = static_cast<unsigned char>(n);
    }
  }
};

const DecimalTable& Decimals() {
  static const DecimalTable table;
  return table;
}

std::string CurrentPrefix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatPrefix(local);
}

size_t ByteListSize(const std::vector<unsigned char>& bytes) {
  const DecimalTable& table = Decimals();
  size_t size = 2 + (bytes.empty() ? 0 : bytes.size() - 1);
  for (unsigned char b : bytes) size += table.length[b];
  return size;
}

void AppendByteList(const std::vector<unsigned char>& bytes,
                    std::string* line) {
  const DecimalTable& table = Decimals();
  size_t at = line->size();
  size_t size = ByteListSize(bytes);
  // Two bytes of slack: each number is copied as three bytes and the cursor
  // advanced by its length, which avoids a branch but may write past "]".
  line->resize(at + size + 2);
  char* out = line->data() + at;
  *out++ = '[';
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) *out++ = ' ';
    unsigned char b = bytes[i];
    // Copying all three slots and advancing by the length avoids a branch.
    out[0] = table.digits[b][0];
    out[1] = table.digits[b][1];
    out[2] = table.digits[b][2];
    out += table.length[b];
  }
  *out = ']';
  line->resize(at + size);
}

void WriteLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_write_mutex);
  process::WriteToStandardError(line.data(), line.size());
}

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

std::string FormatByteList(const std::vector<unsigned char>& bytes) {
  std::string text;
  AppendByteList(bytes, &text);
  return text;
}

void Println(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinOrdinary(operands) + "\n");
}

void PrintByteList(const std::vector<unsigned char>& bytes) {
  std::string line = CurrentPrefix();
  line.reserve(line.size() + ByteListSize(bytes) + 2);  // one allocation
  AppendByteList(bytes, &line);
  line += '\n';
  WriteLine(line);
}

void Fatal(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinFatal(operands) + "\n");
  process::Exit(1);
}

}  // namespace platform::log
