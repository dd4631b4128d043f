#pragma once
// The platform services' own connectivity test (the framework has its twin).

namespace Ixel {

class Constants {
public:
    // True when the device reports any kind of network reachability.
    static bool CheckInternet();
};

}  // namespace Ixel
