// platform/memory/memory_posix.cc: large buffers as anonymous mappings whose
// pages are backed up front (MAP_POPULATE, MADV_POPULATE_WRITE).
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

}  // namespace

void* AllocateBacked(size_t size) {
  if (size < kSmallestMapping) {
    void* p = ::operator new(size, std::nothrow);
    if (p == nullptr) process::Fail("out of memory");
    return p;
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (p == MAP_FAILED) process::Fail("out of memory");
  return p;
}

void FreeBacked(void* p, size_t size) noexcept {
  if (size < kSmallestMapping) {
    ::operator delete(p);
  } else {
    munmap(p, size);
  }
}

Block::Block(size_t capacity) {
  if (capacity == 0) return;
  void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) process::Fail("out of memory");
  data_ = static_cast<unsigned char*>(p);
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

void Block::Populate(size_t begin, size_t end) {
  end = std::min(end, capacity_);
  if (begin >= end) return;
  // madvise() wants a page-aligned start; the mapping itself is one.
  const size_t start = begin - begin % PageSize();
  if (madvise(data_ + start, end - start, MADV_POPULATE_WRITE) == 0) return;
  // Kernels before 5.14 do not know the advice (EINVAL): the pages are then
  // backed by faults as they are written, slower but the same result.
  if (errno == ENOMEM) process::Fail("out of memory");
}

void Block::Release() {
  if (data_ != nullptr) munmap(data_, capacity_);
  data_ = nullptr;
  capacity_ = 0;
}

}  // namespace platform::memory
