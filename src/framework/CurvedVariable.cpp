/*
 * Maps a rate through an authored curve onto the span from min to max, as float or int. Both
 * versions clamp the result, since a curve may leave the range 0 to 1.
 */
#include "framework/CurvedVariable.h"

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_ASSET(CurvedFloatVariableAsset)
HOLE_REGISTER_ASSET(CurvedIntVariableAsset)

template <class T>
void CurvedVariable<T>::LogValue(float rate) const {
    engine::Log::Info(engine::Format("Rate: {0} - Value: {1}", rate, Evaluate(rate)));
}

// LogValue is defined in this source file, so both value types are instantiated here for callers
// elsewhere.
template class CurvedVariable<float>;
template class CurvedVariable<int>;

float CurvedFloatVariable::Evaluate(float normalizedRate) const {
    const float f = curve.Evaluate(normalizedRate);
    // With min 2 and max 6, a curve value of 0.5 gives 4, and 1.5 gives 8, which is cut to 6
    // below.
    const float v = min + f * (max - min);
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

int CurvedIntVariable::Evaluate(float normalizedRate) const {
    const float f = curve.Evaluate(normalizedRate);
    // The span in 64 bits: max − min may pass the range of int.
    const float d = static_cast<float>(std::int64_t{max} - min);
    float v = f * d + static_cast<float>(min);
    if (v < static_cast<float>(min)) v = static_cast<float>(min);
    else if (v > static_cast<float>(max)) v = static_cast<float>(max);
    // As a float, a max of 2147483647 rounds up to 2147483648, which a plain cast could not hold
    // in an int.
    return engine::SaturatedInt(v);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
