#pragma once
// The home icon of the endless offer chain: the time left to 00:00 of the next Monday (game
// clock), "6d 14h 0m" from one whole day on, else "1h 30m 0s".

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class EndlessSaleIcon : public engine::Component {
public:
    engine::Ref<engine::Text> timeToReset;

    void onEnable() override { onUpdate(); }
    void onUpdate() override;

    static void describe(engine::FieldList<EndlessSaleIcon>& f);
};

// Marks the endless offer's icon; no behaviour of its own.
class IconEnlessTreasure : public engine::Component {
public:
    static void describe(engine::FieldList<IconEnlessTreasure>&) {}
};
