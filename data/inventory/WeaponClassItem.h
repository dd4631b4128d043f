#pragma once
// A weapon family: an identity that equipment, fighter kinds and abilities point to.

#include "data/BaseAbstractItem.h"

class WeaponClassItem : public BaseAbstractItem {};
