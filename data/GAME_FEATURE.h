#pragma once
// The features that unlock with chapter progress.

#include "engine/data/EnumNames.h"

enum class GAME_FEATURE { ALL = 0, CHALLENGE = 1, TALENT = 2, HERO = 3, FUSE = 4, HUNT = 5, ENDLESS_SALE = 6, DAILY_LOGIN = 7 };
ENGINE_ENUM_NAMES(GAME_FEATURE, ALL, CHALLENGE, TALENT, HERO, FUSE, HUNT, ENDLESS_SALE, DAILY_LOGIN);
