/*
 * Turns the state staged by the fight, general and skill windows into request payloads. Build
 * picks the family, writes the short requests itself and passes the larger families to a helper,
 * which picks the fields by sub-code. The order in which fields are appended is the order of the
 * message, so it must not be rearranged. Apart from the random bytes of family 50, the content
 * comes from the stages, which have to be filled before the request is built.
 */
#include "net/FightMessages.h"

#include "net/PayloadWriter.h"
#include "net/SendState.h"
#include "runtime/RunTime.h"

namespace {

using P = TPayloadWriter;

}  // namespace

// True means that the family belongs here, not that a payload was made: 19/3 leaves out untouched
// and still returns true.
bool TFightMessages::Build(TSendState& s, const TPreparedArgs&, uint8_t family, uint8_t sub,
                           TBuildResult& out) {
  const TGeneralStage& g = s.General;
  switch (family) {
    case 11:
      Fight(s, sub, out);
      break;
    case 15:
      Generals(s, sub, out);
      break;
    case 19:
      if (sub == 1) out.Put(P(19, 1).I(s.Team.RequestGeneralId));
      if (sub == 2) out.Put(P(19, 2));
      break;
    case 28:
    case 42:
    case 48:
      Skills(s, family, sub, out);
      break;
    case 31:
      if (sub == 1 || sub == 5) out.Put(P(31, sub));
      if (sub == 2 || sub == 3) out.Put(P(31, sub).B(g.InnPlace).B(g.InnGeneral));
      if (sub == 4) out.Put(P(31, 4).B(g.InnPlace).B(g.InnValue1).B(g.InnValue2));
      break;
    case 44:
      if (sub == 1) out.Put(P(44, 1).B(g.RebirthGeneral));
      break;
    case 50:
      Command(s, sub, out);
      break;
    case 65: {
      const TFightStage& f = s.Fight;
      if (sub == 1) {
        // The block's size, 19, goes ahead of its bytes. The view is given an explicit length, so
        // zero bytes inside the block do not end it.
        const auto& block = f.AutoPlaySettings;
        out.Put(P(65, 1)
                    .Bool(f.AutoPlayOn)
                    .W(block.size())
                    .Add(std::string_view(reinterpret_cast<const char*>(block.data()), block.size())));
      }
      if (sub == 4 || sub == 5) out.Put(P(65, sub));
      break;
    }
    case 91:
      if (sub == 2) out.Put(P(91, 2).B(g.ExpSlotGeneral));
      if (sub == 1 || sub == 3 || sub == 4) out.Put(P(91, sub));
      break;
    default:
      return false;
  }
  return true;
}

void TFightMessages::Fight(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TFightStage& f = s.Fight;
  // Put is reached only through a listed case, so an unknown sub-code drops p and sends nothing.
  // Sub-codes 9 and 250 are listed without fields because they are still sent.
  P p(11, sub);
  switch (sub) {
    case 0:
    case 1:
      p.B(f.Result);
      break;
    case 2:
      p.B(f.RequestKind).I(f.TargetId).W(f.TargetPick);
      break;
    case 3:
      p.I(f.TargetId).W(f.TargetPick);
      break;
    case 8:
    case 10:
    case 11:
      p.B(f.RequestKind).I(f.TargetId).B(f.TargetIndex);
      break;
    case 9:
    case 250:
      break;
    default:
      return;
  }
  out.Put(p);
}

void TFightMessages::Generals(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TGeneralStage& g = s.General;
  const TTeamStage& team = s.Team;
  P p(15, sub);
  switch (sub) {
    case 2:
      p.B(team.RosterPlace);
      break;
    case 4:
      p.I(team.RidingGeneralId);
      break;
    case 6:
      p.B(team.RosterPlace).Add(team.NewName);
      break;
    case 7:
      p.B(g.UpgradeSlot).B(g.UpgradeItem);
      break;
    case 8:
      p.B(g.UpgradeSlot);
      break;
    case 9:
      // Both 15/9 and 15/10 read ExtExpAmount, but this one keeps only the low 16 bits: a staged
      // 70000 goes out as 4464.
      p.B(g.ExtExpSlot).W(g.ExtExpAmount);
      break;
    case 10:
      p.B(g.ExtExpSlot).U(g.ExtExpAmount);
      break;
    case 11:
    case 31:
      break;
    case 30:
      // StallCount and StallOffers go out just as staged, so the code that fills them has to keep
      // the two in step.
      p.S8(g.StallName).B(g.StallOption).B(g.StallCount).Add(g.StallOffers);
      break;
    case 32:
      p.I(g.StallOwnerId);
      break;
    case 33:
      p.I(g.StallOwnerId).B(g.StallOrder);
      break;
    case 34:
      p.I(g.StallOwnerId).B(g.StallOrder).W(static_cast<uint32_t>(g.StallGeneralId));
      break;
    default:
      return;
  }
  out.Put(p);
}

void TFightMessages::Skills(const TSendState& s, uint8_t family, uint8_t sub, TBuildResult& out) {
  const TSkillStage& k = s.Skill;
  P p(family, sub);
  // Family and sub-code form one key, so three families share a switch. A sub-code stays below
  // 256, so keys cannot collide: 28/4 gives 7172 and 42/1 gives 10753.
  switch (family * 256 + sub) {
    case 28 * 256 + 1:
      p.W(k.Skill);
      break;
    case 28 * 256 + 2:
      p.B(k.GeneralSlot).W(k.Skill);
      break;
    case 28 * 256 + 3:
    case 28 * 256 + 7:
    case 48 * 256 + 12:
    case 48 * 256 + 22:
      break;
    case 28 * 256 + 4:
      p.W(k.Skill).B(k.Further);
      break;
    case 28 * 256 + 5:
      p.B(k.GeneralSlot).W(k.Skill).B(k.Further);
      break;
    case 28 * 256 + 6:
      p.B(k.BookGeneral).B(k.Book).W(k.BookAmount);
      break;
    case 28 * 256 + 8:
      p.B(k.BookGeneral).B(k.Book).B(k.BookSkill);
      break;
    case 42 * 256 + 1:
      p.B(k.RegressSubject);
      // All seven values are sent, zeros included, so the message length does not depend on what
      // was changed.
      for (uint16_t v : k.RegressValues) p.W(v);
      break;
    case 42 * 256 + 2:
      p.B(k.ForgetTab).W(k.ForgetSkill);
      break;
    case 48 * 256 + 1:
      p.B(k.LifeKind).W(k.Recipe);
      break;
    case 48 * 256 + 11:
      p.B(k.LifeKind).W(k.Recipe).I(k.MakeCount);
      break;
    case 48 * 256 + 21:
      p.Add(k.GatherTools);
      break;
    default:
      return;
  }
  out.Put(p);
}

void TFightMessages::Command(const TSendState& s, uint8_t sub, TBuildResult& out) {
  // Leaving here keeps an unlisted sub-code from sending a bare pair of positions and from using
  // up random draws.
  if (sub < 1 || sub > 4) return;
  const TFightStage& f = s.Fight;
  P p(50, sub);
  p.B(f.Actor.Side).B(f.Actor.Place).B(f.Target.Side).B(f.Target.Place);
  if (sub == 1) p.W(f.SecondCommandWord);
  if (sub == 2) p.W(f.ItemWord);
  if (sub == 3) p.W(f.CommandWord);
  if (sub == 4) p.B(f.CommandByte).B(0);
  // The first trailing byte takes two draws, one for the bound and one within it. Adding 1 gives a
  // bound of 1 when the first draw is 0.
  const int32_t bound = 1 + rtl::Random(255);
  p.B(static_cast<uint8_t>(rtl::Random(bound))).B(static_cast<uint8_t>(rtl::Random(256)));
  out.Put(p);
}
