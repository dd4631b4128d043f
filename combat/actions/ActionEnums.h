#pragma once
// Settings of the action steps that find, create and place abilities and effects.
//   AbilityContainer      where abilities are searched: the step's node, its combat root,
//                         its owner fighter or its original root
//   TriggerAbilityMode    how a found or created ability is triggered: plainly, at the play
//                         position, aimed at the step's node, or not at all
//   CombatSpace           where a created object is parented: the world, the step's node
//                         (or player), the owner, the target
//   ImpactIgnoreSyncMode  which ignore list an ability created on the spot starts from

#include "engine/data/EnumNames.h"

enum class AbilityContainer { CALLER = 0, ROOT = 1, OWNER = 2, ORIGINAL_ROOT = 3 };
ENGINE_ENUM_NAMES(AbilityContainer, CALLER, ROOT, OWNER, ORIGINAL_ROOT);

enum class TriggerAbilityMode { Normal = 0, Position = 1, Caller = 2, Target = 3 };
ENGINE_ENUM_NAMES(TriggerAbilityMode, Normal, Position, Caller, Target);

enum class CombatSpace { WORLD = 0, LOCAL = 1, OWNER = 2, TARGET = 3 };
ENGINE_ENUM_NAMES(CombatSpace, WORLD, LOCAL, OWNER, TARGET);

enum class ImpactIgnoreSyncMode { Self = 0, Linked = 1, OriginalRoot = 2 };
ENGINE_ENUM_NAMES(ImpactIgnoreSyncMode, Self, Linked, OriginalRoot);
