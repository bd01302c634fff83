#pragma once

namespace engine {

/// The shape of a tween's progress over time. Tweens use OutQuad unless told otherwise.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// `ease` applied to the time fraction `t` (0..1): 0 at 0 and exactly 1 at 1 for every
/// ease; OutBack overshoots past 1 on the way.
float ApplyEase(Ease ease, float t);

}  // namespace engine
