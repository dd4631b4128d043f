#pragma once
// Warnings about designer data (a formula that divides by zero, rows out of order, a lookup
// of the wrong kind). Each distinct text is written once per world, so a value that is read
// every frame reports its fault once instead of flooding the log.

#include <string>

class DataLog {
public:
    static void warnOnce(const std::string& text);
};
