// ManagersLoader: makes the nine long-lived managers from their templates, once per run, and keeps them
// across scene loads. Any scene may carry one; only the first that runs with every template set does
// the work. A manager already present (say, placed in the scene for testing) is replaced by the copy.
#pragma once
#include "engine/data/Assets.h"
#include "engine/data/Declaration.h"

namespace sw {

class ManagersLoader : public Component {
 public:
  Template AudioPrf;
  Template CursorPrf;
  Template TransPrf;
  Template LangPrf;
  Template SavePrf;
  Template DialogPrf;
  Template GaMPrf;
  Template EventPrf;
  Template CardStorePrf;

  static inline bool isInit = false;  // the managers of this run exist

  void OnCreate() override;

  static void Declare(Declaration<ManagersLoader>& d) {
    d.Field("AudioPrf", &ManagersLoader::AudioPrf)
        .Field("CursorPrf", &ManagersLoader::CursorPrf)
        .Field("TransPrf", &ManagersLoader::TransPrf)
        .Field("LangPrf", &ManagersLoader::LangPrf)
        .Field("SavePrf", &ManagersLoader::SavePrf)
        .Field("DialogPrf", &ManagersLoader::DialogPrf)
        .Field("GaMPrf", &ManagersLoader::GaMPrf)
        .Field("EventPrf", &ManagersLoader::EventPrf)
        .Field("CardStorePrf", &ManagersLoader::CardStorePrf);
  }

 private:
  template <class Manager>
  void Make(const Template& prefab);
};

}  // namespace sw
