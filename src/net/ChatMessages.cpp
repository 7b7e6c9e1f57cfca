/*
 * Builds the chat, friend, mail, marriage and chat-room requests from the values staged in the
 * social part of the send state. Build writes the short families directly and leaves families 45
 * and 82 to Marriage and ChatRoom, which append fields in message order and put the payload last.
 * Requests that carry a room password also mark the result as secret.
 */
#include "net/ChatMessages.h"

#include "net/PayloadWriter.h"
#include "net/SendState.h"

namespace {

using P = TPayloadWriter;

}  // namespace

bool TChatMessages::Build(TSendState& s, const TPreparedArgs&, uint8_t family, uint8_t sub,
                          TBuildResult& out) {
  const TSocialStage& c = s.Social;
  switch (family) {
    case 2:
      // Sub-code 3 also lies within 1 to 9, so it has to be tested first; otherwise it would go
      // out without the recipient's id and name.
      if (sub == 3)
        out.Put(P(2, 3).I(c.WhisperId).S8(c.WhisperName).Add(c.Line));
      else if (sub >= 1 && sub <= 9)
        out.Put(P(2, sub).Add(c.Line));
      break;
    case 14:
      if (sub == 2) out.Put(P(14, 2).I(c.FriendId));
      if (sub == 3) out.Put(P(14, 3).I(c.FriendId).B(c.Relationship));
      if (sub == 4) out.Put(P(14, 4).I(c.SecondPlayerId));
      if (sub == 6) out.Put(P(14, 6).I(c.FriendId).B(c.FriendItemSlot));
      break;
    case 18:
      if (sub == 1) out.Put(P(18, 1).S8(c.MailRecipient).S8(c.MailTitle).S16(c.MailBody).B(c.MailKind));
      // Same fields as sub-code 1 but without a recipient.
      if (sub == 3) out.Put(P(18, 3).S8(c.MailTitle).S16(c.MailBody).B(c.MailKind));
      break;
    case 36:
      if (sub == 1) out.Put(P(36, 1).Add(c.LeaveWord));
      if (sub == 2) out.Put(P(36, 2).W(c.LeaveWordEntry));
      break;
    case 45:
      Marriage(s, sub, out);
      break;
    case 68:
      if (sub == 1) out.Put(P(68, 1).I(c.NeedyId).I(c.AssistAmount));
      if (sub == 11) out.Put(P(68, 11).Add(c.SwornTitle));
      break;
    case 82:
      ChatRoom(s, sub, out);
      break;
    default:
      return false;
  }
  return true;
}

// Sub-codes 4 and 8 go out without fields; an unknown one returns before Put, so nothing is sent.
void TChatMessages::Marriage(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TSocialStage& c = s.Social;
  P p(45, sub);
  switch (sub) {
    case 2:
      p.D(c.WeddingSlot).B(c.WeddingVenue);
      break;
    case 3:
      p.B(c.EnterVenue).U(c.GiftMoney);
      break;
    case 4:
    case 8:
      break;
    case 5:
      p.S8(c.InvitationFirst).S16(c.InvitationText).B(c.InvitationCount).Add(c.InvitationRecipients);
      break;
    case 7:
      p.I(c.CashGift);
      break;
    default:
      return;
  }
  out.Put(p);
}

void TChatMessages::ChatRoom(const TSendState& s, uint8_t sub, TBuildResult& out) {
  const TSocialStage& c = s.Social;
  P p(82, sub);
  // Reserves 778 bytes before the first field, so a request that fits needs no growth while it is
  // written.
  p.Reserve(2 + 3 * 256 + 8);
  switch (sub) {
    case 1:
      p.W(c.RoomNumber).S8(c.RoomPassword);
      // Sub-codes 1, 5 and 8 write a password and must each set this flag; a new request with a
      // password needs it too, because nothing else here sets it.
      out.Secret = true;
      break;
    case 2:
    case 4:
      break;
    case 3:
      p.B(c.RoomMode).Add(c.RoomLine);
      break;
    case 5:
      p.S8(c.RoomName).S8(c.RoomPassword).B(c.RoomCategory);
      out.Secret = true;
      break;
    case 6:
      // The layout of sub-code 3 with a member id in front.
      p.I(c.RoomMemberId).B(c.RoomMode).Add(c.RoomLine);
      break;
    case 7:
      p.I(c.RoomMemberId);
      break;
    case 8:
      p.S8(c.RoomPassword).S8(c.RoomPassword2);
      out.Secret = true;
      break;
    default:
      return;
  }
  out.Put(p);
}
