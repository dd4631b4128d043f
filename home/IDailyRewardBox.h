#pragma once
// The seven-day login box as the home flow sees it; the box implements this and the home
// screen finds it among the active objects of the loaded scenes (an absent box skips its step).

class IDailyRewardBox {
public:
    virtual ~IDailyRewardBox() = default;
    // A new reward day is due.
    virtual bool CheckShow() = 0;
    virtual void Show() = 0;
};
