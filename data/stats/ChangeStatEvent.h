#pragma once
// What stat change listeners receive after a modifier was added.

#include <string>

struct ChangeStatEvent {
    std::string statID;
    double previousValue = 0;
    double currentValue = 0;
};
