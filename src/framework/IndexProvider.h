#pragma once

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// A sequence of indexes: Current, and Next, the one that would follow (reading it does not move).
class IndexProvider {
public:
    virtual ~IndexProvider() = default;
    int Current() const { return current; }
    virtual int Next() const = 0;
    /// Sets Current to Next.
    void MoveNext() { current = Next(); }

protected:
    IndexProvider(int min, int max, int current) : min(min), max(max), current(current) {}
    int min;
    int max;
    int current;
};

/// min, min + 1, …, max − 1, then back: Next is the greater of min and (Current + 1) mod max.
class CircularIndexProvider : public IndexProvider {
public:
    CircularIndexProvider(int min, int max) : IndexProvider(min, max, min) {}
    /// Starts at `current`; throws std::runtime_error "Invalid next value. Must be between min and max" outside min … max.
    CircularIndexProvider(int min, int max, int current);
    int Next() const override;
};

/// Current + 1 kept within min … max, both included.
class ClampedIndexProvider : public IndexProvider {
public:
    ClampedIndexProvider(int min, int max) : IndexProvider(min, max, min) {}
    int Next() const override;
};

/// A uniformly drawn min ≤ value < max on every read of Next; Current starts at 0.
class RandomIndexProvider : public IndexProvider {
public:
    /// Maximum first, then minimum.
    RandomIndexProvider(int max, int min) : IndexProvider(min, max, 0) {}
    int Next() const override;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
