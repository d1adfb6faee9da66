#include "host/big_allocator.h"

#include <sys/mman.h>

#include <cstdlib>

namespace host {

namespace {

// Blocks from this size on are mapped.
constexpr size_t Mapped_From = size_t(2) << 20;

}  // namespace

void* Big_Allocate(size_t bytes) {
  if (bytes < Mapped_From) {
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  (void)madvise(p, bytes, MADV_HUGEPAGE);  // advice only: without huge pages it still works
  return p;
}

void Big_Free(void* block, size_t bytes) noexcept {
  if (bytes < Mapped_From)
    std::free(block);
  else
    munmap(block, bytes);
}

}  // namespace host
