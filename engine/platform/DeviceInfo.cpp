/*
 * Reads a 32-character lowercase hex identifier from the data folder, or makes one and tries to
 * store it there, and pairs it with the version fixed at compile time. inFolder drives the rest:
 * isIdentifier decides whether the stored text is kept, and freshIdentifier supplies the
 * replacement.
 */
#include "engine/platform/DeviceInfo.h"

#include <fstream>
#include <random>

#include "engine/core/Log.h"

#ifndef TROVEK_VERSION
#define TROVEK_VERSION "0.1.0"
#endif

namespace engine {
namespace {

bool isIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Not game randomness: an identifier must differ between devices, not repeat with a seed.
std::string freshIdentifier() {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[device() % 16];
    return id;
}

}  // namespace

const char* DeviceInfo::buildVersion() { return TROVEK_VERSION; }

DeviceInfo DeviceInfo::inFolder(const std::filesystem::path& folder) {
    const auto path = folder / FileName;
    {
        // The inner scope closes this reader before the same path is opened for truncating below.
        std::ifstream in(path);
        std::string kept;
        if (in >> kept && isIdentifier(kept)) return DeviceInfo(kept, buildVersion());
    }
    const std::string id = freshIdentifier();
    // With an error code the call does not throw; a folder that cannot be made shows up as a
    // failed stream after the flush.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) Log::warning("cannot keep the device identifier in " + path.string() + ": it lasts for this run only");
    return DeviceInfo(id, buildVersion());
}

}  // namespace engine
