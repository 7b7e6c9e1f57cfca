/*
 * Builds the three tabs and turns clicks, Ctrl keys and drags into emotes and poses. Icons are
 * told apart by tag: emotes use 0 to 24, with 99 for the first one, and poses start at 25. A click
 * passes the tag to PlayEmote, which shows the emote and reports it to the server, or to
 * PlayAction, which checks the player's state before setting a pose. Drags run through StartDrag
 * and Drop, which fill or empty the shortcut slots or offer the icon to the hot-key bar.
 * SetShortcut rebuilds a slot from a tag, using the tab icons as its source.
 */
#include "hud/Se_EmotiomForm.h"

#include <string>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"
#include "hud/ChatSeams.h"
#include "hud/EmoteImages.h"
#include "net/FConnect.h"
#include "platform/Events.h"
#include "render/FigureSets.h"
#include "render/Se_CachePicDB.h"
#include "render/role_show.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

namespace cs = chat_seams;

// Indexed by emote number; entry 13 is empty because that icon is never set up.
constexpr const char* kEmoteNames[25] = {"三條線", "噴淚",   "生氣",   "看到鬼", "超尷尬", "HELP", "哭泣",
                                         "戀愛了", "哇哈哈", "點頭",   "疑問",   "SORRY",  "睡覺", "",
                                         "喝",     "吃",     "玩瘋了", "冷爆了", "求救",   "錯愕", "水滴",
                                         "青筋",   "疑問",   "嚇一跳", "好慢啊"};
constexpr const char* kActionNames[11] = {"坐下",     "揮手", "挨打", "備戰", "躺下", "跳",
                                          "特技攻擊", "攻擊", "走路", "站",   ""};
// Indexed by tag minus 25, in the same order as the names above: tag 26 gives pose 50, and tag 35
// gives 58, the special pose.
constexpr int32_t kPoses[11] = {46, 50, 30, 16, 26, 32, 42, 34, 0, 8, 58};
// The position in this list is the slot number, so Ctrl+Z fires slot 5.
constexpr uint16_t kCtrlKeys[10] = {'1', '2', '3', '4', '5', 'Z', 'X', 'C', 'V', 'B'};
constexpr uint16_t kSpecialItems[2] = {19760, 19761};
constexpr uint8_t kEmoteKind = 27;
constexpr uint8_t kActionKind = 28;

// Five columns, 36 pixels apart: place 7 is in column 2, at x 34 + 72 = 106.
int32_t GridX(int32_t p) {
  return 34 + 36 * (p % 5);
}

bool HoldsSpecialItem(const THuman& h) {
  const uint16_t item = h.Equip[3].ItemId();
  return item == kSpecialItems[0] || item == kSpecialItems[1];
}

void Box(const char* utf8) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), 1200);
}

}  // namespace

TSe_EmotiomForm::TSe_EmotiomForm() {
  Name = "TSe_EmotiomForm";
  SetupPicture("form_Emotion", ScreenWidth - 241, 100, 241, 452, true, 0, 0, 241, 452);
  SetPosition(311, 264);
  PixelHit = true;
  for (int32_t i = 0; i < kIcons; ++i) {
    auto* icon = new TEmotionImage(this);
    Emotes[size_t(i)] = icon;
    icon->Tag = i;
    icon->ContainerKind = kEmoteKind;
    icon->Visible = false;
    if (i == 13) continue;  // never set up
    // Closes the gap left by icon 13: icon 14 takes place 13, which is column 3 of row 2, at 142,
    // 148.
    const int32_t p = i < 13 ? i : i - 1;
    // The picture number equals the emote number that PlayEmote sends, 100 plus the index.
    icon->SetupPicture("E" + std::to_string(100 + i), GridX(p), 76 + 36 * (p / 5), 36, 36, true, 0, 0, 32,
                       32);
    icon->SetHintText(B5(kEmoteNames[i]));
    icon->OnClickTag = [this](int32_t tag) { PlayEmote(tag); };
    icon->OnDragStart = [this, icon](int32_t shift) { StartDrag(*icon, uint32_t(shift)); };
  }
  // This comes after the loop, which gave the icon tag 0. PlayEmote and SetShortcut both lead 99
  // back to this first emote.
  Emotes[0]->Tag = kEmoteZeroTag;
  for (int32_t k = 0; k < kIcons; ++k) {
    auto* icon = new TActionImage(this);
    Actions[size_t(k)] = icon;
    icon->Tag = 25 + k;
    icon->ContainerKind = kActionKind;
    icon->Visible = false;
    // The rest stay bare, without picture or handler, but they exist, so loops over the array need
    // no null test.
    if (k > 10) continue;
    icon->SetPosition(GridX(k), 76 + 36 * (k / 5));
    icon->SetSize(36, 36);
    icon->UseSourceRect = true;
    icon->SrcWidth = icon->SrcHeight = 32;
    if (Se_CachePicDB) icon->ButtonPicture = Se_CachePicDB->FindPicture("btn_Action" + std::to_string(k + 1));
    icon->SetHintText(B5(kActionNames[k]));
    icon->CursorKind = 2;
    icon->OnClickTag = [this](int32_t tag) { PlayAction(tag); };
    icon->OnDragStart = [this, icon](int32_t shift) { StartDrag(*icon, uint32_t(shift)); };
  }
  for (int32_t j = 0; j < kSlots; ++j) {
    auto* slot = new TShortCutImage(this);
    Shortcuts[size_t(j)] = slot;
    slot->SetPosition(GridX(j), 291 + 60 * (j / 5));
    slot->SetSize(36, 36);
    slot->UseSourceRect = true;
    slot->SrcWidth = slot->SrcHeight = 32;
    slot->Name = std::to_string(j);
    // Tag -1 marks an empty slot.
    slot->Tag = -1;
    slot->Visible = false;
    slot->OnDragStart = [this, slot](int32_t shift) { StartDrag(*slot, uint32_t(shift)); };
  }
  auto closer = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* b = new TSe_FixedButton(this);
    b->SetupPicture(picture, x, y, w, h, false);
    b->PressSound = 255;
    b->ReleaseSound = true;
    b->OnLeftUp = [this] { Hide(); };
    return b;
  };
  SmallCloseButton = closer("btn_close_s", Width - 25, 15, 17, 17);
  CloseButton = closer("btn_Close", (Width - 72) / 2, Height - 37, 72, 25);
  CloseButton->SetHintText("[ESC]");
  const int32_t tabX[3] = {54, 118, 170};
  for (int32_t t = 0; t < 3; ++t) {
    auto* tab = new TSe_FixedButton(this);
    tab->SetupPicture("btn_04" + std::to_string(t), tabX[t], 37, t == 0 ? 67 : 52, 29, false);
    tab->Tag = t;
    tab->OnLeftUpTag = [this](int32_t tag) { SelectTab(tag); };
    Tabs[size_t(t)] = tab;
  }
  // Matches the initial CurrentTab of 1; the icons themselves stay invisible until SelectTab runs.
  Tabs[1]->Latched = true;
  Picker = new TGC_ChannelEmotion(this);
  Picker->Hide();
}

TSe_EmotiomForm::~TSe_EmotiomForm() {
  // The drag item is shared and its drop handler refers to the dragged icon, so it has to let go
  // of these before they are destroyed.
  if (!Se_DragItem) return;
  for (TAnimateImage* icon : Emotes) Se_DragItem->Forget(icon);
  for (TAnimateImage* icon : Actions) Se_DragItem->Forget(icon);
  for (TAnimateImage* slot : Shortcuts) Se_DragItem->Forget(slot);
}

bool TSe_EmotiomForm::ValidTag(int32_t Tag) {
  return Tag == -1 || Tag == kEmoteZeroTag || (Tag >= 0 && Tag <= 49);
}

int32_t TSe_EmotiomForm::PoseOf(int32_t Tag) {
  return Tag >= 25 && Tag <= 35 ? kPoses[Tag - 25] : -1;
}

void TSe_EmotiomForm::Show() {
  TSe_FixedForm::Show();
  RefreshSpecialAction();
  cs::Run(cs::SystemBarHooks.ClearEmoteAttention);
}

void TSe_EmotiomForm::ToggleVisible() {
  if (Visible) return Hide();
  Show();
  // Opening by toggle starts on the emoticon tab, whichever tab was open before.
  SelectTab(0);
}

void TSe_EmotiomForm::SelectTab(int32_t Index) {
  if (Index < 0 || Index > 2) return;
  CurrentTab = Index;
  for (size_t t = 0; t < Tabs.size(); ++t) Tabs[t]->Latched = int32_t(t) == Index;
  if (Index == 0)
    Picker->Show();
  else
    Picker->Hide();
  // Tag 13 is left out because that icon has no picture or handler.
  for (TAnimateImage* icon : Emotes) icon->Visible = Index == 1 && icon->Tag != 13;
  for (TAnimateImage* icon : Actions) icon->Visible = Index == 2;
  for (TAnimateImage* slot : Shortcuts) slot->Visible = Index != 0;
}

void TSe_EmotiomForm::PlayEmote(int32_t Tag) {
  if (Tag != kEmoteZeroTag && (Tag < 0 || Tag >= kIcons)) return;
  // An emote ends the special pose first, putting the player into pose 8.
  if (Player && Player->Action == kSpecialPose) Player->StartPose(8);
  // Tag 99 becomes 100, the first emote; tag 7 becomes 107.
  LastEmote = uint8_t(Tag == kEmoteZeroTag ? 100 : 100 + Tag);
  // In a fight the emote goes to the figure in fighter slot 0, not to the player's figure on the
  // map.
  if (Player && Player->FightState != 0) {
    if (FightField && FightField->Fighters[0]) FightField->Fighters[0]->ShowEmote(LastEmote);
  } else if (Player) {
    Player->ShowEmote(LastEmote);
  }
  if (!FConnect) return;
  // The number must be stored before the call, since SedMsg is given nothing but the message
  // codes.
  FConnect->State.Hud.EmoteNumber = LastEmote;
  FConnect->SedMsg(32, 1);
}

// Tests that fail because the pose is impossible return silently; a moving leader or garrison duty
// tells the user why.
void TSe_EmotiomForm::PlayAction(int32_t Tag) {
  const int32_t pose = PoseOf(Tag);
  if (pose < 0 || !Player) return;
  TPlayer& p = *Player;
  if (p.BodySet == 0) {
    const Trole_show* figures = FigureSet("001");
    // With BodySet 0, a pose for which the figure has no frames is dropped. If the figure set
    // itself is not found, the test is skipped.
    if (figures && figures->ActionFrameCount(p.BodyId + 1000, pose) == 0) return;
  }
  if (p.Riding) return;
  // A member with role 2 may pose only while the team leader is found and idle.
  if (p.PartyRole == 2) {
    const int32_t slot = HumManage ? HumManage->FindHumanSlot(p.TeamLeaderId) : 0;
    const THuman* leader =
        slot > 0 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
    if (!leader) return;
    if (!leader->Idle) return Box("行進中,無法做動作");
  }
  if (HumManage && HumManage->GarrisonedOnPost(p)) return Box("駐守中,不可做動作");
  // The same conditions decide in RefreshSpecialAction whether the icon is offered. They are
  // checked again here because a tag can also arrive from elsewhere, such as a shortcut slot.
  if (pose == kSpecialPose && p.BodySet != 0) {
    if (TPlayer::IsPoseItem(p.Equip[8].ItemId()) || !HoldsSpecialItem(p)) return;
  }
  p.StartPose(uint8_t(pose));
}

// Brings the special pose into line with the player's equipment. If it is no longer allowed, the
// icon loses its pictures, slots holding tag 35 are emptied, and a player still in that pose goes
// to pose 8.
void TSe_EmotiomForm::RefreshSpecialAction() {
  TAnimateImage* special = Actions[10];
  const bool shown = Player && Player->BodySet != 0 && HoldsSpecialItem(*Player) &&
                     !TPlayer::IsPoseItem(Player->Equip[8].ItemId());
  if (shown) {
    if (Se_CachePicDB) special->ButtonPicture = Se_CachePicDB->FindPicture("btn_Action11");
    special->Visible = CurrentTab == 2 && Visible;
    return;
  }
  special->Picture = special->ButtonPicture = -1;
  for (int32_t j = 0; j < kSlots; ++j)
    if (Shortcuts[size_t(j)]->Tag == kSpecialActionTag) EmptyShortcut(j);
  if (Player && Player->Action == kSpecialPose) Player->StartPose(8);
}

bool TSe_EmotiomForm::HandleCtrlKey(uint16_t Key, uint32_t Shift) {
  if (!(Shift & platform::ssCtrl)) return false;
  for (int32_t j = 0; j < kSlots; ++j) {
    if (Key != kCtrlKeys[j]) continue;
    const TAnimateImage& slot = *Shortcuts[size_t(j)];
    if (slot.OnClickTag) slot.OnClickTag(slot.Tag);
    // A slot's key counts as handled even when the slot has nothing to fire.
    return true;
  }
  return false;
}

void TSe_EmotiomForm::SetShortcut(int32_t Index, int32_t Tag) {
  if (Index < 0 || Index >= kSlots) return;
  TAnimateImage& slot = *Shortcuts[size_t(Index)];
  if (!ValidTag(Tag) || Tag == -1) return slot.EmptyIcon();
  // Tag 99 has to be tested first, as it would otherwise index past the actions. Tag 30 leads to
  // Actions[5].
  const TAnimateImage& source = Tag == kEmoteZeroTag ? *Emotes[0]
                                : Tag < kIcons       ? *Emotes[size_t(Tag)]
                                                     : *Actions[size_t(Tag - kIcons)];
  slot.CopyFrom(source);
  slot.Tag = Tag;
}

void TSe_EmotiomForm::EmptyShortcut(int32_t Index) {
  if (Index >= 0 && Index < kSlots) Shortcuts[size_t(Index)]->EmptyIcon();
}

void TSe_EmotiomForm::ClearShortcuts() {
  for (int32_t j = 1; j < kSlots; ++j) EmptyShortcut(j);
}

void TSe_EmotiomForm::LoadShortcuts(const std::array<int32_t, kSlots>& Tags) {
  for (int32_t j = 0; j < kSlots; ++j) SetShortcut(j, Tags[size_t(j)]);
}

// The drag keeps a reference to the icon until the drop, so the icon has to outlive it. Without an
// input device the drag starts at the icon's own position.
void TSe_EmotiomForm::StartDrag(TAnimateImage& Icon, uint32_t Shift) {
  if (!Se_DragItem || !Icon.HasContent()) return;
  TSe_DragItem& drag = *Se_DragItem;
  const TPoint at = Icon.GetAbsolutePos();
  drag.Begin(&Icon, Shift, Se_HInputDevice ? Se_HInputDevice->MouseX : at.X,
             Se_HInputDevice ? Se_HInputDevice->MouseY : at.Y);
  // Action icons are given just a ButtonPicture, so that is used when Picture is unset.
  drag.Picture = Icon.Picture >= 0 ? Icon.Picture : Icon.ButtonPicture;
  drag.SrcY = 0;
  drag.OnDrop = [this, &Icon](TSe_DragItem*, TSe_GrBasic* target) { Drop(Icon, target); };
  drag.DropOwner = &Icon;
}

// An icon from a tab is copied and stays where it is, while a shortcut is moved. A shortcut
// dropped on another slot or accepted by the hot-key bar leaves its old slot empty; dropped on
// nothing, it is removed; refused by another target, it stays.
void TSe_EmotiomForm::Drop(TAnimateImage& Source, TSe_GrBasic* Target) {
  if (Se_DragItem) Se_DragItem->Source = nullptr;
  auto* slot = dynamic_cast<TShortCutImage*>(Target);
  const bool fromSlot = dynamic_cast<TShortCutImage*>(&Source) != nullptr;
  const bool emote = Source.ContainerKind == kEmoteKind;
  auto hotKey = [&] {
    return Target &&
           (emote ? cs::Ask(cs::HotKeyBarHooks.DropEmote, false, static_cast<const void*>(Target), Source.Tag)
                  : cs::Ask(cs::HotKeyBarHooks.DropAction, false, static_cast<const void*>(Target),
                            Source.Tag));
  };
  if (!fromSlot) {
    if (slot)
      slot->CopyFrom(Source);
    else
      hotKey();
    return;
  }
  if (slot) {
    // Without this test, copying a slot onto itself and then emptying the source would wipe it.
    if (slot == &Source) return;
    slot->CopyFrom(Source);
    Source.EmptyIcon();
    return;
  }
  if (!Target || hotKey()) Source.EmptyIcon();
}
