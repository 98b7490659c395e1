// platform/memory/bytes.h: a byte vector for large buffers that are about to
// be written whole, such as a file read into memory or its decryption.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace platform::memory {

// The size of a transparent huge page on x86-64 and most arm64 systems.
constexpr size_t kHugePageSize = size_t{2} << 20;

// Returns `size` uninitialised bytes. Small sizes come from the ordinary
// heap; large ones from a mapping of their own that starts on a huge-page
// boundary and asks for huge pages, backed as they are first written, a
// fault for each 2 MiB (so threads that fill parts of it each back their
// own). Ends the process through platform::process::Fail ("out of memory")
// when the memory cannot be had.
void* AllocateBuffer(size_t size);
// Frees what AllocateBuffer(size) returned, with the same `size`.
void FreeBuffer(void* p, size_t size) noexcept;

// Returns the whole pages within [begin, begin + size) to the system: their
// bytes are no longer needed and read as zero if touched again. For memory
// of AllocateBuffer() or a Block, whose bytes stay usable.
void GiveBack(void* begin, size_t size) noexcept;

// Hands out AllocateBuffer() memory, and leaves elements that are made
// without a value uninitialised instead of zeroing them: a vector sized with
// resize(n) or Bytes(n) is written over next anyway, and zeroing hundreds of
// megabytes first is a whole extra pass.
template <typename T>
struct BufferAllocator {
  using value_type = T;

  BufferAllocator() = default;
  template <typename U>
  BufferAllocator(const BufferAllocator<U>&) {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    return static_cast<T*>(AllocateBuffer(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { FreeBuffer(p, n * sizeof(T)); }

  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const BufferAllocator&, const BufferAllocator&) {
    return true;
  }
};

using Bytes = std::vector<unsigned char, BufferAllocator<unsigned char>>;

}  // namespace platform::memory
