#pragma once

namespace engine {

// How the C library's heap hands memory back (glibc; a no-op with any other C library).
//
// glibc raises its mmap threshold each time a large block is freed, up to 32 MB. After the first
// screen change every decoded sheet then comes from the main heap, and its pages stay with the
// process after the screen is gone: the resident size carries the largest screen's pictures on
// through every later screen. A fixed threshold keeps each large block mapped on its own, so it goes
// back to the system when it is freed. Call once at start-up, before the first picture is loaded.
void settleHeapForLargeBlocks();

// Gives the heap's free pages back to the system; for after a screen's pictures were released.
void returnFreeHeapPages();

}  // namespace engine
