// The results the server sends for an event (20/1 to 20/6) and the talk-text expansion.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "characters/MapNpc.h"
#include "characters/MapNpcFigures.h"
#include "characters/Player.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "map/FMoviePlayer.h"
#include "map/Map.h"
#include "map/MapSeams.h"
#include "missions/LH_MissionForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FTalk.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace es = event_engine_seams;

namespace {

// Carries out the result held in Result, and turns talk records into display text.
// Inter_RunResults picks a branch by Mode; the branch shows text, moves figures, changes quest
// marks, opens a menu or plays a cut scene through the seams. EndRequest and ServiceOpen are the
// state shared with the triggers: a branch that is finished sets EndRequest, one that must wait
// clears it, and FinishFrame later sends the closing 20/6 once neither Blocked nor ServiceOpen
// holds it back. Dialog boxes hand control back through TalkClosed and AnswerChoice, and NPC walks
// through NpcArrived.
constexpr int kRounds = 254;
constexpr int32_t kItemMs = 1000;
constexpr uint8_t kUnsellable = 0x10;

es::TPlayerView PlayerNow() {
  return es::Figures.Player ? es::Figures.Player() : es::TPlayerView{};
}

es::TNpcView NpcNow(int slot) {
  return es::Figures.Npc ? es::Figures.Npc(slot) : es::TNpcView{};
}

void Notice(const std::string& text, int32_t ms) {
  if (NoticeBox) NoticeBox->ShowText(text, ms, false, false);
}

// A record index of 0 means the table lacks the id; the id itself is then shown, so 123 gives
// "Talk_123".
std::string TalkText(uint16_t id) {
  if (FTalk && FTalk->RecordIndex(id) != 0) return FTalk->GetText(id);
  return "Talk_" + std::to_string(id);
}

// At most Limit bytes, never ending inside a two-byte Big5 character.
std::string Cut(const std::string& text, size_t limit) {
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    // A byte of 0x80 or more opens a two-byte character, so the step covers both bytes. With a
    // limit of 5, three such characters are cut to 4 bytes, and a lead byte without its second
    // byte at the end is dropped.
    const size_t next = at + (static_cast<uint8_t>(text[at]) >= 0x80 ? 2 : 1);
    if (next > limit || next > text.size()) break;
    end = at = next;
  }
  return text.substr(0, end);
}

// The item's sell price (32 bits at record offset 102).
int32_t SellPrice(uint16_t id) {
  const std::string r = FItem ? FItem->GetRecord(id) : std::string();
  // The four price bytes end at offset 105, so a shorter record, or no table, counts as price 0.
  if (r.size() < 106) return 0;
  uint32_t v = 0;
  // The low byte comes first in the record, so the loop starts at the highest: bytes 2C 01 00 00
  // give 300.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(r[102 + size_t(i)]);
  return static_cast<int32_t>(v);
}

// An item as a menu names it: name and price, or "NoItem $0" for an item the table lacks.
std::string ItemText(uint16_t id) {
  if (!FItem || FItem->RecordIndex(id) == 0) return "NoItem $0";
  return FItem->GetName(id) + " $" + std::to_string(SellPrice(id));
}

// A list line's item in a plain menu: name and price, then the record's byte 52.
std::string ItemListText(uint16_t id) {
  if (!FItem || FItem->RecordIndex(id) == 0) return "NoItem $0";
  // Only name and " $" are held to 22 bytes; the price is added after the cut so that a long name
  // can't shorten the number.
  return Cut(FItem->GetName(id) + " $", 22) + std::to_string(SellPrice(id)) + "      $" +
         std::to_string(FItem->BagSize(id));
}

// A list line of a menu of surface Kind: its text; items of the shops and skills of the skill
// window go to their windows and leave the line empty.
std::string ListLine(uint8_t Kind, const TSurfaceLine& Line, bool Member) {
  // For surfaces other than kind 0 the call matters for its side effect on the windows, while the
  // returned text stays empty for items and skills.
  auto& w = es::Windows;
  switch (Line.ContentKind) {
    case 1:
      return TalkText(Line.Value);
    case 2: {
      if (Kind == 0) return ItemListText(Line.Value);
      const int32_t price = SellPrice(Line.Value);
      const bool sellable = price > 0 && FItem && !FItem->HasRestrictFlags(Line.Value, kUnsellable);
      // Party members add nothing to a shop, matching RunMenu, which doesn't open one for them.
      if ((Kind == 1 || Kind == 3) && sellable && !Member && w.AddShopItem)
        w.AddShopItem(Kind, Line.Value, price);
      return {};
    }
    case 4:
      if (Kind == 2 && w.AddSkill) w.AddSkill(Line.Value);
      return {};
    default:
      return {};
  }
}

void Replace(std::string& text, size_t at, size_t length, const std::string& with) {
  text.replace(at, length, with);
}

}  // namespace

std::string TEventManage::ExpandText(const std::string& Text, const std::string& Name, uint8_t Sex) {
  std::string work = Text, out;
  // The bound is needed because a replacement is searched again: a name that itself contains
  // "#001" would otherwise keep the loop going forever.
  for (int round = 0; round < kRounds; ++round) {
    bool found = false;
    // One round replaces the first of each marker and then moves the text before one "||" to the
    // output. The markers go first so that the length tested at the break already includes the
    // inserted name.
    if (const size_t at = work.find("#001"); at != std::string::npos) {
      Replace(work, at, 4, Name);
      found = true;
    }
    if (const size_t at = work.find("#002"); at != std::string::npos) {
      // Any sex but 1 and 2 has no form of address: the marker goes in this same round.
      Replace(work, at, 4, Sex == 1 ? B5("少俠") : Sex == 2 ? B5("姑娘") : std::string());
      found = true;
    }
    if (const size_t at = work.find("||"); at != std::string::npos) {
      out += work.substr(0, at);
      // The piece's length decides whether a "\r" follows: 10 bytes get one, but 31 bytes don't,
      // since 31 + 1 is a multiple of 32.
      if ((at + 1) % 32 != 0) out += "\r";
      work.erase(0, at + 2);
      found = true;
    }
    if (!found) {
      out += work;
      break;
    }
  }
  // When nothing is left after expansion, the text is returned as it came in.
  return out.empty() ? Text : out;
}

std::string TEventManage::ExpandResultText(const std::string& Text) const {
  const es::TPlayerView player = PlayerNow();
  std::string name = player.Name;
  uint8_t sex = player.Sex;
  if (player.PartyRole == 2) {
    // A member speaks with the leader's name; an unknown leader gives empty markers.
    name.clear();
    sex = 0;
    if (es::Figures.WorldPlayer) es::Figures.WorldPlayer(player.LeaderId, name, sex);
  }
  return ExpandText(Text, name, sex);
}

std::string TEventManage::ExpandTalkText(const std::string& Text, int32_t PlayerId) const {
  const es::TPlayerView player = PlayerNow();
  std::string name;
  uint8_t sex = 0;
  // The local player's own view answers for its id; other ids are looked up in the world. With no
  // lookup wired, name and sex stay empty and 0, which makes both markers vanish.
  if (PlayerId == player.Id) {
    name = player.Name;
    sex = player.Sex;
  } else if (es::Figures.WorldPlayer) {
    es::Figures.WorldPlayer(PlayerId, name, sex);
  }
  return ExpandText(Text, name, sex);
}

// Runs one result by its Mode; unknown modes do nothing. Errors thrown by a branch end here, so a
// malformed result can't escape into the caller.
void TEventManage::Inter_RunResults() {
  try {
    switch (Result.Mode) {
      case 0:
        RunEffect();
        break;
      case 1:
        RunTalk();
        break;
      case 2:
        EndRequest = true;
        // Send copies DoorSlot into the request, so the 20/6 that follows names the last door the
        // player touched.
        DoorSlot = LastDoorSlot;
        break;
      case 3:
        // Blocked keeps FinishFrame from sending the end request and the triggers from starting
        // another event.
        Blocked = true;
        if (FConnect) FConnect->SedMsg(11, 1);
        break;
      case 4:
        RunNpcMove();
        break;
      case 5:
        RunCutScene();
        break;
      case 6:
        RunMenu();
        break;
      case 10:
        RunNavigation();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    Memo1.Add(std::string(e.what()) + " In <procedure TEventManage.Inter_RunResults>");
    // Ending the event lets the player go on; without it the event would keep running with nothing
    // left to finish it.
    EndRequest = true;
  }
}

void TEventManage::RunCutScene() {
  // The event stays open while the film runs; FinishFrame ends it when the movie state reaches 2
  // or 5.
  if (Result.Sub == 1 || Result.Sub == 2) EndRequest = false;
  if (es::Shell.SetMovieState) es::Shell.SetMovieState(1);
  if (!FMoviePlayer) FMoviePlayer = std::make_unique<TFMoviePlayer>();
  // The value names the film, so 12 plays "12.ctn".
  FMoviePlayer->PlayMovie(std::to_string(Result.Value) + ".ctn");
}

void TEventManage::RunEffect() {
  // Set before the switch so that the early returns below end the event too, including those for
  // an operand that fits nothing.
  EndRequest = true;
  const TEventResultRecord& r = Result;
  switch (r.Kind) {
    case 1:
      Notice((FItem ? FItem->GetName(r.Operand) : std::string()) + std::to_string(r.Value), kItemMs);
      return;
    case 2: {
      uint8_t marks = 0;
      if (!es::Figures.QuestMarks || !es::Figures.QuestMarks(r.Operand, marks) || r.Value < 0) return;
      const auto set = [&](int Marks) {
        if (es::Figures.SetQuestMarks) es::Figures.SetQuestMarks(r.Operand, static_cast<uint8_t>(Marks));
      };
      // The count is one byte, so a sum above 255 is refused instead of wrapping: with 250 marks,
      // 5 more are taken and 6 are not.
      if (r.Sub == 1 && r.Value <= 255 - marks) {
        set(marks + r.Value);
        // The operand indexes QuestSlots directly, hence the limit to 1..40 before the mission
        // window is asked to show that quest.
        if (LH_MissionForm && Player && r.Operand >= 1 && r.Operand <= 40)
          LH_MissionForm->SelectMission(Player->QuestSlots[size_t(r.Operand)].QuestId);
      }
      // Taking away more marks than there are changes nothing; the count isn't lowered to 0
      // instead.
      if (r.Sub == 2 && r.Value <= marks) set(marks - r.Value);
      return;
    }
    case 3:
      if (r.Sub == 1) {
        // The NPC the player clicked, not the operand.
        if (TriggerKind == 1 && es::Figures.OfferNpcJoin && NpcNow(CurrentNpc).Exists)
          es::Figures.OfferNpcJoin(CurrentNpc);
        return;
      }
      if (!Block.Role(r.Operand) || !NpcNow(r.Operand).Exists) return;
      if (r.Sub == 2) {
        GuardActive = true;
        GuardNpc = r.Operand;
        StartGuarding(r.Operand);
      } else if (r.Sub == 3 && es::Figures.NpcHideForRespawn) {
        // The value is in seconds and the seam takes milliseconds: 30 becomes 30000.
        es::Figures.NpcHideForRespawn(r.Operand, static_cast<uint32_t>(r.Value) * 1000);
      } else if (r.Sub == 4 && es::Figures.NpcVanishAfter) {
        es::Figures.NpcVanishAfter(r.Operand, static_cast<uint32_t>(r.Value) * 1000);
      } else if (r.Sub == 5) {
        Notice(B5("更換圖序"), kItemMs);
      }
      return;
    case 6: {
      if (r.Operand > TEventBlock::kSlots || !Block.Groups[r.Operand]) return;
      const TNpcGroup& g = *Block.Groups[r.Operand];
      bool first = true;
      for (uint8_t member : g.Members) {
        // Members without a role or figure are passed over before the leader is chosen, so the
        // lead falls to the first one present.
        if (!Block.Role(member) || !NpcNow(member).Exists) continue;
        if (r.Sub == 1) {
          // The group's first member leads; every member chases.
          if (std::exchange(first, false)) GuardNpc = member;
          GuardActive = true;
          StartGuarding(member);
        } else if (r.Sub == 2 && es::Figures.NpcHideForRespawn) {
          es::Figures.NpcHideForRespawn(member, static_cast<uint32_t>(r.Value) * 1000);
        } else if (r.Sub == 3 && es::Figures.NpcVanishAfter) {
          es::Figures.NpcVanishAfter(member, static_cast<uint32_t>(r.Value) * 1000);
        }
      }
      return;
    }
    case 8: {
      if (r.Sub != 1 && r.Sub != 2) return;
      std::string name;
      if (FNpc && FNpc->RecordIndex(r.Operand) != 0) {
        const std::string record = FNpc->GetRecord(r.Operand);
        // The record starts with a length byte followed by the name, of which at most 14 bytes are
        // taken.
        if (!record.empty()) name = record.substr(1, std::min<size_t>(static_cast<uint8_t>(record[0]), 14));
      }
      // The limits fit the longest name exactly: 4 bytes of face and 14 of name make 18, and a
      // space with two Big5 characters brings it to 23.
      const std::string text =
          Cut(Cut((r.Sub == 1 ? "^__^" : "=__=") + name, 18) + B5(r.Sub == 1 ? " 加入" : " 離開"), 23);
      if (map_seams::Shell.ShowCaptionedMessage)
        map_seams::Shell.ShowCaptionedMessage(
            text, B5(r.Sub == 1 ? "黑暗的勢力又增加了..." : "黑暗的勢力削弱了..."));
      return;
    }
    case 11:
      // A number the map does not have is ignored.
      if (TGroundObj* o = Map ? Map->GroundObject(r.Operand) : nullptr; o && r.Sub <= 1)
        o->Visible = r.Sub == 1;
      return;
    default:
      return;
  }
}

void TEventManage::StartGuarding(int Slot) {
  const TRole* role = Block.Role(Slot);
  TMapNpc* npc = MapNpcFigures ? MapNpcFigures->At(Slot) : nullptr;
  if (!role || !npc || !Player) return;
  npc->RouteLength = 2;
  // The speed is worked out once, from the player's speed at this moment: a ChaseFactor of 1 gives
  // half of it, 2 gives the same speed.
  npc->Speed = Player->Speed * 0.5 * role->ChaseFactor;
}

void TEventManage::RestoreNpcFacing() {
  if (!Facing) return;
  const es::TNpcView npc = NpcNow(FacingSlot);
  // The row is put back only while the NPC's action is 8, so another action keeps the row it is
  // using. The saved facing is dropped either way, which makes a second call harmless.
  if (npc.Exists && npc.Action == 8 && es::Figures.SetNpcRow)
    es::Figures.SetNpcRow(FacingSlot, FacingSavedRow);
  Facing = false;
  FacingSlot = 0;
  FacingSavedRow = 0;
}

// Turns the player and a standing NPC to each other and remembers the NPC's row for
// RestoreNpcFacing. With CheckKind, NPCs of kind 15 aren't turned; menus pass false and accept
// them.
void TEventManage::TurnForTalk(int Slot, bool CheckKind) {
  const es::TNpcView npc = NpcNow(Slot);
  if (Slot != 0 && npc.Exists && npc.IdleAction == 8 && (!CheckKind || npc.NpcKind != 15)) {
    // A facing already held for this slot keeps its saved row, because reading it again would
    // store the turned row. A facing held for another NPC is undone first, since there is room for
    // one only.
    if (!Facing || FacingSlot != Slot) {
      RestoreNpcFacing();
      FacingSlot = Slot;
      FacingSavedRow = es::Figures.NpcRow ? es::Figures.NpcRow(Slot) : 0;
    }
    Facing = true;
  }
  if (Facing && Slot == FacingSlot) {
    // For NPC kind 11 the last argument is false, so only the player's side turns.
    if (es::Figures.FaceEachOther) es::Figures.FaceEachOther(Slot, Result.Sub, npc.NpcKind != 11);
  } else if (es::Figures.PlayerStands) {
    es::Figures.PlayerStands();
  }
}

void TEventManage::RunTalk() {
  // The event waits for the reader: TalkClosed, called when the box closes, sets EndRequest again.
  EndRequest = false;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  Facing = false;
  const TEventResultRecord& r = Result;
  // For kind 8 the operand is an NPC number rather than a role slot, so there is no figure here to
  // turn.
  if (r.Kind != 8) TurnForTalk(r.Operand, true);
  const std::string text = ExpandResultText(TalkText(r.Ref));
  if (r.Kind == 3 || r.Kind == 8) NpcTalkText = text;
  if (r.Kind == 7) PlayerTalkText = text;
  if (r.Kind != 3 && r.Kind != 7 && r.Kind != 8) return;
  if (!DialogBox) return;
  // The talk record's first byte puts the speaker on the right.
  const bool onRight = FTalk && FTalk->SpeakerSide(r.Ref) != 0;
  if (r.Kind == 3 && r.Operand >= 1 && r.Operand <= TEventBlock::kSlots && es::Figures.SpeakerFromNpc) {
    const TSpeaker speaker = es::Figures.SpeakerFromNpc(r.Operand, 0);
    DialogBox->SetSpeaker(&speaker, onRight, true);
  } else if (r.Kind == 8 && es::Figures.SpeakerFromNpc) {
    // Slot 0 with an NPC number gives the look of a speaker that needn't stand on the map.
    const TSpeaker speaker = es::Figures.SpeakerFromNpc(0, r.Operand);
    DialogBox->SetSpeaker(&speaker, onRight, true);
  } else {
    DialogBox->SetSpeaker(nullptr, false, false);
  }
  // The callback keeps a bare pointer to this manager, which must therefore still exist when the
  // box closes.
  DialogBox->ShowTextCallback(
      text, 0, [this] { TalkClosed(); }, PlayerNow().PartyRole != 2, false);
}

void TEventManage::RunNpcMove() {
  TEventResultRecord& r = Result;
  if (r.Kind != 3) return;
  const es::TNpcView npc = NpcNow(r.Operand);
  if (r.Operand < 1 || r.Operand > TEventBlock::kSlots || !npc.Exists) return;
  // Written into Result itself: an NPC that doesn't show its name is placed at once instead of
  // walking.
  if (!npc.ShowName) r.Sub = 1;
  const std::string digits = std::to_string(r.Value);
  // Exactly four digits leave no column. The throw is caught in Inter_RunResults, which logs it
  // and ends the event.
  if (digits.size() == 4) throw std::runtime_error("'' is not a valid integer value");
  // The last four digits are the row and those before them the column: 120034 gives 12 and 34, so
  // x = 12 * 20 - 10 = 230 and y = 34 * 20 = 680. Up to three digits serve as both: 57 gives x =
  // 1130 and y = 1140.
  const std::string column = digits.size() < 4 ? digits : digits.substr(0, digits.size() - 4);
  const std::string row = digits.size() < 4 ? digits : digits.substr(digits.size() - 4);
  const int32_t x = std::stoi(column) * 20 - 10, y = std::stoi(row) * 20;
  if (r.Sub == 0) {
    if (es::Figures.NpcWalkTo) es::Figures.NpcWalkTo(r.Operand, x, y, true);
    EndRequest = false;
    // NpcArrived counts this down again, and the event ends when no walk is left.
    ++WalkingNpcs;
  } else if (r.Sub == 1) {
    if (es::Figures.NpcPlaceAt) es::Figures.NpcPlaceAt(r.Operand, x, y);
    EndRequest = true;
  }
}

void TEventManage::RunNavigation() {
  const TEventResultRecord& r = Result;
  if (r.Operand != 1 || r.Sub != 4 || !es::Figures.StartEventNavigation) return;
  // Same packing as in RunNpcMove, but split by arithmetic, so short values are accepted: 57 is
  // column 0 and row 57.
  es::Figures.StartEventNavigation(r.Ref, r.Value / 10000 * 20 - 10, r.Value % 10000 * 20);
}

void TEventManage::RunMenu() {
  NpcTalkText.clear();
  PlayerTalkText.clear();
  const TEventResultRecord& r = Result;
  // Both flags are set together on purpose: the end request is ready, but FinishFrame holds it
  // until ServiceOpen falls.
  if (r.Sub == 0) EndRequest = ServiceOpen = true;
  if (r.Sub == 1) {
    EndRequest = false;
    ServiceOpen = true;
  }
  const bool member = PlayerNow().PartyRole == 2;
  // A party member has no window to answer, so neither flag may stay set for it.
  if (member) EndRequest = ServiceOpen = false;
  if (r.Operand != 0 && NpcNow(r.Operand).IdleAction == 8) TurnForTalk(r.Operand, false);
  if (r.Ref < 1 || r.Ref > TEventBlock::kSlots || !Block.Surfaces[r.Ref]) return;
  const TSurface& s = *Block.Surfaces[r.Ref];
  auto& w = es::Windows;
  // Must run before the loop below, in which ListLine adds the skills one by one.
  if (s.Kind == 2 && w.ClearSkillList) w.ClearSkillList();
  std::string title, pending, options;
  int choices = 0;
  bool closable = false, listed = false;
  for (const TSurfaceLine& line : s.Lines) {
    const std::string talk = line.ContentKind == 1 ? TalkText(line.Value) : std::string();
    switch (line.LineKind) {
      case 1:
        pending += line.ContentKind == 2 ? ItemText(line.Value) : talk;
        // Title pieces wait in pending until a line with Extra set closes the group; only then do
        // they join the title.
        if (line.Extra) {
          title += pending;
          pending.clear();
        }
        break;
      case 2:
        ++choices;
        break;
      case 3:
        options += ExpandResultText(ListLine(s.Kind, line, member)) + "\r";
        listed = true;
        break;
      case 4:
        closable = true;
        break;
      default:
        break;
    }
  }
  // Kinds 1 to 3 are the shops and the skill window; hiding them clears ServiceOpen.
  if ((s.Kind == 1 || s.Kind == 3) && !member && w.ShowShop) w.ShowShop(s.Kind);
  if (s.Kind == 2 && !member && w.ShowServiceWindow) w.ShowServiceWindow(s.Kind);
  if (s.Kind != 0 || member || !DialogBox) return;
  if (r.Operand >= 1 && r.Operand <= TEventBlock::kSlots && es::Figures.SpeakerFromNpc) {
    const TSpeaker speaker = es::Figures.SpeakerFromNpc(r.Operand, 0);
    DialogBox->SetSpeaker(&speaker, false, true);
  } else {
    DialogBox->SetSpeaker(nullptr, false, false);
  }
  // Expanded after the pieces are joined, so the length tested at a "||" runs across the whole
  // title.
  title = ExpandResultText(title);
  auto numbered = [this](int32_t index) { AnswerChoiceNumbered(index); };
  // A list takes precedence over counted choices, and a close line matters only together with a
  // list. Without a list, exactly two choices give the plain confirm box; other counts give the
  // one that can also be closed. The answers are 20 and 21 for the two buttons, 40 for closing and
  // a number starting with 3 for a list line.
  if (listed && closable) {
    DialogBox->ShowChoiceEx(
        title, options, numbered, [this] { AnswerChoice(40); }, true, false);
  } else if (listed) {
    DialogBox->ShowChoice(title, options, numbered, true, false);
  } else if (choices == 2) {
    DialogBox->ShowConfirm(
        title, true, [this] { AnswerChoice(20); }, [this] { AnswerChoice(21); }, false);
  } else {
    DialogBox->ShowConfirmClose(
        title, true, [this] { AnswerChoice(20); }, [this] { AnswerChoice(21); }, [this] { AnswerChoice(40); },
        false);
  }
}
