// SkillData: one entry of the skill tree, a data asset in assets/data/skills, with its name and description
// in both languages.
//
//   { "type": "SkillData", "skillID": 1, "skillNameEN": "…", "skillNameCN": "…", "skillDetailEN": "…",
//     "skillDetailCN": "…", "isUnlocked": false, "preSkills": [] }
//
// `isUnlocked` and `preSkills` are the tree's authored shape; the purchases follow each side's fixed order.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Declaration.h"

namespace sw {

class SkillData : public DataAsset {
 public:
  std::int32_t skillID = 0;
  std::string skillNameCN;
  std::string skillNameEN;
  std::string skillDetailCN;
  std::string skillDetailEN;
  bool isUnlocked = false;
  std::vector<std::shared_ptr<SkillData>> preSkills;

  static void Declare(Declaration<SkillData>& d) {
    d.Field("skillID", &SkillData::skillID)
        .Field("skillNameCN", &SkillData::skillNameCN)
        .Field("skillNameEN", &SkillData::skillNameEN)
        .Field("skillDetailCN", &SkillData::skillDetailCN)
        .Field("skillDetailEN", &SkillData::skillDetailEN)
        .Field("isUnlocked", &SkillData::isUnlocked)
        .Field("preSkills", &SkillData::preSkills);
  }
};

}  // namespace sw
