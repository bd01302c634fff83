#pragma once

namespace render {

/// Keeps memory the frames free for the next frames. The GL driver allocates and frees about
/// a megabyte at the top of the heap each frame; left to its defaults, glibc hands it back to
/// the kernel every time, and the next frame pays page faults to map it again.
class FrameHeap {
public:
    /// Raises the heap's trim and mapping thresholds (glibc; elsewhere it does nothing).
    static void KeepFreedMemory();
};

}  // namespace render
