#pragma once
// Facts about the device: its unique identifier and the application's version. On desktop
// the identifier is made once and kept in a file of the data folder; tests give both.

#include <filesystem>
#include <string>

namespace engine {

class DeviceInfo {
public:
    static constexpr const char* FileName = "device-id";
    // The application's version as built (TROVEK_VERSION when the build sets it).
    static const char* buildVersion();

    DeviceInfo(std::string uniqueIdentifier, std::string applicationVersion)
        : id_(std::move(uniqueIdentifier)), version_(std::move(applicationVersion)) {}

    // The identifier kept in `folder`, made when there is none (or it does not read). A
    // folder that cannot keep it gives an identifier for this run only, with a warning.
    static DeviceInfo inFolder(const std::filesystem::path& folder);

    const std::string& uniqueIdentifier() const { return id_; }
    const std::string& applicationVersion() const { return version_; }

private:
    std::string id_;
    std::string version_;
};

}  // namespace engine
