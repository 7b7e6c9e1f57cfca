/*
 * Runs the gathering window: two tool slots, a start or cancel button, a progress bar and settings
 * kept in Gather.Dat. TryStart only asks the server; the Gathering flag is set when GatherStarted
 * handles the answer and cleared by StopGather. Slot changes arrive in ToolsChanged, which saves
 * and may stop the gathering, so code that changes slots itself first turns StopOnToolChange off.
 * Resume also sets Restoring, which blocks saving while the stored tools are put back.
 */
#include "minigames/CL_Gather.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "items/ThingData.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "tables/FGather.h"
#include "tables/FItem.h"
#include "tables/FSkill.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr uint8_t kToolUseType = 49;
constexpr uint8_t kGatherPose = 34;
constexpr uint8_t kStandAction = 8;
constexpr int32_t kCarriedSlots = 25;

void Notice(const char* Utf8) {
  if (GatherHooks.RisingNotice) GatherHooks.RisingNotice(B5(Utf8));
}
void NoticeText(const std::string& Big5) {
  if (GatherHooks.RisingNotice) GatherHooks.RisingNotice(Big5);
}
// A hook that is not set counts as "no", so its condition does not block the start.
bool Ask(const std::function<bool()>& Hook) {
  return Hook && Hook();
}

// Replaces the first percent sign and the character after it, so "%d" with "30" becomes "30"; a
// text without one comes back unchanged. Searching bytes works in Big5 because the second byte of
// a character is never as low as '%'.
std::string Format(const char* Utf8, const std::string& Value) {
  std::string text = B5(Utf8);
  const size_t at = text.find('%');
  if (at != std::string::npos && at + 1 < text.size()) text.replace(at, 2, Value);
  return text;
}

// Record 0 stands for "no gathering place" with the callers, and a missing player or table gives
// the same answer. A non-zero result therefore also proves that FGather exists.
uint32_t SceneRecord() {
  return Player && FGather ? FGather->RecordIndex(Player->SceneNumber) : 0;
}

void SendMessage(uint8_t Sub) {
  if (GatherHooks.Send) GatherHooks.Send(48, Sub);
}

// The carried slot 1..25 holding ItemId, 0 when none.
int CarriedSlotOf(uint16_t ItemId) {
  // Id 0 means an empty tool slot in this window, so it must not be searched for in the bag.
  if (!Player || ItemId == 0) return 0;
  for (int slot = 1; slot <= kCarriedSlots; ++slot)
    if (Player->BagItems[size_t(slot)].ItemId() == ItemId) return slot;
  return 0;
}

// Asked before a figure is put back to standing, so that one already doing something else is not
// interrupted.
bool InGatherPose(const THuman& Figure) {
  return THuman::SpriteRowAction(Figure.SpriteRow) == kGatherPose;
}

}  // namespace

// ---- Tool slot ----

TCL_GatherItem::TCL_GatherItem(TSe_GrBasic* Parent) : THotKeyImage(Parent) {}

void TCL_GatherItem::AssignItem(uint16_t ItemId) {
  // A refused item leaves the slot with what it held before.
  if (CheckTool(ItemId)) THotKeyImage::AssignItem(ItemId);
}

// The tests build on each other: the item must be a tool, the scene must have a record, the record
// must list this kind of tool, and only then can the entry's skill and level be read. Notices off
// gives the same answer without text, which the check repeated on each paint needs.
bool TCL_GatherItem::CheckTool(uint16_t ItemId, bool Notices) {
  const auto refuse = [Notices](const std::string& Big5) {
    if (Notices) NoticeText(Big5);
    return false;
  };
  if (!FItem || !Player || FItem->UseType(ItemId) != kToolUseType) return refuse(B5("這不是採集工具"));
  const uint32_t record = SceneRecord();
  if (record == 0) return refuse(B5("這裡不是採集場"));
  const int entry = FGather->ToolSlot(record, FItem->ToolKind(ItemId));
  if (entry == 0) return refuse(B5("這裡無法使用該工具"));
  const uint16_t skill = FGather->ToolSkill(record, entry);
  const uint8_t level = FGather->ToolLevel(record, entry);
  if (Player->LifeSkillLevel(skill) < level) {
    std::string text = B5("需 %s 等級 %d，才可在此採集");
    const std::string name = FSkill ? FSkill->GetName(skill) : std::string();
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    if (const size_t at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(level));
    return refuse(text);
  }
  return true;
}

// ---- Window ----

TCL_Gather::TCL_Gather() {
  Name = "TCL_Gather";
  SetupPicture("Form_Gather", 0, 0, kWidth, kHeight, false);
  for (int n = 1; n <= 2; ++n) {
    auto* slot = new TCL_GatherItem(this);
    slot->SetPosition(125, 38 + 43 * (n - 1));
    slot->SetSize(32, 32);
    slot->SlotKind = 26;
    slot->OnChange = [this](THotKeyImage&) { ToolsChanged(); };
    Tools[size_t(n - 1)] = slot;
  }
  StartButton = new TSe_Button(this);
  StartButton->SetupPicture("Btn_Start_B", 49, 200, 72, 25, false);
  StartButton->OnLeftUp = [this] { StartOrStop(); };
  CloseButton = new TSe_Button(this);
  CloseButton->SetupPicture("btn_close", 147, 200, 72, 25, false);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = new TSe_Button(this);
  SmallCloseButton->SetupPicture("btn_close_s", kWidth - 25, 4, 17, 17, false);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  MinimiseButton = new TSe_Button(this);
  MinimiseButton->SetupPicture("BtnMinSwitch5", kWidth - 47, 4, 17, 17, false);
  MinimiseButton->OnLeftUp = [this] { ToggleMinimised(); };
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  Visible = false;
}

void TCL_Gather::Show() {
  TSe_Form::Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

// The elapsed share of kRoundMs, held at 1 so that the bar stays full when the round runs over.
// Half a round gives half of kBarWidth, rounded to the nearest pixel.
int32_t TCL_Gather::BarWidth(uint32_t Now) const {
  const double part = std::min(1.0, double(Now - StartTick) / kRoundMs);
  return int32_t(part * kBarWidth + 0.5);
}

void TCL_Gather::Paint() {
  TSe_Form::Paint();
  // Minimised, only the form itself is painted. The tools are not checked either, so one that has
  // left the bag stays in its slot until the window is opened up again.
  if (Settings[5] != 0) return;
  RefreshTools();
  const TPoint at = GetAbsolutePos();
  DrawUses(at);
  if (!Player || !Player->Gathering || !Se_CachePicDB || !GatherHooks.Ticks) return;
  const int32_t w = BarWidth(GatherHooks.Ticks());
  if (w > 0)
    Se_CachePicDB->DrawPartMasked(Se_CachePicDB->FindPicture("IconBar2"), at.X + 48, at.Y + 165,
                                  TRect{0, 0, w, 17});
}

std::string TCL_Gather::UsesText(const TSe_ItemImage& Tool) {
  // Two bytes, low one first: 0x2C followed by 0x01 reads as 300.
  const auto word = [&Tool](size_t at) { return int(Tool.Record[at] | Tool.Record[at + 1] << 8); };
  return std::to_string(word(thing_data::kDurability)) + "/" +
         std::to_string(word(thing_data::kDurabilityMax));
}

// Each tool's durability and its maximum, beside its slot.
void TCL_Gather::DrawUses(TPoint At) const {
  if (!DrawFont) return;
  for (size_t n = 0; n < Tools.size(); ++n) {
    if (Tools[n]->ContentKind != THotKeyImage::kItem) continue;
    DrawFont->TextOut12(At.X + 165, At.Y + 42 + 43 * int32_t(n), UsesText(*Tools[n]), 0, 0, 3, false);
  }
}

// The same tool twice counts once; a tool no longer usable or carried leaves its slot without
// stopping the gathering.
void TCL_Gather::RefreshTools() {
  if (Tools[0]->ContentKind == THotKeyImage::kItem &&
      Tools[1]->Holds(THotKeyImage::kItem, Tools[0]->Number())) {
    Notice("同物品只需放一個在採集介面上");
  }
  // ToolsChanged sends the stop message while this flag is set, so it is off during the clean-up.
  // The former value is put back rather than true, because a caller may have turned it off
  // already.
  const bool keep = StopOnToolChange;
  StopOnToolChange = false;
  for (size_t n = 0; n < Tools.size(); ++n) {
    TCL_GatherItem& slot = *Tools[n];
    if (slot.ContentKind != THotKeyImage::kItem) continue;
    // Only the second slot can be the twin, so the first keeps the tool and exactly one of the two
    // is cleared.
    const bool twin = n == 1 && Tools[0]->Holds(THotKeyImage::kItem, slot.Number());
    const int carried = twin ? 0 : FindCarriedTool(slot.Number());
    if (carried == 0) {
      slot.ClearSlot();
      continue;
    }
    // A slot number other than 0 proves that Player exists. The bag's record is copied on each
    // paint so that DrawUses shows the present durability.
    const TItemBytes& record = Player->BagItems[size_t(carried)].Record;
    std::copy(record.begin(), record.end(), slot.Record);
  }
  StopOnToolChange = keep;
}

void TCL_Gather::PutTool(uint16_t ItemId) {
  for (TCL_GatherItem* slot : Tools) {
    if (slot->Holds(THotKeyImage::kItem, ItemId)) return Notice("同物品只需放一個在採集介面上");
  }
  // Anything but an empty first slot sends the tool to the second, even if that is filled: a third
  // tool replaces the second one.
  TCL_GatherItem& target = Tools[0]->ContentKind == THotKeyImage::kEmpty ? *Tools[0] : *Tools[1];
  target.AssignItem(ItemId);
}

// True means that the request went out, not that gathering has begun. The checks stop at the first
// refusal, and ToolIds is already set by then, but it reaches the connection state only after the
// last check.
bool TCL_Gather::TryStart() {
  if (!Player || Ask(GatherHooks.EventBusy)) return false;
  const uint16_t first = Tools[0]->ContentKind == THotKeyImage::kItem ? Tools[0]->Number() : 0;
  const uint16_t second = Tools[1]->ContentKind == THotKeyImage::kItem ? Tools[1]->Number() : 0;
  if (first == 0 && second == 0) return Notice("必須選擇採集工具"), false;
  // Two 16-bit ids in slot order; an empty slot is written as 0, so the second tool keeps its
  // place.
  ToolIds = TPayloadCodec::WriteU16(first) + TPayloadCodec::WriteU16(second);
  if (Player->FreeBagSlots() == 0) return Notice("身上空間不足"), false;
  if (Player->InFight) return Notice("戰鬥中，無法使用。"), false;
  if (Player->RidingState) return Notice("騎乘時不可使用!"), false;
  if (Ask(GatherHooks.MagicBeanInUse)) return Notice("魔豆正在使用中"), false;
  if (!Player->CheckNotBusy()) return false;
  if (Player->ItemStallOpen) return Notice("您已經在擺攤！"), false;
  if (Player->PartyRole != 0) return Notice("組隊時不能採集"), false;
  if (Player->Navigating) return Notice("導航中，無法使用"), false;
  const uint32_t record = SceneRecord();
  if (record == 0) return Notice("這裡不是採集場"), false;
  if (const uint16_t level = FGather->RequiredLevel(record); Player->Level < level)
    return NoticeText(Format("需人物等級 %d，才可在此採集", std::to_string(level))), false;
  // Must come before the message, as the Send hook is given only the two codes.
  if (FConnect) FConnect->State.Skill.GatherTools = ToolIds;
  SendMessage(21);
  return true;
}

void TCL_Gather::StartOrStop() {
  // The flag stays set after the stop request; StopGather clears it.
  if (Player && Player->Gathering)
    SendMessage(22);
  else
    TryStart();
}

void TCL_Gather::ToolsChanged() {
  SaveSettings();
  if (StopOnToolChange && Player && Player->Gathering) SendMessage(22);
}

// Settings[5] is itself the minimised state, which Paint and RefreshButton read. Nothing is saved
// here, so Resume can apply the loaded value; ToggleMinimised saves on its own. The current X and
// Y are passed on to keep the window in place.
void TCL_Gather::SetMinimised(bool On) {
  Settings[5] = On ? 1 : 0;
  for (TCL_GatherItem* slot : Tools) slot->Visible = !On;
  StartButton->Visible = !On;
  CloseButton->Visible = !On;
  SetupPicture(On ? "Form_Gather_Min" : "Form_Gather", X, Y, kWidth, On ? kMinHeight : kHeight, false);
}

void TCL_Gather::ToggleMinimised() {
  SetMinimised(Settings[5] == 0);
  SaveSettings();
}

void TCL_Gather::RefreshButton() {
  StartButton->SetupPicture(Player && Player->Gathering ? "btn_Cancel" : "Btn_Start_B", 49, 200, 72, 25,
                            false);
  // In the minimised window the button stays hidden, whichever picture it has just been given.
  StartButton->Visible = Settings[5] == 0;
}

void TCL_Gather::StopGather() {
  if (!Player) return;
  // Cleared first, because RefreshButton chooses its picture by this flag and SaveSettings stores
  // it.
  Player->Gathering = 0;
  RefreshButton();
  if (InGatherPose(*Player)) Player->SetAction(kStandAction);
  SaveSettings();
}

void TCL_Gather::GatherStarted(std::string_view Payload) {
  if (!Player) return;
  // Without a tick hook the start is 0, and Paint then draws no bar at all.
  StartTick = GatherHooks.Ticks ? GatherHooks.Ticks() : 0;
  Player->Gathering = 1;
  RefreshButton();
  Player->SetAction(kGatherPose);
  SaveSettings();
  if (TPayloadCodec::ByteAt(Payload, 1) != 0) Notice("你沒有得到任何東西");
}

namespace {

// Whole 4-byte ids after the sub-code; a cut last id is ignored.
template <typename Each>
void ForEachPlayer(std::string_view Payload, Each each) {
  // Ids start at byte 1. A payload of 10 bytes holds ids at 1 and 5; byte 9 is left over and
  // causes the memo line below. Ids that HumManage does not find are skipped.
  for (size_t at = 1; at + 4 <= Payload.size(); at += 4) {
    const int32_t id = TPayloadCodec::ReadI32(Payload.substr(at, 4));
    if (TBasePlayer* p = HumManage ? HumManage->PlayerById(id) : nullptr) each(*p);
  }
  // The size test comes first: a bare sub-code is a valid empty list, and for an empty payload
  // Size - 1 would wrap round to a huge number.
  if (Payload.size() > 1 && (Payload.size() - 1) % 4 != 0)
    Memo1.Add("gathering poses: a cut player id is ignored");
}

}  // namespace

void TCL_Gather::OthersStarted(std::string_view Payload) {
  ForEachPlayer(Payload, [](TBasePlayer& p) {
    p.Gathering = 1;
    p.StartPose(kGatherPose);
  });
}

void TCL_Gather::OthersStopped(std::string_view Payload) {
  ForEachPlayer(Payload, [](TBasePlayer& p) {
    p.Gathering = 0;
    if (InGatherPose(p)) p.StartPose(kStandAction);
  });
}

void TCL_Gather::ResetOnEnter() {
  // Not saved, unlike in ClearFlagOnly: the file still says that gathering was on, and Resume can
  // start it again from there.
  if (Player) Player->Gathering = 0;
  RefreshButton();
}

void TCL_Gather::ClearFlagOnly() {
  if (!Player || !Player->Gathering) return;
  // Pose and button are left as they are; only the flag and the saved copy change.
  Player->Gathering = 0;
  SaveSettings();
}

void TCL_Gather::Resume() {
  // Refilling the slots can reach SaveSettings through ToolsChanged. Without this flag that would
  // overwrite Settings with half-filled slots while they are still being read.
  Restoring = true;
  LoadSettings();
  const uint16_t first = uint16_t(Settings[1] | Settings[2] << 8);
  const uint16_t second = uint16_t(Settings[3] | Settings[4] << 8);
  // Outside a gathering place, or with neither tool in the bag, all six settings are dropped, the
  // minimised state included. One carried tool is enough to go on.
  if (SceneRecord() == 0 || (CarriedSlotOf(first) == 0 && CarriedSlotOf(second) == 0)) Settings = {};
  const bool keep = StopOnToolChange;
  StopOnToolChange = false;
  for (TCL_GatherItem* slot : Tools) slot->ClearSlot();
  if (Settings[0] != 0) {
    if (first) Tools[0]->AssignItem(first);
    if (second) Tools[1]->AssignItem(second);
  }
  StopOnToolChange = keep;
  SetMinimised(Settings[5] != 0);
  // If gathering was not on, the server is told to stop; otherwise a new start is requested, and
  // the window opens only if TryStart accepts it.
  if (Settings[0] == 0)
    SendMessage(22);
  else if (TryStart())
    Show();
  Restoring = false;
}

bool TCL_Gather::IsUsableTool(uint16_t ItemId) {
  return TCL_GatherItem::CheckTool(ItemId, false);
}

int TCL_Gather::FindCarriedTool(uint16_t ItemId) {
  // 0 stands both for a tool that cannot be used here and for one not carried; RefreshTools clears
  // the slot in either case.
  if (!IsUsableTool(ItemId)) return 0;
  return CarriedSlotOf(ItemId);
}

// ---- Gather.Dat ----

std::string TCL_Gather::SettingsPath(bool ForWrite) const {
  const std::string folder = GatherHooks.PlayerFolder ? GatherHooks.PlayerFolder() : std::string();
  const std::string root = GatherHooks.ProgramFolder ? GatherHooks.ProgramFolder() : std::string();
  // An empty path means that there is no place for the settings: saving and loading then return
  // quietly, and the window works from memory.
  if (folder.empty() || root.empty()) return {};
  const std::string path = folder + "\\Gather.Dat";
  const auto native =
      ForWrite ? platform::ResolveForWrite(root, path) : platform::ResolveExisting(root, path);
  return native ? *native : std::string();
}

void TCL_Gather::SaveSettings() {
  if (Restoring) return;
  // Byte 0 is the gathering flag, bytes 1-2 and 3-4 are the tool ids with the low byte first, and
  // byte 5 is the minimised state set elsewhere. Id 300 is stored as 44 and 1.
  Settings[0] = Player && Player->Gathering ? 1 : 0;
  for (size_t n = 0; n < Tools.size(); ++n) {
    const uint16_t id = Tools[n]->ContentKind == THotKeyImage::kItem ? Tools[n]->Number() : 0;
    Settings[1 + 2 * n] = uint8_t(id);
    Settings[2 + 2 * n] = uint8_t(id >> 8);
  }
  const std::string path = SettingsPath(true);
  if (path.empty()) return;
  std::error_code error;
  // The error is not looked at here; if the folder is missing, the write below fails and leaves
  // its memo line.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // Written whole through a temporary file, so a failed write never leaves a cut file.
  if (!platform::WriteFileAtomically(path,
                                     std::string_view(reinterpret_cast<const char*>(Settings.data()), 6)))
    Memo1.Add("Gather.Dat could not be written");
  if (GatherHooks.ProgramFolder) platform::InvalidatePathCache(GatherHooks.ProgramFolder());
}

void TCL_Gather::LoadSettings() {
  // Cleared first, so each early return leaves defaults: not gathering, no tools, full size.
  Settings = {};
  const std::string path = SettingsPath(false);
  if (path.empty()) return;
  const platform::FileContents file = platform::ReadWholeFile(path, 64);
  if (file.Missing()) return;
  // An unreadable or short file is deleted, so the next load finds none and starts from defaults.
  // A longer one is accepted and only its first bytes are used.
  if (!file.Ok() || file.bytes.size() < Settings.size()) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (GatherHooks.ProgramFolder) platform::InvalidatePathCache(GatherHooks.ProgramFolder());
    return;
  }
  std::copy_n(file.bytes.begin(), Settings.size(), Settings.begin());
}
