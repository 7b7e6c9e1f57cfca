/*
 * Builds the mission, activity and mini-game requests from the stages in TSendState or from bytes
 * already prepared in TPreparedArgs. Build handles the short families itself and passes the games
 * and the titles to their own helpers. Each payload starts as a writer holding family and
 * sub-code, gains its fields in wire order and is handed to out.Put. A known family with an
 * unknown sub-code mostly puts nothing yet still counts as handled.
 */
#include "net/MissionMessages.h"

#include "net/PayloadWriter.h"
#include "net/SendState.h"

namespace {

using P = TPayloadWriter;

}  // namespace

bool TMissionMessages::Build(TSendState& s, const TPreparedArgs& args, uint8_t family, uint8_t sub,
                             TBuildResult& out) {
  const TMissionStage& m = s.Mission;
  switch (family) {
    case 24:
      // These two take the mark from the GM stage, while 24/3 below reads the mission stage.
      if (sub == 1 || sub == 2) out.Put(P(24, sub).W(s.Gm.Mark).B(s.Gm.MarkValue));
      if (sub == 3) out.Put(P(24, 3).W(m.Mission).B(m.MissionStep));
      break;
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 72:
    case 75:
    case 76:
    case 85:
    case 88:
      Games(s, family, sub, out);
      break;
    case 62:
      // No sub-code check here: the prepared bytes are appended for whatever sub-code was asked.
      out.Put(P(62, sub).Add(args.FightSoul));
      break;
    case 63:
      out.Put(P(63, sub).Add(args.Award));
      break;
    case 74:
      if (sub == 2) out.Put(P(74, 2));
      break;
    case 79:
      if (sub == 1) out.Put(P(79, 1));
      if (sub == 2) out.Put(P(79, 2).B(m.ForumLink));
      break;
    case 80:
      if (sub == 1) out.Put(P(80, 1).W(m.Activity));
      if (sub == 2) out.Put(P(80, 2));
      break;
    case 81:
      if (sub == 1) out.Put(P(81, 1));
      if (sub == 2) out.Put(P(81, 2).Add(m.LadderRequest));
      break;
    case 89:
      Titles(s, sub, out);
      break;
    case 95:
      out.Put(P(95, sub).Add(args.Pass));
      break;
    case 98:
      out.Put(P(98, sub).Reserve(2 + args.Extra.size()).Add(args.Extra));
      out.Secret = sub == 3;  // a room answer may carry the room password
      break;
    default:
      // Lets TMessageCatalogue report that no builder knows the family, as this one stands last in
      // its table.
      return false;
  }
  return true;
}

void TMissionMessages::Games(const TSendState& s, uint8_t family, uint8_t sub, TBuildResult& out) {
  const TMiniGameStage& g = s.Game;
  P p(family, sub);
  // Folds both bytes into one switch key; a sub-code stays below 256, so keys can't collide. 57/4
  // gives 14596.
  switch (family * 256 + sub) {
    case 57 * 256 + 1:
    case 57 * 256 + 5:
    case 60 * 256 + 2:
    case 72 * 256 + 4:
    case 72 * 256 + 12:
    case 75 * 256 + 2:
    case 76 * 256 + 3:
    case 88 * 256 + 1:
      // These requests are the head alone: leaving the switch reaches the Put at the end.
      break;
    case 57 * 256 + 4:
      p.B(g.ChessTable);
      break;
    case 60 * 256 + 1:
      p.Add(g.ChessMove);
      break;
    case 61 * 256 + 1:
      p.Add(g.LottoPicks);
      break;
    case 61 * 256 + 11:
      p.Add(g.LottoTicket);
      break;
    case 72 * 256 + 2:
      p.B(g.TrainMove1).B(g.TrainMove2);
      break;
    case 72 * 256 + 5:
    case 72 * 256 + 6:
    case 72 * 256 + 7:
    case 72 * 256 + 11:
    case 72 * 256 + 15:
    case 72 * 256 + 16:
    case 72 * 256 + 17:
    case 72 * 256 + 18:
    case 72 * 256 + 19:
    case 72 * 256 + 20:
      p.Add(g.PuzzleRecord);
      break;
    case 75 * 256 + 1:
      // The answer is XORed with the low byte of the player's id: answer 3 for id 0x1234 goes out
      // as 0x34 ^ 3 = 0x37.
      p.B(static_cast<uint8_t>(g.QuizAnswer ^ (static_cast<uint32_t>(s.Player.Id) & 0xFF)));
      break;
    case 76 * 256 + 1:
      p.B(g.MatchValue);
      break;
    case 76 * 256 + 2:
      p.B(g.MatchLine).B(g.MatchEntries).B(g.MatchThird);
      break;
    case 85 * 256 + 1:
      p.B(g.WishCard).S8(g.Wish);
      break;
    case 85 * 256 + 2:
      p.W(g.WishNumber);
      break;
    case 88 * 256 + 2:
      p.B(g.PokeValues[0]).B(g.PokeValues[1]).B(g.PokeValues[2]);
      break;
    case 88 * 256 + 3:
      p.B(g.FingerPackage);
      break;
    default:
      // The dice game sends its choice in place of the sub-code; any sub-code is built alike.
      if (family == 58) {
        // Uses a fresh writer because p already holds the sub-code as its second byte.
        out.Put(P(58, g.DiceChoice).I(g.DiceAmount));
      } else if (family == 59) {
        out.Put(P(59, sub).I(g.TableValue));
      }
      // Returning skips the final Put, so an unlisted sub-code of the other families adds nothing.
      return;
  }
  out.Put(p);
}

void TMissionMessages::Titles(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TMissionStage& m = s.Mission;
  P p(89, sub);
  switch (sub) {
    case 1:
      p.W(m.PrefixTitle).W(m.SuffixTitle);
      break;
    case 2:
    case 3:
      break;
    case 4:
      p.W(m.ClearedTitle);
      break;
    case 5:
      p.I(m.QueriedPlayerId);
      break;
    case 6:
    case 7:
      p.Add(m.AchievementText);
      break;
    default:
      // Leaves before the Put; a break here would send a bare head for an unknown sub-code.
      return;
  }
  out.Put(p);
}
