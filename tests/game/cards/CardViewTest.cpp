// The card view template drawn with the real font, in both languages: every shipped card's name, type,
// level and effect fit the places the card has for them, so no text runs off a card on a phone.
#include <gtest/gtest.h>

#include "CardScenes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace sw {
namespace {

TEST(CardView, EveryCardsTextsFitTheCardInBothLanguages) {
  for (LanguageOption language : {LanguageOption::English, LanguageOption::Chinese}) {
    SCOPED_TRACE(language == LanguageOption::English ? "English" : "Chinese");
    Sim sim;
    ASSERT_NE(sim.DrawOffscreen(), nullptr);
    CardRun run(sim, {.team = 1, .language = language});
    run.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}]})");
    CardStorePref& store = run.Store();
    store.LoadCardData();
    ASSERT_EQ(store.CardLibrary.size(), 12u);
    Template view = sim->GetAssets().LoadTemplate("cards/CardView");
    std::vector<CardDisplay*> views;
    for (auto& [id, card] : store.CardLibrary) {
      card->level = 12;  // two digits on the badge
      CardDisplay* display = sim->Instantiate(view, sim.Find("Canvas"))->GetComponent<CardDisplay>();
      display->card = card;
      views.push_back(display);
    }
    sim.Frames(1);  // the views start and are drawn

    for (CardDisplay* display : views) {
      SCOPED_TRACE(display->card->cardName);
      struct Part {
        const char* what;
        Label* label;
        int maxLines;
      };
      for (Part part :
           {Part{"name", display->cardName.Get(), 1}, Part{"type", display->cardType.Get(), 1},
            Part{"level", display->cardLevel.Get(), 1}, Part{"effect", display->cardDiscription.Get(), 2}}) {
        ASSERT_NE(part.label, nullptr) << part.what;
        TextureHandle text = part.label->Texture();
        ASSERT_TRUE(text) << part.what << " was drawn";
        Rect place = UiRect::ScreenRectOf(part.label->Object());
        EXPECT_LE(float(text.width), place.w) << part.what << " \"" << part.label->text << "\" fits across";
        // A line's box is a little taller than its glyphs: one-line parts may touch their place's edges.
        if (part.maxLines > 1) {
          EXPECT_LE(float(text.height), place.h) << part.what << " \"" << part.label->text << "\" fits down";
        }
        // One line of the label's font is at least its size high: more than maxLines lines would not fit.
        EXPECT_LT(float(text.height), float(part.label->fontSize) * 1.6f * float(part.maxLines))
            << part.what << " \"" << part.label->text << "\" takes at most " << part.maxLines << " lines";
      }
    }
  }
}

}  // namespace
}  // namespace sw
