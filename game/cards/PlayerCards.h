// The player card file's lines (its place is PlayerCardFile::Path()):
//
//   coins,<count>              at most one, first; written by the pack screen, never read
//   card,<id>,<level>,<state>  one per owned card; state 1 in the library, 2 in the deck
//
// Every line ends with a line feed; readers take a line feed, a carriage return or both as a line end.
// Every writer replaces the whole file through the atomic write, so a crash keeps the old collection.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/Card.h"

namespace sw {

struct PlayerCardLine {
  std::int32_t id = 0;
  std::int32_t level = 0;
  CardState state = CardState::Library;
};

class PlayerCards {
 public:
  // The card lines of the file at `path` in file order, or nothing when there is no file. A card line
  // with fewer than four fields, a field that is not a whole number, a state that is not a card state or
  // an id seen before ends the reading there (logged); the lines before it are returned. A file that
  // is there but does not read (a folder or a FIFO in its place, no permission, larger than the stored
  // file cap) yields no cards, with a log line. A leading UTF-8 byte-order mark is skipped.
  static std::optional<std::vector<PlayerCardLine>> Read(const std::string& path);
  // The same from the file's text.
  static std::vector<PlayerCardLine> Parse(const std::string& text, const std::string& path);

  // What the text holds: the card lines as Parse gives them, and whether it read whole. Not whole: a
  // card line stopped the reading, or lines of no kind the file has (neither "card" nor "coins", not
  // empty: random bytes, say) were skipped. Logged unless `quiet`.
  struct Examined {
    std::vector<PlayerCardLine> cards;
    bool whole = true;
  };
  static Examined Examine(const std::string& text, const std::string& path, bool quiet = false);

  // "card,<id>,<level>,<state>\n"; `level` as the writer has it (the pack screen writes a label's text).
  static std::string CardLine(std::int32_t id, const std::string& level, CardState state);
  static std::string CoinsLine(std::int32_t coins);
  // Replaces the file with `text`; a failure is logged and the old file stays. True when written. A file
  // that did not read whole is kept aside first, once, as "playerData.csv.damaged" (".damaged.2", ...),
  // the way the save store keeps its damaged files; when that cannot be done nothing is written.
  static bool Write(const std::string& path, const std::string& text);
};

}  // namespace sw
