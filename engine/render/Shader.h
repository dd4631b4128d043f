#pragma once
// Shader property ids and global shader values. Ids are process-wide and stable for a
// name, so they can be looked up once and kept; global values belong to the current world.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader {
public:
    // The same name always gives the same id; different names give different ids.
    static int propertyToId(std::string_view name);
    // The name an id was made from; empty for an unknown id.
    static std::string propertyName(int id);

    static void setGlobalFloat(int id, float value);
    static void setGlobalColor(int id, const Color& value);
    static void setGlobalVector(int id, const Vector4& value);
    // Unset values read as 0, transparent black and the zero vector.
    static float getGlobalFloat(int id);
    static Color getGlobalColor(int id);
    static Vector4 getGlobalVector(int id);
};

}  // namespace engine
