#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace render {

/// Keeps a software rasteriser's worker threads (Mesa llvmpipe's "llvmpipe-N") apart when
/// they are few and have no more processors than they are.
///
/// At the end of each frame llvmpipe wakes all its workers at once while the thread that
/// drew the frame still holds a processor, so the kernel queues two of them on the same
/// one; the other processor, idle a moment later, takes 1.5–5 ms to pull one over. With
/// two workers that halves the rasterising for that long; with each held to a processor of
/// its own the frame no longer waits for it. Where the workers have processors to spare,
/// or are many (one late worker's tiles go to the others), the kernel's placement is left
/// alone; so are other drivers' threads, and other systems.
class RasteriserAffinity {
public:
    /// A thread of this process.
    struct Thread {
        int id = 0;
        std::string name;
    };
    /// A thread to hold to one processor.
    struct Pin {
        int thread = 0;
        int processor = 0;
    };

    /// The most processors for which the workers are held.
    static constexpr std::size_t MostProcessors = 4;

    /// Which of `threads` to hold to which of `processors` (those the process may run on):
    /// worker N to the N-th processor, round the list when there are more workers. Nothing
    /// when there are fewer workers than processors, or more than MostProcessors of these.
    static std::vector<Pin> Plan(const std::vector<Thread>& threads, const std::vector<int>& processors);

    /// Applies the plan to this process's threads, unless $HOLE_RASTERISER_AFFINITY is "off".
    /// Returns how many threads it pinned.
    static int Apply();
};

}  // namespace render
