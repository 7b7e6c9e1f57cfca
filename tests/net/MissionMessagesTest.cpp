/*
 * Pins the payload bytes for mission, game, title and similar requests in families 24 to 98. Rows
 * fill the state or one of the ready-made argument strings, then name the family, the sub-code and
 * the expected hex. Most fields are written low byte first behind the family and sub-code, while
 * the argument strings are copied as they stand. Family 58 breaks the usual header, and 75/1 mixes
 * the player id into its answer.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// Two rows need care. 58/1 puts the dice choice where the sub-code would be, so choice 3 with
// amount 100 gives 3A 03 64 00 00 00. 75/1 sends the answer XOR the id's low byte: 2 XOR 07 is 05.
TEST_F(Catalogue, MissionAndGameRequestsComeOutInTheirLayout) {
  // Argument strings with zero bytes are given an explicit length, or they would be cut at the
  // first zero. AwardArgs, FightSoulArgs and PassArgs are set without the protocol object, while
  // ExtraArgs belongs to it. In 98/3 the password is already inside the arguments with its
  // two-byte count, 02 00 70 77.
  RunCases({
      {"24/1", [](TFConnect& c) { c.State.Gm.Mark = 10000, c.State.Gm.MarkValue = 255; }, 24, 1,
       V{"18 01 10 27 FF"}},
      {"24/3", [](TFConnect& c) { c.State.Mission.Mission = 5, c.State.Mission.MissionStep = 1; }, 24, 3,
       V{"18 03 05 00 01"}},
      {"57/4", [](TFConnect& c) { c.State.Game.ChessTable = 2; }, 57, 4, V{"39 04 02"}},
      {"58/1 carries the choice in place of the sub-code",
       [](TFConnect& c) { c.State.Game.DiceChoice = 3, c.State.Game.DiceAmount = 100; }, 58, 1,
       V{"3A 03 64 00 00 00"}},
      {"58/7 alike", [](TFConnect& c) { c.State.Game.DiceChoice = 1; }, 58, 7, V{"3A 01 00 00 00 00"}},
      {"59/4 keeps its sub-code", [](TFConnect& c) { c.State.Game.TableValue = 2; }, 59, 4,
       V{"3B 04 02 00 00 00"}},
      {"60/1", [](TFConnect& c) { c.State.Game.ChessMove = "\x11"; }, 60, 1, V{"3C 01 11"}},
      {"61/11", [](TFConnect& c) { c.State.Game.LottoTicket = std::string("\x01\x02\x03\x04\x00", 5); }, 61,
       11, V{"3D 0B 01 02 03 04 00"}},
      {"61/1", [](TFConnect& c) { c.State.Game.LottoPicks = std::string("\x05\x2A\x01\x11\x07", 5); }, 61, 1,
       V{"3D 01 05 2A 01 11 07"}},
      {"62/4 fight-soul arguments", [](TFConnect&) { FightSoulArgs = std::string("\x05\x00\x01", 3); }, 62, 4,
       V{"3E 04 05 00 01"}},
      {"63/1 with empty award arguments", nullptr, 63, 1, V{"3F 01"}},
      {"63/3", [](TFConnect&) { AwardArgs = std::string("\x01\x00\x02\x00", 4); }, 63, 3,
       V{"3F 03 01 00 02 00"}},
      {"72/2", [](TFConnect& c) { c.State.Game.TrainMove1 = 1, c.State.Game.TrainMove2 = 2; }, 72, 2,
       V{"48 02 01 02"}},
      {"72/16", [](TFConnect& c) { c.State.Game.PuzzleRecord = "\x09\x08"; }, 72, 16, V{"48 10 09 08"}},
      {"72/8 has no case", nullptr, 72, 8, V{}},
      {"75/1 answer XOR the id's low byte",
       [](TFConnect& c) { c.State.Game.QuizAnswer = 2, c.State.Player.Id = 0x12345607; }, 75, 1,
       V{"4B 01 05"}},
      {"76/2",
       [](TFConnect& c) {
         auto& g = c.State.Game;
         // Three distinct values in single-byte fields, so the payload 01 02 03 also proves their
         // order.
         g.MatchLine = 1, g.MatchEntries = 2, g.MatchThird = 3;
       },
       76, 2, V{"4C 02 01 02 03"}},
      {"80/1", [](TFConnect& c) { c.State.Mission.Activity = 0x0203; }, 80, 1, V{"50 01 03 02"}},
      {"81/2", [](TFConnect& c) { c.State.Mission.LadderRequest = "q"; }, 81, 2, V{"51 02 71"}},
      {"85/1 empty wish", [](TFConnect& c) { c.State.Game.WishCard = 4; }, 85, 1, V{"55 01 04 00"}},
      {"85/1", [](TFConnect& c) { c.State.Game.WishCard = 4, c.State.Game.Wish = "ok"; }, 85, 1,
       V{"55 01 04 02 6F 6B"}},
      {"88/2",
       [](TFConnect& c) {
         auto& g = c.State.Game;
         // The three values go out in index order, one byte each and with no count before them.
         g.PokeValues[0] = 1, g.PokeValues[1] = 2, g.PokeValues[2] = 3;
       },
       88, 2, V{"58 02 01 02 03"}},
      {"89/1", [](TFConnect& c) { c.State.Mission.PrefixTitle = 1, c.State.Mission.SuffixTitle = 2; }, 89, 1,
       V{"59 01 01 00 02 00"}},
      {"89/5", [](TFConnect& c) { c.State.Mission.QueriedPlayerId = 3; }, 89, 5, V{"59 05 03 00 00 00"}},
      {"95/3", [](TFConnect&) { PassArgs = std::string("\x02\x00\x00\x00\x01\x05\x00\x00\x00", 9); }, 95, 3,
       V{"5F 03 02 00 00 00 01 05 00 00 00"}},
      {"98/17 two members",
       [](TFConnect& c) { c.ExtraArgs = std::string("\x02\x01\x00\x00\x00\x02\x00\x00\x00", 9); }, 98, 17,
       V{"62 11 02 01 00 00 00 02 00 00 00"}},
      {"98/3 answer 0", [](TFConnect& c) { c.ExtraArgs = std::string("\x09\x00\x00\x00\x00", 5); }, 98, 3,
       V{"62 03 09 00 00 00 00"}},
      {"98/3 answer 1 adds the password",
       [](TFConnect& c) { c.ExtraArgs = std::string("\x09\x00\x00\x00\x01\x02\x00pw", 9); }, 98, 3,
       V{"62 03 09 00 00 00 01 02 00 70 77"}},
      {"98/5 after the arguments are emptied", [](TFConnect& c) { c.ExtraArgs.clear(); }, 98, 5, V{"62 05"}},
  });
}

}  // namespace
