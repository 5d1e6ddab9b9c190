// CardStorePref: the card catalogue and the player's collection.
#pragma once
#include "game/services/Singleton.h"

namespace sw {

class CardStorePref : public Singleton<CardStorePref> {};

}  // namespace sw
