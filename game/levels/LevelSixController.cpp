#include "game/levels/LevelSixController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// Level five's releases, then its own.
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0},  {40, 3},  {43, 8},  {45, 2, true},  {48, 6},  {49, 4, true},  {53, 1},  {55, 7, true},
    {59, 5},  {61, 10}, {62, 9},  {66, 11, true}, {67, 12}, {70, 13, true}, {66, 14}, {72, 15},
    {75, 16}, {76, 16}, {80, 17}, {81, 18},       {83, 19}, {85, 20},       {87, 21}, {88, 22},
    {90, 23}, {92, 24}, {92, 25}, {97, 26},       {98, 27}, {98, 28},       {99, 29},
};
}  // namespace

const LevelRules LevelSixController::rules{
    .music = BackgroundMusic::End,
    .releases = releases,
    .regulatorsNeeded = 3,
    .climateLatches = false,
    .pollution = LevelPollution::AreaPerSpot,
    .canFail = true,
    .endFlag = &SaveManager::isLevelSixEnd,
    .starRecord = nullptr,
    .setsStars = false,
};

SW_COMPONENT(LevelSixController)

static const bool flagsReset = RunStatics::Register([] { LevelSixController::ResetFlags(); });

}  // namespace sw
