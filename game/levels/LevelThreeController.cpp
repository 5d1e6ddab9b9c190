/*
 * Supplies level three's fixed data, a table of timed enemy releases and the rules record that
 * carries it, while the behaviour comes from the shared LevelController base.
 */
#include "game/levels/LevelThreeController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0},       {40, 3},  {43, 8},        {45, 2, true}, {48, 6},  {49, 4, true}, {53, 1},
    {55, 7, true}, {59, 5},  {61, 10},       {62, 9},       {64, 13}, {65, 12},      {66, 11, true},
    {70, 14},      {75, 15}, {76, 16, true}, {78, 17},      {80, 18}, {81, 19},      {82, 20, true},
    {85, 21},      {87, 22}, {88, 23},       {90, 24},      {91, 25},
};
}  // namespace

// The table names indices 0 to 25 once each, so `Mouse` needs twenty-six entries. With card 5 in
// effect the six marked releases bring nothing, which leaves twenty.
const LevelRules LevelThreeController::rules{
    .music = BackgroundMusic::LevelOneScene,
    .releases = releases,
    .regulatorsNeeded = 2,
    .climateLatches = false,
    .pollution = LevelPollution::AreaPerSpot,
    .canFail = true,
    .endFlag = &SaveManager::isLevelThreeEnd,
    .starRecord = nullptr,
    .setsStars = false,
};

// The static below exists for its initializer, which hands ResetFlags to RunStatics.
SW_COMPONENT(LevelThreeController)

static const bool flagsReset = RunStatics::Register([] { LevelThreeController::ResetFlags(); });

}  // namespace sw
