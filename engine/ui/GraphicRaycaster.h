#pragma once
// Makes the graphics of the canvas on its object touchable. Graphics whose nearest canvas
// has no enabled raycaster receive no pointer hits.

#include "engine/scene/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
public:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace engine
