/*
 * Builds outgoing packets from the staged client state. Build chooses by family and sub-code,
 * passes the longer families to helpers, and hands finished packets to out. An unknown family
 * returns false, while a known one with nothing to send still returns true. Movement and MapEvent
 * also write back to the state, so building a request is not free of side effects.
 */
#include "net/WorldMessages.h"

#include <algorithm>

#include "net/PayloadWriter.h"
#include "net/ProtocolKeys.h"
#include "net/SendState.h"
#include "runtime/RunTime.h"

namespace {

using P = TPayloadWriter;

}  // namespace

bool TWorldMessages::Build(TSendState& s, const TPreparedArgs& args, uint8_t family, uint8_t sub,
                           TBuildResult& out) {
  switch (family) {
    case 3: {
      // The state byte fills the sub-code's place in the packet, so sub is ignored for this
      // family.
      P p(3, s.Player.StateByte);  // the sender sets the state byte to 1 just before
      out.Put(p);
      break;
    }
    case 5:
      if (sub == 1) out.Put(P(5, 1).W(s.Hud.BodyValue1).W(s.Hud.BodyValue2));
      break;
    case 6:
      Movement(s, sub, out);
      break;
    case 8: {
      P p(8, sub);
      if (sub == 3) {
        for (uint16_t v : s.Hud.PlayerAttributes) p.W(v);
      } else if (sub == 4) {
        p.W(s.Hud.GeneralSlot);
        for (uint16_t v : s.Hud.GeneralAttributes) p.W(v);
      } else if (sub == 5) {
        p.Add(args.Extra);
      } else {
        // Leaves the switch before Put, so an unknown sub-code does not send a bare header.
        break;
      }
      out.Put(p);
      break;
    }
    case 13:
      Party(s, sub, out);
      break;
    case 20:
      MapEvent(s, sub, out);
      break;
    case 21:
      if (sub == 1 || sub == 2) out.Put(P(21, sub).B(s.Player.PromptAnswer));
      break;
    case 22:
      if (sub == 1) NpcFigures(s, out);
      break;
    case 32:
      if (sub == 1) out.Put(P(32, 1).B(s.Hud.EmoteNumber));
      if (sub == 2) out.Put(P(32, 2).B(s.Player.Facing));
      if (sub == 3) out.Put(P(32, 3));
      break;
    case 40:
      if (sub == 1) out.Put(P(40, 1).B(s.Hud.HotKeyContentKind).W(s.Hud.HotKeyContent).B(s.Hud.HotKeySlot));
      break;
    case 49:
      if (sub == 1) out.Put(P(49, 1).I(s.Hud.PickedFigureId));
      break;
    case 86:
      if (sub == 1) out.Put(P(86, 1));
      break;
    default:
      return false;
  }
  return true;
}

void TWorldMessages::Movement(TSendState& s, uint8_t sub, TBuildResult& out) {
  if (sub != 1 && sub != 2) return;
  TLocalPlayerStage& player = s.Player;
  // LastReported starts empty and then equals no position, so the first report goes out. Facing is
  // not compared: turning on the spot sends nothing.
  if (player.LastReported == player.Report) return;
  const uint8_t random = static_cast<uint8_t>(rtl::Random(256));
  const uint8_t check = protocol_keys::MoveCheckByte(player.Id, player.Level);
  out.Put(P(6, sub).B(player.ReportFacing).W(player.Report.X).W(player.Report.Y).B(check).B(random));
  player.LastReported = player.Report;
}

void TWorldMessages::MapEvent(TSendState& s, uint8_t sub, TBuildResult& out) {
  if (s.Player.StateByte == 2) return;
  TEventManageStage& event = s.Event;
  switch (sub) {
    case 1:
    case 3: {
      const uint8_t gm = s.Player.GmKind;
      // Returning here also leaves the waiting flag unset, since no request went out.
      if (gm == 2 || gm == 3 || gm == 4 || gm == 6) return;
      // The sub-code sent is the staged RequestKind, not sub; the zone request below does the same
      // with ZoneKind.
      out.Put(P(20, event.RequestKind).W(event.EventRoleIndex));
      break;
    }
    case 4:
      out.Put(P(20, event.ZoneKind).W(event.ZoneIndex));
      break;
    case 6:
      out.Put(P(20, 6));
      break;
    case 9:
      out.Put(P(20, 9).B(event.DialogueOption));
      return;  // an option choice leaves the waiting flag alone
    default:
      return;
  }
  event.Waiting = true;
}

void TWorldMessages::Party(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TTeamStage& team = s.Team;
  P p(13, sub);
  switch (sub) {
    case 1:
    case 7:
      p.I(team.ClickedId);
      break;
    case 3:
      p.B(team.JoinAnswer).I(team.AskingId);
      break;
    case 4:
      p.I(s.Player.PartyFirstValue);
      break;
    case 5:
    case 6:
    case 9:
      p.I(team.ChosenGeneralId);
      break;
    case 8:
      p.B(team.InviteAnswer).I(team.InvitingId);
      break;
    case 10:
      p.I(team.SecondGeneralId);
      break;
    default:
      // Returns before Put, dropping the packet started above.
      return;
  }
  out.Put(p);
}

void TWorldMessages::NpcFigures(const TSendState& s, TBuildResult& out) {
  const auto& figures = s.Event.Figures;
  // A negative count becomes 0 before the cast, which would otherwise make it huge. A count of 5
  // with 3 figures gives 3.
  const size_t count = std::min(figures.size(), static_cast<size_t>(std::max(0, s.Event.FigureCount)));
  for (size_t i = 0; i < count; ++i) {
    const auto& f = figures[i];
    if (!f.Exists || f.Id < 20000 || f.Id > 20999 || f.State != 1) continue;
    // One packet goes out per matching figure, with slots counted from 1: index 2 is sent as 3.
    out.Put(P(22, 1).W(static_cast<uint32_t>(i + 1)).B(0));
  }
}
