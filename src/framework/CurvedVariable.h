#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/AnimationCurve.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

/// An authored value that depends on a normalised rate: min + curve(rate) × (max − min),
/// kept between the bounds (min tested first). The rate itself is not clamped.
/// Authored as { "min": 2, "max": 6, "curve": { "keys": [[0, 0], [1, 1]] } }.
template <class T>
class CurvedVariable : public engine::Reflectable {
public:
    T Min() const { return min; }
    T Max() const { return max; }
    virtual T Evaluate(float normalizedRate) const = 0;

    void Reflect(engine::FieldVisitor& fields) override { fields("min", min)("max", max)("curve", curve); }

    T min{};
    T max{};
    engine::AnimationCurve curve;

protected:
    /// Writes "Rate: {0} - Value: {1}" to the log (a tuning aid).
    void LogValue(float rate) const;
    /// LogValue for from, from + step, … while below `to`; `step` > 0 when from < to.
    void LogInterval(float from, float to, float step) const {
        for (float rate = from; rate < to; rate += step) LogValue(rate);
    }
    friend struct CurvedVariableDiagnostics;
};

/// A curved 32-bit float.
class CurvedFloatVariable : public CurvedVariable<float> {
public:
    float Evaluate(float normalizedRate) const override;
};

/// A curved 32-bit integer; the value is truncated toward zero.
class CurvedIntVariable : public CurvedVariable<int> {
public:
    int Evaluate(float normalizedRate) const override;
};

/// One curved float shared between components.
class CurvedFloatVariableAsset : public engine::Asset {
    HOLE_ASSET(CurvedFloatVariableAsset)
public:
    CurvedFloatVariable Variable;
    void Reflect(engine::FieldVisitor& fields) override { fields("Variable", Variable); }
};

/// One curved integer shared between components.
class CurvedIntVariableAsset : public engine::Asset {
    HOLE_ASSET(CurvedIntVariableAsset)
public:
    CurvedIntVariable Variable;
    void Reflect(engine::FieldVisitor& fields) override { fields("Variable", Variable); }
};

/// Reaches the private tuning aids (the authoring tools, and tests).
struct CurvedVariableDiagnostics {
    template <class T>
    static void LogValue(const CurvedVariable<T>& v, float rate) { v.LogValue(rate); }
    template <class T>
    static void LogInterval(const CurvedVariable<T>& v, float from, float to, float step) { v.LogInterval(from, to, step); }
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
