/*
 * Supplies level two's fixed data, fourteen timed releases and the rules record that carries them,
 * for the shared LevelController base to work from.
 */
#include "game/levels/LevelTwoController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0},       {40, 3}, {43, 8},  {45, 2, true}, {48, 6},  {49, 4, true}, {53, 1},
    {55, 7, true}, {59, 5}, {61, 10}, {62, 9},       {64, 13}, {65, 12},      {66, 11},
};
}  // namespace

// Indices 0 to 13 each appear once. Card 5 takes away three of them (2, 4 and 7); enemy 11 is not
// marked here, though level three marks it.
const LevelRules LevelTwoController::rules{
    .music = BackgroundMusic::LevelOneScene,
    .releases = releases,
    .regulatorsNeeded = 2,
    .climateLatches = false,
    .pollution = LevelPollution::TwoAreas,
    .canFail = false,
    .endFlag = &SaveManager::IsLevelTwoEnd,
    .starRecord = &SaveManager::LevelTwoStar,
    .setsStars = false,
};

SW_COMPONENT(LevelTwoController)

static const bool flagsReset = RunStatics::Register([] { LevelTwoController::ResetFlags(); });

}  // namespace sw
