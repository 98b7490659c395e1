// platform/memory/block.h: large write-once buffers whose pages are backed
// by the kernel in a few calls rather than one fault per page.
#pragma once

#include <cstddef>

namespace platform::memory {

// An owning, move-only, uninitialised buffer of `capacity()` bytes. Making it
// only reserves the room, on a huge-page boundary and asking for huge pages;
// Populate() backs a range with memory in one kernel call, which costs far
// less than the page faults of writing into it fresh. Bytes never populated
// are still usable: they are backed when first touched, by whichever thread
// touches them.
class Block {
 public:
  Block() = default;
  // Ends the process through platform::process::Fail ("out of memory") when
  // the room cannot be had, like a failed `new`.
  explicit Block(size_t capacity);
  ~Block();
  Block(Block&& other) noexcept;
  Block& operator=(Block&& other) noexcept;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  size_t capacity() const { return capacity_; }

  // Backs bytes [begin, end) (clipped to the capacity) with memory now. Ends
  // the process through platform::process::Fail when memory runs out; where
  // the system cannot do it up front, the bytes are backed on first touch.
  void Populate(size_t begin, size_t end);

 private:
  void Release();

  unsigned char* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace platform::memory
