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

// Returns `size` bytes whose pages are already backed; small sizes come from
// the ordinary heap, large ones from a mapping of their own that starts on a
// huge-page boundary and asks for huge pages. Ends the process through platform::process::Fail ("out
// of memory") when the memory cannot be had.
void* AllocateBacked(size_t size);
// Frees what AllocateBacked(size) returned, with the same `size`.
void FreeBacked(void* p, size_t size) noexcept;

// `size` rounded up to whole pages.
size_t RoundUpToPage(size_t size);

// Returns the whole pages within [begin, begin + size) to the system: their
// bytes are no longer needed and read as zero if touched again. For memory
// of AllocateBacked() or a Block, whose bytes stay usable.
void GiveBack(void* begin, size_t size) noexcept;

// Hands out AllocateBacked() memory, and leaves elements that are made
// without a value uninitialised instead of zeroing them: a vector sized with
// resize(n) or Bytes(n) is written over next anyway, and zeroing hundreds of
// megabytes first is a whole extra pass.
template <typename T>
struct BackedAllocator {
  using value_type = T;

  BackedAllocator() = default;
  template <typename U>
  BackedAllocator(const BackedAllocator<U>&) {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    return static_cast<T*>(AllocateBacked(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { FreeBacked(p, n * sizeof(T)); }

  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const BackedAllocator&, const BackedAllocator&) {
    return true;
  }
};

using Bytes = std::vector<unsigned char, BackedAllocator<unsigned char>>;

}  // namespace platform::memory
