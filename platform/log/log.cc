// platform/log/log.cc: builds log lines and writes each in one piece.
#include "platform/log/log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/memory/block.h"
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

// The same for every pair of bytes, in an eight-byte slot ("255 255 " fills
// one): formatting two bytes per step makes the loop's chain of dependent
// pointer steps half as long, which is what bounds it. 576 KiB, built once.
struct PairTable {
  std::array<std::array<char, 8>, 65536> text;
  std::array<unsigned char, 65536> length;

  PairTable() : text(), length() {
    const DecimalTable& one = Decimals();
    for (size_t pair = 0; pair < 65536; ++pair) {
      const size_t first = pair & 0xff, second = pair >> 8;
      std::memcpy(text[pair].data(), one.text[first].data(), 4);
      std::memcpy(text[pair].data() + one.length[first],
                  one.text[second].data(), 4);
      length[pair] =
          static_cast<unsigned char>(one.length[first] + one.length[second]);
    }
  }
};

const PairTable& DecimalPairs() {
  static const PairTable table;
  return table;
}

// Room WriteNumbers() may touch beyond what it writes: a slot is copied
// whole even when the numbers in it are shorter.
constexpr size_t kSlotOverrun = 8;

// The most bytes a byte list of `count` bytes may take: four per number
// ("255 "), and the brackets less the last blank.
size_t MaxByteListSize(size_t count) { return 4 * count + 2; }

// Writes every byte of `bytes` as its number and a blank, from `out`, and
// returns the end of what it wrote.
char* WriteNumbers(std::span<const unsigned char> bytes, char* out) {
  const PairTable& pairs = DecimalPairs();
  size_t i = 0;
  for (; i + 2 <= bytes.size(); i += 2) {
    const size_t pair = bytes[i] | (size_t{bytes[i + 1]} << 8);
    std::memcpy(out, pairs.text[pair].data(), 8);
    out += pairs.length[pair];
  }
  if (i < bytes.size()) {
    const DecimalTable& one = Decimals();
    std::memcpy(out, one.text[bytes[i]].data(), 4);
    out += one.length[bytes[i]];
  }
  return out;
}

// Ends the list whose numbers end at `out`; returns the new end.
char* CloseByteList(bool is_empty, char* out) {
  if (!is_empty) --out;  // the blank after the last number
  *out++ = ']';
  return out;
}

// Input bytes per piece of a large byte list: their text (up to 256 KiB) is
// small enough that the pages the kernel has just zeroed for it are still in
// the cache when the text overwrites them. Even, so no pair is split.
constexpr size_t kPieceSize = 64 * 1024;

// WriteNumbers() into `line` from `out`, one piece at a time, having the
// kernel back each piece's worst-case room just before it is written.
char* WriteNumbersPopulating(std::span<const unsigned char> bytes,
                             memory::Block* line, char* out) {
  const char* base = reinterpret_cast<const char*>(line->data());
  size_t backed = static_cast<size_t>(out - base);
  while (!bytes.empty()) {
    const auto piece = bytes.first(std::min(bytes.size(), kPieceSize));
    const size_t room = static_cast<size_t>(out - base) + 4 * piece.size();
    line->Populate(backed, room + kSlotOverrun);
    backed = room + kSlotOverrun;
    out = WriteNumbers(piece, out);
    bytes = bytes.subspan(piece.size());
  }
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
  std::string text(MaxByteListSize(bytes.size()) + kSlotOverrun, '\0');
  text[0] = '[';
  char* end = WriteNumbers(bytes, text.data() + 1);
  end = CloseByteList(bytes.empty(), end);
  text.resize(static_cast<size_t>(end - text.data()));
  return text;
}

void Println(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinOrdinary(operands) + "\n");
}

void PrintByteList(std::span<const unsigned char> bytes) {
  const std::string prefix = CurrentPrefix();
  // Room for the longest possible list, so no pass is spent counting; the
  // pages past the real end are never backed, so they cost no memory.
  memory::Block line(prefix.size() + MaxByteListSize(bytes.size()) + 1 +
                     kSlotOverrun);
  char* start = reinterpret_cast<char*>(line.data());
  char* end = std::copy(prefix.begin(), prefix.end(), start);
  *end++ = '[';
  end = WriteNumbersPopulating(bytes, &line, end);
  end = CloseByteList(bytes.empty(), end);
  *end++ = '\n';
  WriteLine(start, static_cast<size_t>(end - start));
}

void Fatal(std::initializer_list<Operand> operands) {
  WriteLine(CurrentPrefix() + JoinFatal(operands) + "\n");
  process::Exit(1);
}

}  // namespace platform::log
