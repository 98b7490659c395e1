// platform/log/byte_list.cc: byte-list text from tables of each byte value's
// decimal text, two bytes per step.
#include "platform/log/byte_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::log {
namespace {

// Texts of up to eight characters are kept as 64-bit words whose bytes in
// memory are the characters, so that copying one out is a single store; the
// tables are built with shifts, which the compiler can evaluate in few steps.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The word whose byte in memory at `position` (0 to 7) is `c`, others zero.
constexpr uint64_t CharAt(char c, int position) {
  const uint64_t byte = static_cast<unsigned char>(c);
  return kLittleEndian ? byte << (8 * position) : byte << (56 - 8 * position);
}

// `word`'s characters moved `count` positions on in memory.
constexpr uint64_t MovedOn(uint64_t word, int count) {
  return kLittleEndian ? word << (8 * count) : word >> (8 * count);
}

// Every byte value's decimal text followed by a blank.
struct DecimalTable {
  uint64_t text[256] = {};
  unsigned char length[256] = {};  // digits and the blank
};

constexpr DecimalTable MakeDecimalTable() {
  DecimalTable table;
  for (int v = 0; v < 256; ++v) {
    int n = 0;
    if (v >= 100)
      table.text[v] |= CharAt(static_cast<char>('0' + v / 100), n++);
    if (v >= 10)
      table.text[v] |= CharAt(static_cast<char>('0' + v / 10 % 10), n++);
    table.text[v] |= CharAt(static_cast<char>('0' + v % 10), n++);
    table.text[v] |= CharAt(' ', n++);
    table.length[v] = static_cast<unsigned char>(n);
  }
  return table;
}

// The same for every pair of bytes ("255 255 " fills a word), the first byte
// in the low half of the index: formatting two bytes per step makes the
// loop's chain of dependent pointer steps half as long, which is what
// bounds it.
struct PairTable {
  uint64_t text[65536] = {};
  unsigned char length[65536] = {};
};

constexpr PairTable MakePairTable(const DecimalTable& one) {
  PairTable table;
  for (int pair = 0; pair < 65536; ++pair) {
    const int first = pair & 0xff, second = pair >> 8;
    table.text[pair] =
        one.text[first] | MovedOn(one.text[second], one.length[first]);
    table.length[pair] =
        static_cast<unsigned char>(one.length[first] + one.length[second]);
  }
  return table;
}

// Both made by the compiler and kept in the binary's read-only data (the
// pairs take 576 KiB): a run neither builds nor zeroes them, and their pages
// come from the page cache.
constexpr DecimalTable kDecimals = MakeDecimalTable();
constexpr PairTable kPairs = MakePairTable(kDecimals);

// The length of the numbers' text, a blank after each: two to four
// characters a byte. Counted in a byte-wide sum per 64 bytes (at most 128),
// a form the compiler turns into vector instructions: several times faster
// than widening every byte's count.
size_t NumbersTextSize(std::span<const unsigned char> bytes) {
  auto extra = [](unsigned char b) { return (b > 9) + (b > 99); };
  size_t size = 2 * bytes.size();
  size_t i = 0;
  for (; i + 64 <= bytes.size(); i += 64) {
    unsigned char block = 0;
    for (size_t j = i; j < i + 64; ++j)
      block = static_cast<unsigned char>(block + extra(bytes[j]));
    size += block;
  }
  for (; i < bytes.size(); ++i) size += static_cast<size_t>(extra(bytes[i]));
  return size;
}

// Writes every byte of `bytes` as its number and a blank from `out` and
// returns the end. Eight-byte slots are copied whole while at least eight
// bytes remain, whose text (16 characters or more) the slot's spill of at
// most 4 cannot pass; the rest is copied exactly, so nothing past the end
// is touched and neighbouring slices can be written at the same time.
char* WriteNumbers(std::span<const unsigned char> bytes, char* out) {
  const PairTable& pairs = kPairs;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 2) {
    const size_t pair = bytes[i] | (size_t{bytes[i + 1]} << 8);
    std::memcpy(out, &pairs.text[pair], 8);
    out += pairs.length[pair];
  }
  const DecimalTable& one = kDecimals;
  for (; i < bytes.size(); ++i) {
    std::memcpy(out, &one.text[bytes[i]], one.length[bytes[i]]);
    out += one.length[bytes[i]];
  }
  return out;
}

}  // namespace

ByteListLine::ByteListLine(std::string_view prefix, size_t size,
                           size_t slice_size)
    : prefix_(prefix),
      size_(size),
      slice_size_(std::max(slice_size, size_t{1})),
      lengths_((size + slice_size_ - 1) / slice_size_, 0) {}

size_t ByteListLine::SliceEnd(size_t i) const {
  return std::min(size_, (i + 1) * slice_size_);
}

void ByteListLine::Measure(size_t i, std::span<const unsigned char> slice) {
  lengths_[i] = NumbersTextSize(slice);
}

void ByteListLine::Place() {
  offsets_.resize(lengths_.size());
  size_t at = prefix_.size() + 1;  // after the prefix and "["
  for (size_t i = 0; i < lengths_.size(); ++i) {
    offsets_[i] = at;
    at += lengths_[i];
  }
  // The last number's blank becomes "]"; an empty list gets one. Then "\n".
  line_size_ = at + (size_ == 0 ? 1 : 0) + 1;
  line_ = memory::Block(line_size_);
  char* line = reinterpret_cast<char*>(line_.data());
  std::copy(prefix_.begin(), prefix_.end(), line);
  line[prefix_.size()] = '[';
  line[line_size_ - 2] = ']';
  line[line_size_ - 1] = '\n';
}

void ByteListLine::Write(size_t i, std::span<const unsigned char> slice) {
  char* line = reinterpret_cast<char*>(line_.data());
  char* end = WriteNumbers(slice, line + offsets_[i]);
  // The last slice's final blank lands where "]" belongs: put it back.
  if (i + 1 == lengths_.size()) *(end - 1) = ']';
}

std::span<const char> ByteListLine::text() const {
  return {reinterpret_cast<const char*>(line_.data()), line_size_};
}

std::string FormatByteList(std::span<const unsigned char> bytes) {
  ByteListLine line("", bytes.size(), bytes.size());
  if (line.slice_count() == 1) line.Measure(0, bytes);
  line.Place();
  if (line.slice_count() == 1) line.Write(0, bytes);
  const std::span<const char> text = line.text();
  return std::string(text.data(), text.size() - 1);  // less the line feed
}

}  // namespace platform::log
