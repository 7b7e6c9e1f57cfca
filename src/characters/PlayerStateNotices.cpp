// Small server messages that store a value of the local player or show a notice: skill insight,
// the double-experience blessing, expiry and VIP dates, item-use lines, boss announcements, a
// mission's kill guess, city money and the general windows' states.
#include "characters/PlayerStateNotices.h"

#include <algorithm>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/MissionFacts.h"
#include "characters/Player.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/FSceneSet.h"
#include "tables/FSkill.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace cs = character_seams;
namespace qs = quest_seams;

namespace {

constexpr int32_t kBlessingSpeaker = 25021;
constexpr uint8_t kSystemMessages = 0;
constexpr uint8_t kItemUseChannel = 19;
constexpr size_t kKillGuessByte = 13;  // within the 22-byte quest record

// Does nothing while MsgFlash does not exist, so the handlers below can call it without a test of
// their own.
void Flash(const std::string& Big5Text) {
  if (MsgFlash) MsgFlash->AddMessage(Big5Text, 16, 0xFFFFFF, 0);
}

// The record opens with a length byte and the name follows it. The length is capped at the bytes
// present: a 5-byte record whose first byte says 9 yields 4 characters. A missing table, an
// unknown number or an empty record gives an empty string.
std::string NpcName(uint16_t Number) {
  if (!FNpc || FNpc->RecordIndex(Number) == 0) return {};
  const std::string r = FNpc->GetRecord(Number);
  if (r.empty()) return {};
  return r.substr(1, std::min<size_t>(static_cast<uint8_t>(r[0]), r.size() - 1));
}

}  // namespace

namespace player_notices {

// Like the other handlers here, it reads its fields first and then asks Short, so a message that
// ends too early is dropped before a value is used. Fields start at offset 2.
void OnSkillInsight(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t skill = p.U16(2);
  if (p.Short("23/131")) return;
  if (skill == 0) {
    Flash(B5("領悟失敗"));
    return;
  }
  // Without the skill table the notice still appears, with nothing between its brackets.
  const std::string name = FSkill ? FSkill->GetName(skill) : std::string();
  Flash(rtl::Format(B5("領悟[%s]"), name.c_str()));
}

// Kinds 1 to 3 pick the text the blessing speaker says; another kind returns before the dialogue
// is touched.
void OnDoubleExpBlessing(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (p.Short("23/132")) return;
  std::string text;
  switch (kind) {
    case 1:
      text = B5("我是帶來希望與幸福的福氣巴豆妖，雙倍祝福來了！");
      break;
    case 2:
      text = B5("你可領取的雙倍時間已達上限，過一會兒再來吧！");
      break;
    case 3: {
      // Only kind 3 carries the hours byte, so it is read and checked here. Testing it at the top
      // would reject the shorter messages of kinds 1 and 2.
      const uint8_t hours = p.U8(3);
      if (p.Short("23/132")) return;
      text = rtl::Format(B5("你還可以領取%d小時的雙倍祝福!請在周日晚上24點前領取全部雙倍祝福。"), hours);
      break;
    }
    default:
      return;
  }
  if (DialogBox) {
    TSpeaker speaker;
    speaker.Id = kBlessingSpeaker;
    speaker.Kind = 3;
    speaker.NpcPicture = kBlessingSpeaker;
    DialogBox->SetSpeaker(&speaker, false, true);
    DialogBox->ShowText(text, 2000, false, false);
  }
  // This notice does not depend on the dialogue box: kind 1 shows it even when DialogBox is null.
  if (kind == 1) Flash(B5("已成功領取經驗值加倍!"));
}

// Kind 1 stores a date and kind 2 only shows a notice; other kinds change nothing.
void OnExpiryOrVip(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (p.Short("23/133")) return;
  if (kind == 1) {
    // A value that is no date reads as no VIP time, as does a date that has passed.
    const double date = p.Date(3);
    // The first check covered only the kind byte. The date needs its own, and when it fails
    // ExpiryDate keeps its former value.
    if (!p.Short("23/133")) Self.ExpiryDate = date;
  } else if (kind == 2) {
    Flash(B5("恭喜你成為VIP特權用戶，每天可以在VIP巴豆妖處領取每日禮包！"));
  }
}

void OnItemUsedLine(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t item = p.U16(2);
  const uint8_t count = p.U8(4);
  if (p.Short("23/134")) return;
  const std::string name = FItem ? FItem->GetName(item) : std::string();
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Self.Id, rtl::Format(B5("使用 %d 個%s"), count, name.c_str()),
           kItemUseChannel);
}

void SetVipUntil(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const double date = p.Date(2);  // no date: no card running
  if (!p.Short("23/135")) Self.VipUntil = date;
}

// The kind selects the sentence; the boss's name fills its first %s and the scene's name the
// second, so a new text must keep that order.
void AnnounceBoss(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t npc = p.U16(2), scene = p.U16(4);
  const uint8_t kind = p.U8(6);
  if (p.Short("2/15")) return;
  static const char* const kTexts[] = {
      "聞名天下的 %s 已經行軍至 %s ，想與之一較高下嗎？！",
      "外族首領 %s 已經出現在 %s ，想與之一較高下嗎？！",
      "神秘的 %s 已經降臨在 %s ，趕快前去挑戰吧！",
      "神秘的 %s 出現在 %s 巡邏，趕快前去找他切磋吧！",
      "因為搗蛋鬼不斷被欺負，南瓜王變成 %s 在 %s 大鬧了，趕快前去制服他吧！",
  };
  // Kinds count from 1 and the table from 0, so kind 5 uses kTexts[4]. This test has to stay ahead
  // of the lookup, and its upper bound must follow the table's length.
  if (kind < 1 || kind > 5) return;
  // Both the boss and the scene must be in their tables; otherwise nothing is announced, rather
  // than a sentence with a gap.
  if (!FNpc || FNpc->RecordIndex(npc) == 0 || !FSceneSet || FSceneSet->RecordIndex(scene) == 0) return;
  const std::string npcName = NpcName(npc), sceneName = FSceneSet->GetName(scene);
  cs::Call(cs::WorldPlayerHooks.SystemLine,
           rtl::Format(B5(kTexts[kind - 1]), npcName.c_str(), sceneName.c_str()), kSystemMessages);
}

void OnQuestKillCount(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t quest = p.U16(2);
  const uint8_t value = p.U8(4);
  if (p.Short("24/19")) return;
  const int slot = Self.FindQuestSlot(quest);
  // Slot 0 is refused along with numbers past the end, so a quest the player does not hold is
  // ignored.
  if (slot < 1 || slot >= int(Self.QuestSlots.size())) return;
  // The constant is an offset in the whole record, while Counters is indexed from 2 bytes further
  // on: byte 13 becomes Counters[11]. The value is stored before the windows are refreshed so that
  // they can show the new count.
  Self.QuestSlots[size_t(slot)].Counters[kKillGuessByte - 2] = value;
  qs::Call(qs::WindowHooks.RefreshMissionWindows, quest);
}

void SetCityMoney(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t money = p.I32(2);
  if (!p.Short("26/9")) Self.CityMoney = money;
}

namespace {

// The general windows read these from the local player.
void SetPlayerByte(std::string_view Payload, const char* What, uint8_t TPlayer::*Field) {
  // Field is a pointer to the member to write, which lets several messages share this reader; What
  // is only the message's name for the length check.
  TWorldPayload p(Payload, false);
  const uint8_t value = p.U8(2);
  if (p.Short(What) || !Player) return;
  (*Player).*Field = value;
}

}  // namespace

void SetWarScore(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t item = p.U16(2);
  // These handlers get no player argument, so the global Player has to be tested before the store.
  if (!p.Short("23/137") && Player) Player->DispatchedTroopItem = item;
}

void SetExpSlotState(std::string_view Payload) {
  SetPlayerByte(Payload, "91/2", &TPlayer::ExpSlotState);
}

void SetPopInfoState(std::string_view Payload) {
  SetPlayerByte(Payload, "91/6", &TPlayer::PopInfoState);
}

void RevAccountKind(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (!p.Short("1/40")) AccountKind = kind;
}

void RevFallenGeneral(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t slot = p.U8(2);
  const bool fallen = p.Bool(3);
  // The slot from the message indexes FallenGenerals directly, so only 1 to 4 may pass.
  if (p.Short("19/6") || slot < 1 || slot > 4) return;
  Self.FallenGenerals[slot] = fallen ? 1 : 0;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
}

void RevQuestTaken(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint16_t mission = p.U16(2);
  if (p.Short("24/18")) return;
  constexpr uint32_t kYellow = 0xFFFF;
  // The mission must be known before its name is put into the text; an unknown number shows
  // nothing.
  if (mission_facts::Known(mission) && MsgFlash)
    MsgFlash->AddMessage(rtl::Format(B5("您已取得 %s 任務"), mission_facts::Name(mission)), 24, kYellow, 0);
}

// Takes the lowest byte of the id and XORs it with the mask. For an id of 0x1234 that is 0x34 ^
// 0x5A = 0x6E. Changing the mask on this side alone would make the answers disagree with the
// server's.
uint8_t CheckAnswer(const TPlayer& Self) {
  constexpr uint8_t kCheckMask = 0x5A;
  return static_cast<uint8_t>(static_cast<uint32_t>(Self.Id) & 0xFF) ^ kCheckMask;
}

void OnEmote118(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  // Id 0 names nobody and is dropped here; an id with no figure behind it falls through the null
  // test below.
  if (p.Short("11/6") || id == 0) return;
  TBasePlayer* figure = HumManage ? HumManage->PlayerById(id) : nullptr;
  if (figure) figure->ShowEmote(118);
}

}  // namespace player_notices
