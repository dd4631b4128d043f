#pragma once
// A number that is a constant, a random pick between two constants, a curve, or a random
// pick between two curves, evaluated at a normalised time (0..1) with a random unit. Only
// the two-valued modes draw a random number. Content writes a record of its fields, or a
// plain number for a constant (all three constants take it).

#include "engine/data/CodecContext.h"
#include "engine/data/EnumNames.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

template <class T>
class FieldList;

enum class MinMaxCurveMode { Constant, Curve, TwoCurves, TwoConstants };

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    // A constant; the lower and upper constants take the same value.
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    static MinMaxCurve between(float lo, float hi);
    static MinMaxCurve ofCurve(float multiplier, AnimationCurve c);

    bool drawsRandom() const { return mode == MinMaxCurveMode::TwoConstants || mode == MinMaxCurveMode::TwoCurves; }
    // A constant is answered in place: nearly every curve is one, and emitters ask theirs at
    // every step and spawn.
    float evaluate(float normalizedTime, float randomUnit = 0.0f) const {
        return mode == MinMaxCurveMode::Constant ? constant : evaluateVarying(normalizedTime, randomUnit);
    }
    float evaluateVarying(float normalizedTime, float randomUnit) const;

    static void describe(FieldList<MinMaxCurve>& f);
};

template <class T>
struct ValueCodec;

template <>
struct ValueCodec<MinMaxCurve> {
    static constexpr ValueKind kind = ValueKind::Record;
    static Json encode(const MinMaxCurve& v, EncodeContext& c);
    static void decode(const Json& j, MinMaxCurve& v, DecodeContext& c);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MinMaxCurveMode, Constant, Curve, TwoCurves, TwoConstants);
