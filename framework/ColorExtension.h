/*
 * Builds new colours and vectors by copying components, without scaling or limiting them and
 * without changing the inputs.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ColorExtension {
public:
    static engine::Color setAlpha(const engine::Color& colour, float alpha) {
        return {colour.r, colour.g, colour.b, alpha};
    }
    // Black with that alpha.
    static engine::Color converFloatToColorA(float alpha) { return {0, 0, 0, alpha}; }
    // Alpha is dropped here; passing the result to coppyFromVector3 with the same colour restores
    // it.
    static engine::Vector3 convertColortoVector3(const engine::Color& colour) { return {colour.r, colour.g, colour.b}; }
    // (vector.x, vector.y, vector.z) with the colour's alpha.
    static engine::Color coppyFromVector3(const engine::Color& colour, const engine::Vector3& vector) {
        return {vector.x, vector.y, vector.z, colour.a};
    }
};
