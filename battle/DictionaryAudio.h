#pragma once
// A weapon's sound for one named state ("Default", "Drop"): the clip set directly, else the
// one its reference loads.

#include "data/DictionaryObject.h"
#include "engine/audio/AudioClip.h"

namespace Sabrel::UI::Battle {

using DictionaryAudio = DictionaryEngineObject<engine::AudioClip>;

}  // namespace Sabrel::UI::Battle
