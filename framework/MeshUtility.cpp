/*
 * Builds a circular sector as a triangle fan around one shared centre vertex.
 */
#include "framework/MeshUtility.h"

#include <cmath>
#include <numbers>

std::unique_ptr<engine::Mesh> MeshUtility::GenerateArchMesh(float radius, float angle) {
    constexpr int Steps = 100;
    auto mesh = std::make_unique<engine::Mesh>("Arch");
    mesh->vertices.reserve(Steps + 2);
    mesh->vertices.push_back(engine::Vector3::zero());
    // The bound is inclusive because 100 steps need 101 arc points; with angle 90, k = 50 lies at
    // 45 degrees.
    for (int k = 0; k <= Steps; ++k) {
        const double theta = static_cast<double>(angle) * k / Steps * std::numbers::pi / 180.0;
        mesh->vertices.emplace_back(static_cast<float>(std::cos(theta) * radius),
                                    static_cast<float>(std::sin(theta) * radius), 0.0f);
    }
    // Sized from the vertex list, so this has to follow the loop that fills it.
    mesh->normals.assign(mesh->vertices.size(), engine::Vector3::forward());
    mesh->colors.assign(mesh->vertices.size(), engine::Color::white());
    for (int i = 2; i <= Steps + 1; ++i) mesh->triangles.insert(mesh->triangles.end(), {0, i - 1, i});
    mesh->recalculateBounds();
    return mesh;
}
