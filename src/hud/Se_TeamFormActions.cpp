/*
 * Carries out the clicks of the roster window: fighting, dismissing, renaming and the party
 * commands. An action checks local state first, showing a short text or notice for many refusals,
 * then puts its ids, slot or name into FConnect->State and calls Send with just a family and a sub
 * number. Dismissing, handing over the lead, kicking and leaving ask a question in between, so
 * targets such as TargetSlot, NewLeaderId and MemberId wait in the form until the confirm handler
 * runs. Row latches set by RefreshRoster decide which way the fight and strategist buttons switch.
 */
#include <algorithm>

#include "characters/CY_TeamManage.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "characters/WHumManage.h"
#include "characters/WorldPlayer.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/Se_InputBar.h"
#include "hud/Se_TeamForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "tables/FNameTaboo.h"
#include "tables/FNpc.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

// NPC kinds whose names a general may not take (unless it is its own NPC name).
constexpr uint8_t kReservedKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 26};

void Say(const std::string& Text, int Ms = 1200) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(Text, Ms);
}

void Notice(const char* Text) {
  if (MsgFlash) MsgFlash->AddMessage(B5(Text), 16, 0xFFFFFF, 0);
}

void Send(uint8_t Family, uint8_t Sub) {
  if (FConnect) FConnect->SedMsg(Family, Sub);
}

bool InFight() {
  return Player && Player->InFight != 0;
}

bool IsLeader() {
  return Player && Player->TeamLeaderId != 0 && Player->TeamLeaderId == Player->Id;
}

bool PartyRoomVisible() {
  return TeamFormHooks.PartyRoomVisible && TeamFormHooks.PartyRoomVisible();
}

std::string GameText(int32_t N) {
  return TeamFormHooks.GameText ? TeamFormHooks.GameText(N) : std::string();
}

// Ids outside 1 to 65535 become 0 instead of being cut to 16 bits, where 65537 would turn into NPC
// 1.
uint16_t NpcNumber(int32_t Id) {
  return Id > 0 && Id <= 65535 ? static_cast<uint16_t>(Id) : 0;
}

bool InTrade(int32_t GeneralId) {
  return TeamFormHooks.InConfirmedTrade && TeamFormHooks.InConfirmedTrade(GeneralId);
}

// An empty result means the player is not known here; HandOverLeader relies on it to stop before
// asking.
std::string MemberName(int32_t Id) {
  if (Player && Id == Player->Id) return Player->Name;
  const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
  return w ? w->Name : std::string();
}

}  // namespace

// One button both sends a general out and calls it back; the row latch decides which. The level,
// riding and experience checks apply only to sending out.
void TSe_TeamForm::ToggleFighting(int32_t Pos) {
  if (Pos < 1 || Pos > 4 || !Player) return;
  const uint8_t state = Player->InFight;
  // During a fight the switch is allowed only while fighter 0, the player's own, is acting.
  if (state != 0 && FightField && FightField->ActingIndex != 0) return;
  if (state != 0 && state != 4 && FightField && FightField->FightRule == 5)
    return Say(B5("此場戰鬥禁止派出戰武將!!"));
  int32_t slot = 0;
  TFollowNpc* g = GeneralOfOrder(Pos, &slot);
  if (!g || g->Id == 0) return;
  if (TeamFormHooks.FallenInCityWar && TeamFormHooks.FallenInCityWar(slot))
    return Say(B5("城戰期間,陣亡武將不能再出戰"));
  if (g->Retired) return Say(B5("武將已下野"));
  if (slot >= 1 && slot <= 4 && Player->GeneralComplaint[size_t(slot)] != 0)
    return Say(B5("該武將拒絕參加此場戰鬥!!"));
  if (g->OnStall) return Notice("擺攤武將，不可出戰！");
  const bool fighting = RowLatches[size_t(Pos)] != 0;
  if (!fighting) {
    // Both the NPC table's level and the general's present level must be within ten of the
    // player's. At player level 20 a general of 30 may go; one of 31 is refused with a text naming
    // level 21.
    const int32_t npcLevel =
        FNpc && FNpc->RecordIndex(NpcNumber(g->Id)) ? FNpc->GetLevel(NpcNumber(g->Id)) : 0;
    for (const int32_t level : {npcLevel, int32_t(g->Level)})
      if (level > Player->Level + 10)
        return Say(rtl::Format(B5("你必需等級 %d 級才可以出戰該武將"), level - 10));
  }
  // Stands outside the sending-out branches, so a locked general can be neither sent out nor
  // called back.
  if (g->BindState & TFollowNpc::kLocked) return Say(B5("已鎖定 : 異常武將，請聯絡客服人員處理"));
  if (!fighting) {
    if (Player->Riding) return Say(B5("騎乘時不可設出戰!"), 1500);
    if (TeamFormHooks.ExpSlotVisible && TeamFormHooks.ExpSlotVisible())
      return Say(B5("經驗拉拉中，無法出戰"), 1500);
    FightingRow = uint8_t(Pos);
    RowButtons[size_t(Pos)]->SetHintText("");
    // The latch is not set here: RefreshGenerals does that once Player->FightingGeneralId names
    // this general. Calling back, below, clears it at once.
    TargetId = g->Id;
    if (FConnect) FConnect->State.Team.RequestGeneralId = g->Id;
    Send(19, 1);
    return EndOwnCommand();
  }
  RowLatches[size_t(Pos)] = 0;
  RowButtons[size_t(Pos)]->SetHintText("");
  Send(19, 2);
  // Setting the index to -1 leaves nobody acting, and EndOwnCommand, which needs index 0, then
  // does nothing. With both a war city and a dispatched troop item the index is left alone, so the
  // command can end normally.
  if (!(Player->WarCityNo != 0 && Player->DispatchedTroopItem != 0) && FightField)
    FightField->ActingIndex = -1;
  EndOwnCommand();
}

// Changing generals uses up the player's own command in a fight. Outside a fight, in state 4 or on
// another fighter's turn nothing happens.
void TSe_TeamForm::EndOwnCommand() {
  if (!Player || Player->InFight == 0 || Player->InFight == 4 || !FightField || FightField->ActingIndex != 0)
    return;
  TFightHum& own = FightField->Fighter(0);
  // CommandSent makes a second call return here instead of moving on to yet another fighter.
  if (own.WaitingForRound || own.CommandSent) return;
  own.CommandSent = 1;
  FightField->NextActingFighter();
}

// Checks what can be told before asking, then opens the confirm box. Fighting and worn equipment
// are checked in ConfirmDismiss, since both may change while the box is open.
void TSe_TeamForm::DismissGeneral(int32_t J) {
  int32_t slot = 0;
  TFollowNpc* g = GeneralOfOrder(J, &slot);
  if (!g) return;
  if (TeamFormHooks.FallenInCityWar && TeamFormHooks.FallenInCityWar(slot))
    return Notice("城戰期間,陣亡武將不能放逐");
  if (g->Riding) return Notice("騎乘時不可放逐!");
  if (InTrade(g->Id)) return Notice("該武將為確認交易狀態,不可放逐");
  if (g->OnStall) return Notice("擺攤武將，不可放逐！");
  if (TeamFormHooks.FightSoulCount && TeamFormHooks.FightSoulCount(g->Id) > 0) {
    if (MsgFlash) MsgFlash->AddMessage(GameText(9395), 16, 0xFFFFFF, 0);
    return;
  }
  TargetId = g->Id;
  // The confirm handler goes by this slot. TargetId would not do, as RefreshRoster overwrites it
  // with the fighting general.
  TargetSlot = uint8_t(slot);
  if (!DialogBox) return;
  TSpeaker speaker;
  speaker.Id = g->Id;
  speaker.Kind = kKindGeneral;
  speaker.Name = g->Name;
  DialogBox->SetSpeaker(&speaker, false, true);
  DialogBox->ShowConfirm(
      B5("確定要放逐此武將?"), true, [this] { ConfirmDismiss(); }, nullptr, false);
}

void TSe_TeamForm::ConfirmDismiss() {
  if (InFight()) return Notice("戰鬥中不可以放逐武將");
  if (TargetSlot < 1 || TargetSlot > 4 || !Player) return;
  const TFollowNpc* g = Player->General(TargetSlot);
  if (!g) return;
  // Entry 0 of Equip is left out of the search. A retired general may be dismissed with equipment
  // on, any other must be bare.
  const bool wearing =
      std::any_of(g->Equip.begin() + 1, g->Equip.end(), [](const TEquip& e) { return e.ItemId() != 0; });
  if (!g->Retired && wearing) return Notice("武將身上有裝備時不可放逐");
  if (FConnect) FConnect->State.Team.RosterPlace = TargetSlot;
  Send(15, 2);
}

// Row counts from 0 and general positions from 1, so row 2 edits the general in position 3 through
// NameEditors[3].
void TSe_TeamForm::StartRename(int32_t Row) {
  if (Row < 0 || Row > 3) return;
  // Moving to another row commits the first rename, so no more than one editor is open at a time.
  if (RenameRow != kNoRename && RenameRow != Row) CommitRename();
  const TFollowNpc* g = GeneralOfOrder(Row + 1);
  if (!g || g->GeneralState != 1) return;
  if (InTrade(g->Id)) return Notice("該武將為確認交易狀態,不可改名");
  if (g->OnStall) return Notice("擺攤武將，不可改名！");
  TSe_Editor& e = *NameEditors[size_t(Row + 1)];
  e.ReadOnly = false;
  e.SetupPicture("editorBG", e.X, e.Y, e.Width, e.Height, false);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(&e);
  // The old name is kept for RestoreName to put back and for CommitRename to notice an unchanged
  // one.
  RenameText = g->Name;
  RenameRow = uint8_t(Row);
}

// The bound also covers kNoRename, 255, so a call with no rename open touches no editor.
void TSe_TeamForm::RestoreName() {
  if (RenameRow <= 3) NameEditors[size_t(RenameRow + 1)]->SetText(RenameText);
  RenameText.clear();
  RenameRow = kNoRename;
}

// Reached from Enter, a click on the form, Hide and the start of another rename. The first check
// makes repeated calls do nothing, and each path past it ends with RenameRow reset.
void TSe_TeamForm::CommitRename() {
  if (RenameRow == kNoRename) return;
  TSe_Editor& e = *NameEditors[size_t(RenameRow + 1)];
  // The editor is closed before the text is judged, so it returns to read-only whether the name is
  // accepted or not.
  e.Picture = -1;
  if (Se_HInputDevice && Se_HInputDevice->FFocusedObject == &e) Se_HInputDevice->SetFocus(nullptr);
  e.ReadOnly = true;
  const std::string text = e.Text;
  if (text.empty()) return RestoreName();
  int32_t slot = 0;
  const TFollowNpc* g = GeneralOfOrder(RenameRow + 1, &slot);
  if (!g) return RestoreName();
  const uint16_t own = NpcNumber(g->Id);
  // The table name belonging to the general's own id is always allowed, even where it is reserved
  // or on the taboo list.
  const std::string ownName = FNpc && FNpc->RecordIndex(own)
                                  ? FNpc->Records.ShortString(FNpc->RecordIndex(own), 0, 14)
                                  : std::string();
  const uint32_t found = FNpc ? FNpc->FindByName(text) : 0;
  // Byte 15 of the found record is compared with the reserved kinds; a name shared with an NPC of
  // another kind passes this check.
  const uint8_t kind = found ? FNpc->Records.Byte(found, 15) : 0;
  const bool reserved = found && std::find(std::begin(kReservedKinds), std::end(kReservedKinds), kind) !=
                                     std::end(kReservedKinds);
  if (reserved) {
    // With no record of its own the general has no table name to compare, so a reserved name is
    // turned down without a text. FNpc is not null here, because reserved needs a found record.
    if (!FNpc->RecordIndex(own)) return RestoreName();
    if (text != ownName) {
      Say(B5("請勿取三國人物相同之名稱"), 1000);
      return RestoreName();
    }
  }
  if (text != ownName && FNameTaboo && FNameTaboo->FindTabooWord(text) != 0) {
    Say(B5("名字不合法，請重新取名！"), 1000);
    return RestoreName();
  }
  if (text == RenameText) {
    RenameText.clear();
    RenameRow = kNoRename;
    return;
  }
  // After sending, the typed text stays in the editor until RefreshGenerals writes the general's
  // name into it again.
  TargetSlot = uint8_t(slot);
  TargetId = g->Id;
  if (FConnect) {
    FConnect->State.Team.RosterPlace = TargetSlot;
    FConnect->State.Team.NewName = text;
  }
  Send(15, 6);
  RenameText.clear();
  RenameRow = kNoRename;
}

// A second click on the same member clears the selection. Tag 6 reads ShownMembers[1]; the refresh
// then shows or hides the action buttons to match.
void TSe_TeamForm::SelectMember(int32_t Tag) {
  if (!IsLeader() || Tag < 5 || Tag > 8) return;
  const int32_t id = ShownMembers[size_t(Tag - 5)];
  if (id == 0) return;
  SelectedMember = SelectedMember == id ? 0 : id;
  // Kept apart from SelectedMember for ChangeLeaderConfirmed, which runs after the question;
  // clearing the selection makes it 0 and stops that handler.
  NewLeaderId = SelectedMember;
  RefreshRoster();
}

// Both the strategist and the member button lead here. A latch of 0 appoints the row's member with
// 13/5; a latch of 1 withdraws the post with 13/6, using the MemberId that RefreshParty took from
// the marked member.
void TSe_TeamForm::ToggleStrategist(int32_t Tag) {
  if (!IsLeader() || Tag < 5 || Tag > 8) return;
  const int32_t id = ShownMembers[size_t(Tag - 5)];
  if (id == 0) return;
  uint8_t& latch = RowLatches[size_t(Tag)];
  latch = latch >= 1 ? 0 : 1;
  if (latch == 1) {
    MemberId = id;
    if (FConnect) FConnect->State.Team.ChosenGeneralId = MemberId;
    Send(13, 5);
    MemberId = 0;
  } else {
    if (FConnect) FConnect->State.Team.ChosenGeneralId = MemberId;
    Send(13, 6);
  }
  RowButtons[size_t(Tag)]->SetHintText("");
  SelectedMember = 0;
}

void TSe_TeamForm::HandOverLeader() {
  if (!TeamQuestionBox || !Player) return;
  const std::string name = MemberName(SelectedMember);
  if (SelectedMember == 0 || name.empty()) return;
  // The member's figure: the local player or another player on the map.
  if (const THuman* figure = HumManage ? HumManage->PlayerById(SelectedMember) : nullptr) {
    THumanLook look(0);
    ReadLook(*figure, look);
    TeamQuestionBox->SetHuman(look);
  } else if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(SelectedMember) : nullptr) {
    // Without a figure on the map, the look gets only an id and a name.
    THumanLook look(0);
    look.SetId(w->Id);
    look.Name = w->Name;
    TeamQuestionBox->SetHuman(look);
  }
  TeamQuestionBox->ShowQuestion(
      rtl::Format(B5("要指定 %s 為新隊長嗎？"), name), [this] { ChangeLeaderConfirmed(); },
      [] {
        if (TeamQuestionBox) TeamQuestionBox->Hide();
      });
}

// Leadership, fight and scene are tested only now, on confirming, as they can change while the
// question is open.
void TSe_TeamForm::ChangeLeaderConfirmed() {
  if (!IsLeader() || NewLeaderId == 0) return;
  const bool busy = TeamFormHooks.EventBusy && TeamFormHooks.EventBusy();
  if (InFight() || busy || Player->BusyState != 0) return Say(B5("無法更換隊長"), 2000);
  if (TeamFormHooks.SceneKind && TeamFormHooks.SceneKind() != 0) return Say(B5("此場景不可使用"), 3000);
  // Despite the field's name, this is a player's id.
  if (FConnect) FConnect->State.Team.SecondGeneralId = NewLeaderId;
  Send(13, 10);
  SelectedMember = 0;
}

void TSe_TeamForm::KickMember(int32_t J) {
  if (J < 1 || J > 4 || !Player) return;
  // A fight is tested before asking, the open party room only when the kick is confirmed.
  if (InFight()) return Notice("戰鬥進行中，無法踢除隊員！");
  MemberId = Player->TeamMembers[size_t(J)].first;
  if (MemberId == 0 || !CY_AskTeamMenu) return;
  CY_AskTeamMenu->ShowTimed(
      rtl::Format(B5("確定踢除隊員 %s 嗎？"), MemberName(MemberId)), 30000, [this] { KickConfirmed(); },
      nullptr, nullptr);
}

void TSe_TeamForm::KickConfirmed() {
  if (PartyRoomVisible()) return Say(GameText(4686), 3000);
  if (FConnect) FConnect->State.Team.ChosenGeneralId = MemberId;
  Send(13, 9);
}

// The leader appears as the speaker of the question. For the leader the command dissolves the
// party, for others it just leaves, and the text follows that.
void TSe_TeamForm::LeaveParty() {
  if (!Player || Player->TeamLeaderId == 0) return;
  if (PartyRoomVisible()) return Say(GameText(4686), 3000);
  if (!DialogBox) return;
  TSpeaker speaker;
  speaker.Id = Player->TeamLeaderId;
  speaker.Kind = IsLeader() ? kKindLocalPlayer : kKindPlayer;
  speaker.Name = MemberName(Player->TeamLeaderId);
  DialogBox->SetSpeaker(&speaker, false, true);
  DialogBox->ShowConfirm(
      B5(IsLeader() ? "確定要解散此隊伍?" : "確定要離開此隊伍?"), true,
      [this] {
        // Taken before the message and DissolveOwnParty, so the choice below rests on the role
        // held when confirming.
        const bool leads = IsLeader();
        if (FConnect && Player) FConnect->State.Player.PartyFirstValue = Player->TeamLeaderId;
        Send(13, 4);
        if (!leads || !CY_TeamManage) return;
        // The leader's party goes at once, and the chat input with it off the party channel.
        CY_TeamManage->DissolveOwnParty();
        if (Se_InputBar && Se_InputBar->CurrentChannel == 5) Se_InputBar->SelectChannel(2);
        RefreshRoster();
      },
      nullptr, false);
}

// Works as a toggle: if the hook reports that it hid the open window, nothing is requested.
void TSe_TeamForm::FosterButton() {
  if (TeamFormHooks.HideFosterWindow && TeamFormHooks.HideFosterWindow()) return;
  Send(15, 11);
}

// Accepts only an item of class 38, subclass 9 in bag slots 1 to 25. A wrong item fails silently,
// whereas a full capacity of 4 also shows a text.
bool TSe_TeamForm::CheckCapacityItem(int32_t Slot) {
  if (!Player || Slot < 1 || Slot > 25 || !FItem) return false;
  const uint16_t id = Player->BagItems[size_t(Slot)].ItemId();
  if (FItem->RecordIndex(id) == 0 || FItem->ItemClass(id) != 38 || FItem->ItemSubClass(id) != 9) return false;
  if (Capacity() >= 4) {
    Say(B5("可以攜帶武將數量到達上限！"), 1500);
    return false;
  }
  return true;
}
