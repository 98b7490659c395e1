// platform/log/byte_list.h: the byte-list line, "[" then every byte as an
// unsigned decimal, single blanks between, then "]", built in two passes
// over slices of the bytes that threads may share out among themselves.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/block.h"

namespace platform::log {

// A log line whose only operand is a byte list: `prefix`, the list, a line
// feed. The bytes are cut into slices of `slice_size` (the last one may be
// shorter); each slice is measured in a first pass, then written at its own
// place in the line in a second. Within a pass, different slices may be
// handled on different threads at once; Place() runs between the passes on
// one thread. Every slice must be measured and written with the same bytes.
class ByteListLine {
 public:
  ByteListLine() = default;
  ByteListLine(std::string_view prefix, size_t size, size_t slice_size);

  size_t slice_count() const { return lengths_.size(); }
  // Slice `i` is bytes [SliceBegin(i), SliceEnd(i)) of the whole.
  size_t SliceBegin(size_t i) const { return i * slice_size_; }
  size_t SliceEnd(size_t i) const;

  // First pass: notes how long slice `i`'s text is.
  void Measure(size_t i, std::span<const unsigned char> slice);
  // Between the passes: places every slice's text and reserves the line,
  // which is backed as the second pass writes it (in huge pages where the
  // system gives them). Ends the process through platform::process::Fail
  // ("out of memory") when the room cannot be had.
  void Place();
  // Second pass: writes slice `i`'s text at its place, touching no byte
  // outside it.
  void Write(size_t i, std::span<const unsigned char> slice);

  // After the second pass: the whole line, line feed included.
  std::span<const char> text() const;

 private:
  std::string prefix_;
  size_t size_ = 0;
  size_t slice_size_ = 1;
  std::vector<size_t> lengths_;  // each slice's text, measured
  std::vector<size_t> offsets_;  // where each slice's text starts
  size_t line_size_ = 0;
  memory::Block line_;
};

// The byte list of `bytes` alone, brackets included, built by ByteListLine
// in one slice on the calling thread.
std::string FormatByteList(std::span<const unsigned char> bytes);

}  // namespace platform::log
