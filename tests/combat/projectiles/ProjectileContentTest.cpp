// Projectile settings as content writes them.
#include <gtest/gtest.h>

#include <memory>

#include "combat/actions/PlayAudioAction.h"
#include "combat/projectiles/AIFindTargetConfig.h"
#include "combat/projectiles/ArcCircleSpawnConfig.h"
#include "combat/projectiles/ProjectileAbilityData.h"
#include "combat/projectiles/ProjectileHealthConfig.h"
#include "combat/projectiles/ShapeRadiusConfig.h"
#include "combat/projectiles/TravelProjectileTargetPoint.h"
#include "engine/data/JsonCodec.h"
#include "support/WorldTest.h"

namespace {

using ProjectileContentTest = testing_support::WorldTest;

TEST_F(ProjectileContentTest, SetUpRecordsDeathActionsAndAManualTargetAreRead) {
    ProjectileAbilityData data;
    // "$type" names the class to create for each entry. The lists hold base pointers, so the casts
    // below check the class that was made: a wrong one gives null.
    engine::fromJsonText(R"({
        "projectileComponents": [
            {"$type": "ProjectileHealthConfig", "countHitObject": {"constantValue": 3},
             "deathProjectileActions": [{"$type": "PlayAudioAction"}]},
            {"$type": "AIFindTargetConfig", "enableProjectile": {"constantValue": 0}}
        ],
        "travelType": {"$type": "TravelProjectileTargetPoint", "homingData": {
            "isManualTarget": true,
            "manualTarget": {"targetPoint": {"x": 1, "y": 0, "z": 9}, "targetingStatus": "TARGETING"}}},
        "components": [
            {"$type": "ArcCircleSpawnConfig", "data": {"burstCountBinding": true, "angleSpread": 120}},
            {"$type": "ShapeRadiusConfig", "radius": {"constantValue": 2.5}}
        ]
    })", data, "weapon.json");
    // Checked before the values: reading these settings must not log a single warning.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);

    // Sizes are asserted before indexing, here and below, so a short list fails the test instead
    // of reading past its end.
    ASSERT_EQ(data.projectileComponents.size(), 2u);
    auto* health = dynamic_cast<ProjectileHealthConfig*>(data.projectileComponents[0].get());
    ASSERT_NE(health, nullptr);
    // Such values are written as an object with a constantValue, not as a bare number.
    EXPECT_DOUBLE_EQ(health->countHitObject.constantValue, 3);
    ASSERT_EQ(health->deathProjectileActions.size(), 1u);
    EXPECT_NE(dynamic_cast<PlayAudioAction*>(health->deathProjectileActions[0].get()), nullptr);
    auto* finder = dynamic_cast<AIFindTargetConfig*>(data.projectileComponents[1].get());
    ASSERT_NE(finder, nullptr);
    // A written zero must survive the read, since zero is what keeps the finder off a projectile.
    EXPECT_DOUBLE_EQ(finder->enableProjectile.constantValue, 0);

    auto* travel = dynamic_cast<TravelProjectileTargetPoint*>(data.travelType.get());
    ASSERT_NE(travel, nullptr);
    EXPECT_TRUE(travel->homingData->isManualTarget);
    // Asserted because the next two lines read through it.
    ASSERT_TRUE(travel->homingData->manualTarget);
    EXPECT_EQ(travel->homingData->manualTarget->targetPoint, engine::Vector3(1, 0, 9));
    // The text gives the enum value by name, not by number.
    EXPECT_EQ(travel->homingData->manualTarget->targetingStatus, TargetingStatus::TARGETING);

    ASSERT_EQ(data.components.size(), 2u);
    auto* arc = dynamic_cast<ArcCircleSpawnConfig*>(data.components[0].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->data.burstCountBinding);
    EXPECT_FLOAT_EQ(arc->data.angleSpread, 120);
    EXPECT_DOUBLE_EQ(arc->data.burstCountValue.constantValue, 1);  // unwritten fields keep their defaults
    auto* radius = dynamic_cast<ShapeRadiusConfig*>(data.components[1].get());
    ASSERT_NE(radius, nullptr);
    EXPECT_DOUBLE_EQ(radius->radius.constantValue, 2.5);
}

// The round trip goes settings, text, settings, text, and the two texts are compared, so the
// settings classes need no equality of their own.
TEST_F(ProjectileContentTest, WrittenSettingsReadBackTheSame) {
    ProjectileAbilityData data;
    auto health = std::make_shared<ProjectileHealthConfig>();
    health->deathProjectileActions = {std::make_shared<PlayAudioAction>()};
    data.projectileComponents = {health};
    auto arc = std::make_shared<ArcCircleSpawnConfig>();
    // Set away from the default: a value lost on reading would come back as the default and change
    // the second text.
    arc->data.angleSpread = 45;
    data.components = {arc, std::make_shared<ShapeRadiusConfig>()};
    auto travel = std::make_shared<TravelProjectileTargetPoint>();
    // Written straight through both pointers, so a newly made travel must already own its homing
    // data and manual target.
    travel->homingData->manualTarget->targetPoint = {2, 0, 5};
    data.travelType = travel;

    const std::string text = engine::toJsonText(data);
    ProjectileAbilityData read;
    engine::fromJsonText(text, read);
    // The match is exact, so the order of fields and the format of numbers must also be the same
    // on each write.
    EXPECT_EQ(engine::toJsonText(read), text);
}

}  // namespace
