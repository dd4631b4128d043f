#pragma once
// Text constants of the game layer.

class Constant {
public:
    // Written before a reward amount in reward cells (the letter x at 80 % size).
    static constexpr const char* FORMAT_REWARD_NUMBER_X = "<size=80%>x</size>";

    class PlacementIcon {
    public:
        static constexpr const char* DragDrop = "DragDrop";
    };
};
