#include "engine/core/Log.h"

int main() {
    engine::Log::info("trovek");
    return 0;
}
