#include "game/levels/LevelFiveController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// Index 14 comes with index 11 (after 66 s, not 70 s) and index 16 is listed twice: as the level was
// tuned.
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0},       {40, 3},  {43, 8},  {45, 2, true}, {48, 6},        {49, 4, true}, {53, 1},
    {55, 7, true}, {59, 5},  {61, 10}, {62, 9},       {66, 11, true}, {67, 12},      {70, 13, true},
    {66, 14},      {72, 15}, {75, 16}, {76, 16},      {80, 17},       {81, 18},
};
}  // namespace

const LevelRules LevelFiveController::rules{
    .music = BackgroundMusic::LevelTwoScene,
    .releases = releases,
    .regulatorsNeeded = 3,
    .climateLatches = false,
    .pollution = LevelPollution::AreaPerSpot,
    .canFail = true,
    .endFlag = &SaveManager::isLevelFiveEnd,
    .starRecord = nullptr,
    .setsStars = false,
};

SW_COMPONENT(LevelFiveController)

static const bool flagsReset = RunStatics::Register([] { LevelFiveController::ResetFlags(); });

}  // namespace sw
