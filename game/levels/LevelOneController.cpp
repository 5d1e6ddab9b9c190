#include "game/levels/LevelOneController.h"

#include "engine/core/RunStatics.h"
#include "engine/data/Declaration.h"

namespace sw {

namespace {
// (level time in seconds, index in Mouse, removed at once with card 5)
constexpr LevelRelease releases[] = {
    {30, 0},
    {43, 1, true},
    {45, 2, true},
};
}  // namespace

const LevelRules LevelOneController::rules{
    .music = BackgroundMusic::LevelOneScene,
    .releases = releases,
    .regulatorsNeeded = 1,
    .climateLatches = true,
    .pollution = LevelPollution::Collector,
    .canFail = false,
    .endFlag = &SaveManager::IsLevelOneEnd,
    .starRecord = &SaveManager::LevelOneStar,
    .setsStars = true,
};

SW_COMPONENT(LevelOneController)

static const bool flagsReset = RunStatics::Register([] { LevelOneController::ResetFlags(); });

}  // namespace sw
