// An allocator for the few big arrays of a program that holds a whole file
// in memory (the dupe deleter's lines and sort entries).
//
// Blocks of 2 MiB and more are mapped directly and marked for huge pages:
// touching a fresh 4 KiB page costs a page fault, and on some machines
// (virtual ones in particular) faults are dear enough that taking in a file
// of tens of megabytes costs more in faults than in work. Smaller blocks come
// from the usual heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

// A block of `bytes` for the allocator below (std::bad_alloc when there is
// none), and giving it back.
void* Big_Allocate(size_t bytes);
void Big_Free(void* block, size_t bytes) noexcept;

// The standard library calls an allocator's members by their own names
// (value_type, allocate, deallocate, construct), not by the suite's.
// NOLINTBEGIN(readability-identifier-naming)
template <class T>
class Big_Allocator {
 public:
  using value_type = T;

  Big_Allocator() = default;
  template <class U>
  Big_Allocator(const Big_Allocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(Big_Allocate(n * sizeof(T)));
  }

  void deallocate(T* p, size_t n) noexcept { Big_Free(p, n * sizeof(T)); }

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
};
// NOLINTEND(readability-identifier-naming)

// A vector whose big blocks are mapped as above.
template <class T>
using Big_Vector = std::vector<T, Big_Allocator<T>>;

}  // namespace host
