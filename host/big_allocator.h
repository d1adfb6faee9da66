// An allocator for the few big arrays of a program that holds a whole file
// in memory (the dupe deleter's lines and sort entries).
//
// Blocks of 2 MiB and more are mapped directly and marked for huge pages:
// touching a fresh 4 KiB page costs a page fault, and on some machines
// (virtual ones in particular) faults are dear enough that taking in a file
// of tens of megabytes costs more in faults than in work. Smaller blocks come
// from the usual heap.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

template <class T>
class Big_Allocator {
 public:
  using value_type = T;

  Big_Allocator() = default;
  template <class U>
  Big_Allocator(const Big_Allocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    size_t bytes = n * sizeof(T);
    if (bytes < Mapped_From) {
      void* p = std::malloc(bytes == 0 ? 1 : bytes);
      if (!p) throw std::bad_alloc();
      return static_cast<T*>(p);
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    (void)madvise(p, bytes, MADV_HUGEPAGE);  // advice only: without huge pages it still works
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) noexcept {
    size_t bytes = n * sizeof(T);
    if (bytes < Mapped_From)
      std::free(p);
    else
      munmap(p, bytes);
  }

  // A new element of a type without a constructor is left as it is, not
  // zeroed: the program writes every element before it reads it, and zeroing
  // would touch every page of a big block a second time.
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const Big_Allocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr size_t Mapped_From = size_t(2) << 20;
};

// A vector whose big blocks are mapped as above.
template <class T>
using Big_Vector = std::vector<T, Big_Allocator<T>>;

}  // namespace host
