// CardStorePref: the card catalogue and the player's collection.
// A shell until the cards work is built: so far only its name, for the code that already refers to it.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class CardStorePref : public Singleton<CardStorePref> {};

}  // namespace sw
