#include "render/window/FrameHeap.h"

#include <cstdlib>  // defines __GLIBC__ with the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace render {

void FrameHeap::KeepFreedMemory() {
#if defined(__GLIBC__)
    // Up to 64 MB free at the top stays mapped; blocks up to 32 MB (glibc's most) come from
    // the heap rather than from a mapping of their own, unmapped again on free.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace render
