/*
 * Reads received payloads at fixed offsets and turns them into calls on the character and map
 * seams. Register ties each handler to its route names; the handlers are static and keep no state
 * of their own between messages. Figures are addressed by slot, so a handler first turns the
 * player id into a slot, and a slot of 0 ends the work for that figure. Position messages and
 * scene changes of other players share the same steps for creating and placing a figure.
 */
#include "net/FigureMessages.h"

#include <algorithm>

#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "runtime/MemoLines.h"

using namespace reply_seams;

namespace {

using C = TPayloadCodec;

// A value with this code takes 8 bytes instead of 4 in 8/1 and 8/2, which moves the index behind
// it by 4.
constexpr int kWideAttrCode = 36;
constexpr int kSkillAttrCode = 110;

// The start is clamped because substr throws when it lies beyond the end; a short payload gives an
// empty view instead.
std::string_view Tail(std::string_view payload, size_t at) {
  return payload.substr(std::min(at, payload.size()));
}

uint32_t U32At(std::string_view payload, size_t at) {
  return C::ReadU32(Tail(payload, at));
}

// While LocalPlayerId is empty this is false for every id, so each figure is then handled as
// another player's.
bool IsLocal(TFConnect& connect, int32_t id) {
  return connect.Game.LocalPlayerId && connect.Game.LocalPlayerId() == id;
}

// Places another player's figure; game masters of kinds 3, 4 and 6 walk in the plain body 569.
void PlaceOther(int32_t id, int slot, int x, int y) {
  Call(Characters.PlaceFigure, slot, x, y);
  const uint8_t kind = Ask(Shell.GmKindOf, uint8_t{0}, id);
  if (kind == 3 || kind == 4 || kind == 6) Call(Characters.SetBodyLook, slot, 0, 569);
}

// The figure of another player, created from its world entry when it is not on the map yet.
int EnsureOnMap(int32_t id) {
  int slot = Ask(Characters.FindHumanSlot, 0, id);
  if (slot != 0) return slot;
  // World slots and human slots are separate indexes, so the human slot is looked up again after
  // EnsureFigure. The result can still be 0, and callers must test for it.
  const int worldSlot = Ask(Characters.FindWorldSlot, 0, id);
  if (worldSlot == 0) return 0;
  Call(Characters.EnsureFigure, worldSlot);
  return Ask(Characters.FindHumanSlot, 0, id);
}

}  // namespace

// Only sign byte 2 negates: 250 becomes -250, and other sign bytes leave the value as read. A
// 4-byte value is widened before the negation, so -2147483648 becomes 2147483648 without overflow.
int64_t TFigureMessages::AttrValue(std::string_view payload, size_t at, uint8_t sign, bool wide) {
  const int64_t value = wide ? C::ReadI64(Tail(payload, at)) : C::I32At(payload, at);
  // Negated as 64 bits, wrapping like the wire's two's complement for the lowest value.
  return sign == 2 ? static_cast<int64_t>(0 - static_cast<uint64_t>(value)) : value;
}

void TFigureMessages::RevWalk(std::string_view payload) {
  const int32_t id = C::I32At(payload, 1);
  // Members follow their leader on their own.
  if (Ask(Characters.PartyState, uint8_t{0}) == 1 && Ask(Characters.PartyListsMember, false, id)) return;
  // Done before the slot lookup, so the leader's walk order ends the pose even when the leader has
  // no figure here.
  if (Ask(Characters.Posing, false) && Ask(Characters.PartyLeaderId, int32_t{0}) == id)
    Call(Characters.EndPose);
  const int slot = Ask(Characters.FindHumanSlot, 0, id);
  if (slot == 0) return;
  Call(Characters.StartWalk, slot, int{C::U16At(payload, 6)}, int{C::U16At(payload, 8)},
       C::ByteAt(payload, 5) + 8);
}

void TFigureMessages::RevPosition(TFConnect& connect, std::string_view payload) {
  const int32_t id = C::I32At(payload, 0);
  const uint16_t mapNo = C::U16At(payload, 4);
  const int x = C::U16At(payload, 6);
  const int y = C::U16At(payload, 8);
  // The local player is handled apart and returns early: its view is centred as well, and no
  // figure is looked up or created for it.
  if (IsLocal(connect, id)) {
    Call(Characters.ClearLocalPath);
    Call(Characters.SetLocalMapNo, mapNo);
    Call(Map.CentreViewOn, x, y);
    Call(Characters.PlaceLocal, x, y);
    return;
  }
  const int slot = EnsureOnMap(id);
  if (slot == 0) return;
  // The look is copied before PlaceOther, which may replace the body with 569; in the reverse
  // order the copy could undo that.
  Call(Characters.CopyWorldLook, id, slot);
  Call(Characters.ClearPath, slot);
  PlaceOther(id, slot, x, y);
}

// Byte 0 selects whose attribute changes, and each case has its own layout. In all of them the
// sign byte stands directly before the value.
void TFigureMessages::RevAttribute(std::string_view payload) {
  switch (C::ByteAt(payload, 0)) {
    case 1: {
      const int code = C::ByteAt(payload, 1);
      const bool wide = code == kWideAttrCode;
      const int64_t value = AttrValue(payload, 3, C::ByteAt(payload, 2), wide);
      // The index follows the value: a 4-byte value fills bytes 3 to 6, so the index is at 7,
      // while an 8-byte value ends at byte 10 and puts it at 11.
      const int32_t index = C::I32At(payload, wide ? 11 : 7);
      const bool skill = code == kSkillAttrCode;
      // Only code 110 carries the two extra fields behind the index; other codes pass 0 for both
      // instead of reading past their data.
      Call(Characters.SetPlayerAttr, code, index, value, skill ? U32At(payload, 15) : 0u,
           skill ? C::I32At(payload, 11) : 0);
      break;
    }
    case 2: {
      if (C::ByteAt(payload, 1) != 4) return;  // only generals
      const int general = C::U16At(payload, 2);
      const int code = C::ByteAt(payload, 4);
      const bool wide = code == kWideAttrCode;
      // The kind byte and the 16-bit general push the fields 3 bytes further than in 8/1: the
      // value moves from 3 to 6, the index from 7 to 10, or from 11 to 14 when wide.
      const int64_t value = AttrValue(payload, 6, C::ByteAt(payload, 5), wide);
      const int32_t index = C::I32At(payload, wide ? 14 : 10);
      const bool skill = code == kSkillAttrCode;
      Call(Characters.SetGeneralAttr, general, code, index, value, skill ? U32At(payload, 14) : 0u,
           skill ? C::I32At(payload, 18) : 0);
      break;
    }
    case 3: {
      // Code 36 comes as 8 bytes here too, of which the low 4 count.
      const int worldSlot = Ask(Characters.FindWorldSlot, 0, C::I32At(payload, 1));
      if (worldSlot == 0) return;
      // The narrow read is deliberate even for code 36: the 4 bytes at 7 are the low half of the
      // value.
      Call(Characters.SetWorldPlayerAttr, worldSlot, int{C::ByteAt(payload, 5)},
           AttrValue(payload, 7, C::ByteAt(payload, 6), false));
      break;
    }
    case 7: {
      const int slot = Ask(Characters.FindHumanSlot, 0, C::I32At(payload, 1));
      if (slot == 0) return;
      Call(Characters.SetFigureAttr, slot, int{C::ByteAt(payload, 5)}, C::I32At(payload, 11),
           AttrValue(payload, 7, C::ByteAt(payload, 6), false));
      break;
    }
    case 8:
      // Takes the player id itself, so unlike cases 3 and 7 it is not dropped here when a slot is
      // missing.
      Call(Characters.SetPlayerAttrEverywhere, C::I32At(payload, 1), int{C::ByteAt(payload, 5)},
           AttrValue(payload, 7, C::ByteAt(payload, 6), false));
      break;
    default:
      break;
  }
}

void TFigureMessages::RevNpc(std::string_view payload) {
  const uint8_t sub = C::ByteAt(payload, 0);
  // Sub-codes from 12 up address the extra NPCs, and the same index means a different NPC there.
  // The flag therefore goes along with the lookup and the shared calls.
  const bool extra = sub >= 12;
  const int index = C::U16At(payload, 1);
  const int32_t npcId = Ask(Characters.NpcId, int32_t{0}, extra, index);
  if (npcId == 0) return;  // an empty entry
  const int x = C::U16At(payload, 3);
  const int y = C::U16At(payload, 5);
  const uint8_t byte = C::ByteAt(payload, 3);
  // x, byte and hideMs are readings of the same bytes from offset 3, and each sub-code uses the
  // one that fits it. A raw 5 gives 5000 ms; the largest, 65535, gives 65535000, which fits in 32
  // bits.
  const uint32_t hideMs = C::U16At(payload, 3) * 1000u;
  switch (sub) {
    case 2:
    case 12:
      Call(Characters.NpcWalkTo, extra, index, x, y);
      break;
    case 3:
    case 13:
      Call(Characters.NpcHide, extra, index, hideMs);
      if (!extra && npcId == 38010) Call(Characters.StartRespawnLightAtNpc, index);
      break;
    case 5:
      Call(Characters.NpcPlaceAt, index, x, y);
      break;
    case 6:
      Call(Characters.NpcSetState, false, index, byte);
      break;
    case 10:
      Call(Characters.NpcSetDisplayFlag, index, byte == 1);
      break;
    case 14:
      // State 1 also hides the NPC for a fixed 60000 ms, as this message carries no duration of
      // its own.
      if (byte == 1) Call(Characters.NpcHide, true, index, 60000u);
      Call(Characters.NpcSetState, true, index, byte);
      break;
    default:
      break;
  }
}

void TFigureMessages::RevOtherSceneChange(std::string_view payload) {
  const int32_t id = C::I32At(payload, 0);
  const uint16_t mapNo = C::U16At(payload, 4);
  // Stored before the map comparison, so the world entry is up to date even when the player has
  // left this map and only the figure is removed.
  Call(Characters.SetWorldScene, id, mapNo);
  // World entries and figures go by the map a player stands on.
  if (mapNo != Ask(Characters.LocalMapNo, uint16_t{0})) {
    Call(Characters.RemoveFigure, id);
    return;
  }
  const int slot = EnsureOnMap(id);
  if (slot == 0) return;
  Call(Characters.CopyWorldLook, id, slot);
  PlaceOther(id, slot, C::U16At(payload, 6), C::U16At(payload, 8));
}

void TFigureMessages::RevPlayerGone(TFConnect& connect, std::string_view payload) {
  // The sub-code byte and the 4-byte id need 5 bytes. The logged size adds 1 for the family byte,
  // which is already stripped from the payload.
  if (payload.size() < 5) {
    Memo1.Add("5/19: " + std::to_string(payload.size() + 1) + " bytes, too short");
    return;
  }
  const int32_t id = C::I32At(payload, 1);
  if (IsLocal(connect, id)) return;
  Call(Characters.SetWorldScene, id, Ask(Characters.LocalMapNo, uint16_t{0}));
  Call(Characters.RemoveFigure, id);
}

void TFigureMessages::Register(TFConnect& connect) {
  TDispatcher& routes = connect.Routes();
  routes.Register("inline 6/1", [](const TRouteCall& call) { RevWalk(call.Text); });
  routes.Register("inline 7", [&connect](const TRouteCall& call) { RevPosition(connect, call.Text); });
  // One handler serves several routes because it reads the sub-code again from byte 0. A new
  // sub-code needs both a name here and a case in the handler.
  for (const char* name : {"inline 8/1", "inline 8/2", "inline 8/3", "inline 8/7", "inline 8/8"}) {
    routes.Register(name, [](const TRouteCall& call) { RevAttribute(call.Text); });
  }
  for (const char* name : {"inline 22/2", "inline 22/3", "inline 22/5", "inline 22/6", "inline 22/10",
                           "inline 22/12", "inline 22/13", "inline 22/14"}) {
    routes.Register(name, [](const TRouteCall& call) { RevNpc(call.Text); });
  }
  routes.Register("inline 5/19", [&connect](const TRouteCall& call) { RevPlayerGone(connect, call.Text); });
  // TFConnect::RevSceneChange calls this route by name once it has ruled out the local player, so
  // the two strings must stay identical.
  routes.Register("inline 12 (another figure)",
                  [](const TRouteCall& call) { RevOtherSceneChange(call.Text); });
}
