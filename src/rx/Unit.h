#pragma once

namespace rx {

/// The empty value: a signal that carries no data.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace rx
