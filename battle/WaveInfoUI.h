#pragma once
// The wave display: "{0}" the current wave, "{1}" the number of waves (six in the mine, else
// the chapter's), and a fill reset to 0 at every wave. It takes its format from its text when
// none is set, and follows the hub's current wave while enabled.

#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Trovek {

class WaveInfoUI : public engine::Component {
public:
    engine::Ref<engine::Text> waveText;
    engine::Ref<engine::Image> fillProcess;
    std::string waveFormat;

    void UpdateInfoBattle();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<WaveInfoUI>& f);
};

}  // namespace Trovek
