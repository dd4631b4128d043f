#pragma once
// Event-bus record: a hero ascended one rank (raised after the save). The info panel redraws
// on it.

struct AscendHeroEvent {};
