/*
 * Supplies the fourth level's data: twelve timed releases and the rules by which LevelFrame runs,
 * judges and records the level.
 */
#include "game/levels/LevelFourController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0}, {40, 3},       {43, 8}, {45, 2, true}, {48, 6}, {49, 4, true},
    {53, 1}, {55, 7, true}, {59, 5}, {61, 10},      {62, 9}, {66, 11, true},
};
}  // namespace

// climateLatches is false, so dropping from two regulators to one takes that star back; with
// setsStars false, a first win adds to the stored stars.
const LevelRules LevelFourController::rules{
    .music = BackgroundMusic::LevelTwoScene,
    .releases = releases,
    .regulatorsNeeded = 2,
    .climateLatches = false,
    .pollution = LevelPollution::AreaPerSpot,
    .canFail = true,
    .endFlag = &SaveManager::isLevelFourEnd,
    .starRecord = nullptr,
    .setsStars = false,
};

SW_COMPONENT(LevelFourController)

static const bool flagsReset = RunStatics::Register([] { LevelFourController::ResetFlags(); });

}  // namespace sw
