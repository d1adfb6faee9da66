/*
 * Reads what the host offers through sysconf and getrlimit, and sets the default pthread
 * attributes and the malloc arena count for threads started later.
 */
#include "host/machine.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace host {

uint64_t Physical_Memory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return uint64_t(pages) * uint64_t(page_size);
}

uint64_t Memory_Limit() {
  uint64_t limit = 0;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r;
    if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) continue;
    // The smaller of the two soft limits wins; 0 stands for none, so the first limit found is
    // taken as it is.
    limit = limit == 0 ? uint64_t(r.rlim_cur) : std::min(limit, uint64_t(r.rlim_cur));
  }
  return limit;
}

void Use_Lean_Threads(uint64_t stack_bytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, size_t(stack_bytes)) == 0) (void)pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
  }
  (void)mallopt(M_ARENA_MAX, 1);
}

}  // namespace host
