// platform/memory/memory_posix.cc: large buffers as anonymous mappings on
// 2 MiB boundaries, asking for transparent huge pages (MADV_HUGEPAGE), backed
// on first touch; pages handed back with MADV_DONTNEED.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

#include "platform/memory/block.h"
#include "platform/memory/bytes.h"
#include "platform/process/process.h"

namespace platform::memory {
namespace {

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// Below this the heap is cheaper than a mapping of its own, and its memory
// has often been touched before.
constexpr size_t kSmallestMapping = 1 << 20;

size_t RoundUp(size_t size, size_t unit) {
  return (size + unit - 1) / unit * unit;
}

// How much is mapped for `size` bytes: from kSmallestMapping on, whole huge
// pages, which cost at most one more huge page and save a last part in
// hundreds of small faults; below it, whole small pages.
size_t MappedLength(size_t size) {
  return RoundUp(size, size < kSmallestMapping ? PageSize() : kHugePageSize);
}

// A mapping of `size` bytes (see MappedLength) that starts on a huge-page
// boundary: every 2 MiB of it can be one huge page, backed in one fault,
// and whole huge pages can be given back. Ends the process when the address
// space is exhausted.
unsigned char* MapAligned(size_t size) {
  const size_t length = MappedLength(size);
  const size_t padded = length + kHugePageSize;
  void* p = mmap(nullptr, padded, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) process::Fail("out of memory");
  auto* raw = static_cast<unsigned char*>(p);
  const size_t head =
      (kHugePageSize - reinterpret_cast<uintptr_t>(raw) % kHugePageSize) %
      kHugePageSize;
  if (head > 0) munmap(raw, head);
  if (padded - head > length)
    munmap(raw + head + length, padded - head - length);
  // Only advice: without it (or with huge pages off) small pages serve.
  madvise(raw + head, length, MADV_HUGEPAGE);
  return raw + head;
}

}  // namespace

void* AllocateBuffer(size_t size) {
  if (size < kSmallestMapping) {
    void* p = ::operator new(size, std::nothrow);
    if (p == nullptr) process::Fail("out of memory");
    return p;
  }
  return MapAligned(size);
}

void FreeBuffer(void* p, size_t size) noexcept {
  if (size < kSmallestMapping) {
    ::operator delete(p);
  } else {
    munmap(p, MappedLength(size));
  }
}

void GiveBack(void* begin, size_t size) noexcept {
  const auto first = reinterpret_cast<uintptr_t>(begin);
  const uintptr_t start = (first + PageSize() - 1) / PageSize() * PageSize();
  const uintptr_t end = (first + size) / PageSize() * PageSize();
  if (start < end) {
    madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
  }
}

Block::Block(size_t capacity) {
  if (capacity == 0) return;
  data_ = MapAligned(capacity);
  capacity_ = capacity;
}

Block::~Block() { Release(); }

Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Block& Block::operator=(Block&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void Block::Release() {
  if (data_ != nullptr) munmap(data_, MappedLength(capacity_));
  data_ = nullptr;
  capacity_ = 0;
}

}  // namespace platform::memory
