#include "engine/platform/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// Above the size of a label's or a small frame's picture, below any sheet's.
constexpr int kMmapThreshold = 256 * 1024;
}  // namespace

void settleHeapForLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

void returnFreeHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
