// RichLabel: a Label whose text carries markup (see RichText.h): <color=#rrggbb>, <b>, <size=N>, nested;
// unknown tags are shown as written. `visibleCharacters` shows only the first N characters (code points,
// tags not counted; -1 shows all): the typewriter types a line by raising it. Hidden characters keep their
// place, so the line does not re-wrap while it types. A render happens only when the text, the style,
// the colour or the visible count change; alpha is applied when drawing.
//
//   { "type": "RichLabel", "text": "Collect <color=#ffd166><b>10</b> power</color>", "fontSize": 40 }
#pragma once
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace sw {

class RichLabel : public Label {
 public:
  int visibleCharacters = -1;

  // The parsed text (runs, plain text, character count), parsed again only after a change.
  const RichText& Parsed() const;
  int CharacterCount() const { return Parsed().characters; }

  static void Declare(Declaration<RichLabel>& d) {
    DeclareLabel(d);
    d.Field("visibleCharacters", &RichLabel::visibleCharacters);
  }

 protected:
  bool Changed() const override;
  void Remember() override;
  void BuildRequest(TextRequest& request) const override;
  Color Tint() const override;

 private:
  TextRun RichBase() const;
  struct ParseKey {
    std::string text;
    TextRun base;
    bool valid = false;
  };
  mutable ParseKey parsedFor_;
  mutable RichText parsed_;
  Color renderedColor_;
  int renderedVisible_ = -1;
};

}  // namespace sw
