#pragma once
// Base of the records game code keeps per particle on a dispatcher (by text key). A record
// may be shared by several particles; it lives while any particle or holder keeps it.

namespace engine {

class ParticleClientData {
public:
    virtual ~ParticleClientData() = default;
};

}  // namespace engine
