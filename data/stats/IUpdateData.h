#pragma once
// Components that re-read their stats when the stat container on their object refreshes.

class IUpdateData {
public:
    virtual ~IUpdateData() = default;
    virtual void UpdateData() = 0;
};
