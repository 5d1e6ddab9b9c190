// DialogContent: one dialog in both languages, line by line, a data asset in assets/data/dialogs. The two
// lists hold the same number of lines (a test checks every shipped content).
//
//   { "type": "DialogContent", "CNdialogList": [ "…" ], "ENdialogList": [ "…" ] }
#pragma once
#include <string>
#include <vector>

#include "engine/data/Declaration.h"

namespace sw {

class DialogContent : public DataAsset {
 public:
  std::vector<std::string> CNdialogList;
  std::vector<std::string> ENdialogList;

  static void Declare(Declaration<DialogContent>& d) {
    d.Field("CNdialogList", &DialogContent::CNdialogList).Field("ENdialogList", &DialogContent::ENdialogList);
  }
};

}  // namespace sw
