/*
 * Turns a family and sub-code into a request payload, using values that other code has already
 * staged in the send state. Build picks the family and either writes the short requests itself or
 * passes them to Army or WarRoom. Those two start a payload, append the fields of the sub-code and
 * hand it to the result at the end. The order of the appended fields is the message layout, so it
 * must not be rearranged.
 */
#include "net/ArmyMessages.h"

#include "net/PayloadWriter.h"
#include "net/SendState.h"

namespace {

using P = TPayloadWriter;

}  // namespace

// The return value speaks only for the family: an unknown sub-code of family 41, for example,
// returns true and leaves out without a payload.
bool TArmyMessages::Build(TSendState& s, const TPreparedArgs&, uint8_t family, uint8_t sub,
                          TBuildResult& out) {
  const TArmyStage& a = s.Army;
  switch (family) {
    case 39:
      Army(s, sub, out);
      break;
    case 41:
      // The two sub-code sets do not overlap, so at most one payload is put. The first set carries
      // the pick, the second has no fields.
      if (sub == 1 || sub == 3 || sub == 6) out.Put(P(41, sub).B(a.CityPick));
      if (sub == 2 || sub == 4 || sub == 5 || sub == 7) out.Put(P(41, sub));
      break;
    case 43:
      if (sub == 1) out.Put(P(43, 1).U(a.Partner));
      if (sub == 2) out.Put(P(43, 2).U(a.Partner).B(a.Action));
      if (sub == 3 || sub == 4) out.Put(P(43, sub));
      break;
    case 92:
      WarRoom(s, sub, out);
      break;
    default:
      return false;
  }
  return true;
}

// Each known sub-code breaks out of the switch to the single Put at the end; an unknown one
// returns before it, so a half-built payload is never queued.
void TArmyMessages::Army(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TArmyStage& a = s.Army;
  const TLocalPlayerStage& player = s.Player;
  P p(39, sub);
  switch (sub) {
    case 1:
      p.B(a.Payment).Add(a.Name);
      break;
    case 2:
    case 7:
    case 12:
    case 55:
      p.I(a.TargetId);
      break;
    case 3:
    case 13:
    case 14:
      p.I(a.TargetId).B(a.Action);
      break;
    case 4:
      p.I(a.MailRecipient).Add(a.MailText);
      break;
    case 5:
      p.Add(a.MailText);
      break;
    // These sub-codes carry no fields, but they must be listed: falling to default would send
    // nothing at all.
    case 6:
    case 8:
    case 50:
    case 51:
    case 54:
    case 61:
    case 64:
    case 68:
    case 71:
    case 72:
    case 73:
      break;
    case 9:
      p.Add(a.Rules);
      break;
    case 10:
      p.I(a.MemberId).B(a.MemberValue);
      break;
    case 15:
      p.Add(a.Donation);
      break;
    case 16:
      // The target id sits between the two byte values here, unlike the other requests that name a
      // target.
      p.B(a.Second).I(a.TargetId).B(a.Third);
      break;
    case 17:
      p.B(a.Action);
      break;
    case 18:
      // The view is built with an explicit size, so all 288 bytes go out even when some are zero;
      // a plain C string would stop at the first zero.
      p.Add(std::string_view(reinterpret_cast<const char*>(a.Emblem.data()), a.Emblem.size()));
      break;
    case 19:
      p.Add(a.EmblemRequest);
      break;
    case 20:
      // Read from the player's stage rather than the army's, as are the values of 52 and 53.
      p.W(player.WorkshopValue).B(player.WorkshopByte1).B(player.WorkshopByte2);
      break;
    case 52:
    case 53:
      p.B(player.StockValue1).B(player.StockValue2);
      break;
    case 56:
      p.I(a.SupportedArmyId);
      break;
    case 57:
      p.Add(a.FirstText);
      break;
    case 58:
      p.Add(a.Indexes);
      break;
    case 59:
      p.Add(a.MemoText);
      break;
    case 60:
      p.B(a.FacilityValue);
      break;
    case 62:
      p.B(a.SelectorEntry);
      break;
    case 63:
      p.I(a.SalaryPoints);
      break;
    case 65:
    case 66:
      p.Add(a.SecondText);
      break;
    case 67:
      p.Add(a.BattleAnswer);
      break;
    case 69:
      p.I(a.HostileArmy);
      // Six resource values follow the army id, in array order; sub-code 70 puts an answer byte
      // before the same six.
      for (int32_t v : a.Resources) p.I(v);
      break;
    case 70:
      p.I(a.HostileSecondId).B(a.HostileAnswer);
      for (int32_t v : a.Resources) p.I(v);
      break;
    case 74:
      // Five values here, from an array of its own, with no id in front.
      for (int32_t v : a.BuyResources) p.I(v);
      break;
    default:
      return;
  }
  out.Put(p);
}

// Works like Army for family 92: sub-codes 1 and 30 send no fields, unknown ones send nothing.
void TArmyMessages::WarRoom(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TArmyStage& a = s.Army;
  P p(92, sub);
  switch (sub) {
    case 1:
    case 30:
      break;
    case 2:
      p.I(a.RoomValue).S32(a.RoomText);
      break;
    case 3:
    case 6:
      p.I(a.RoomNumber);
      break;
    case 4:
      p.I(a.ChosenRoom);
      break;
    case 5:
      p.I(a.RoomNumber).B(a.Side).B(a.Place);
      break;
    case 7:
      // The room number comes second here, while in sub-codes 3, 5 and 6 it comes first.
      p.I(a.WarFieldValue).I(a.RoomNumber);
      break;
    case 8:
      p.I(a.RoomValue);
      break;
    default:
      return;
  }
  out.Put(p);
}
