// platform/memory/block.h: large write-once buffers in huge pages.
#pragma once

#include <cstddef>

namespace platform::memory {

// An owning, move-only, uninitialised buffer of `capacity()` bytes. Making it
// only reserves the room, on a huge-page boundary and asking for huge pages
// from 1 MiB on (see AllocateBuffer); its pages are backed when first
// touched, by whichever thread touches them, a fault for each 2 MiB. (Backing
// them ahead with MADV_POPULATE_WRITE measured no faster.)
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

 private:
  void Release();

  unsigned char* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace platform::memory
