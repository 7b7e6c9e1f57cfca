/*
 * Shows the servers of the player's current group as a list of lines and requests a switch to the
 * picked one. Show rebuilds the list and the location text from Se_SelectServer at each opening.
 * Confirm gathers the selection and the hook answers, lets lineswitch::DecideConfirm judge them,
 * and then shows a notice or a question. Accepting the question runs ConfirmSwitch, which settles
 * local state through the hooks and sends the request.
 */
#include "login/LH_ChangeBranchForm.h"

#include "login/LineSwitchRules.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "widgets/LH_SelectText.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kMemoColour = 9562356;
constexpr uint32_t kMemoOutline = 1978176;
constexpr uint32_t kLineColour = 0x0000FFFF;

// Calling an empty std::function throws, so the hook is tested first and the fallback stands in
// for its answer. The fallback also fixes the result type.
template <typename Result, typename Hook>
Result Ask(const Hook& hook, Result fallback) {
  return hook ? static_cast<Result>(hook()) : fallback;
}

template <typename Hook>
void Call(const Hook& hook) {
  if (hook) hook();
}

// The group the player logged into and the entry within it; null when the list has none.
const rServerGroup* CurrentGroup() {
  if (!Se_SelectServer) return nullptr;
  const auto& groups = Se_SelectServer->Groups;
  const int32_t g = Se_SelectServer->GroupIndex;
  // The index is tested while still signed, because a negative one cast to size_t would become a
  // huge position.
  if (g < 0 || g >= static_cast<int32_t>(groups.size())) return nullptr;
  // Points into the live group list, so callers use it at once and do not store it.
  return &groups[static_cast<size_t>(g)];
}

const rServerEntry* CurrentEntry() {
  const rServerGroup* group = CurrentGroup();
  if (!group) return nullptr;
  const int32_t s = Se_SelectServer->ServerIndex;
  // ServerCount alone is not trusted as the limit: the index must also stay within the kMaxServers
  // entries of the array.
  if (s < 0 || s >= group->ServerCount || s >= rServerGroup::kMaxServers) return nullptr;
  return &group->Servers[static_cast<size_t>(s)];
}

TSe_Button* MakeButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* button = new TSe_Button(parent);
  button->SetupPicture(picture, x, y, w, h, false);
  return button;
}

}  // namespace

TLH_ChangeBranchForm::TLH_ChangeBranchForm() {
  Name = "TLH_ChangeBranchForm";
  SetupPicture("form_CarbonReset", 0, 0, 350, 290, true, 0, 0, 350, 290);
  SetCloseButtonPos(Width - 25, 4);
  if (Se_CachePicDB) IconPicture = Se_CachePicDB->FindPicture("icon_Branch");

  ScrollBar = new TSe_ScrollButton(this);
  LineUpButton = new TSe_Button(this);
  LineDownButton = new TSe_Button(this);
  LineList = new TLH_SelectText(this);
  Memo = new TSe_Memo(this);

  Memo->ReadOnly = true;
  Memo->SetBounds(32, 78, 300, 20);
  Memo->SetTextColor(kMemoColour);
  Memo->OutlineColor = kMemoOutline;
  Memo->TextStyle = 2;
  Memo->CursorKind = 0;
  Memo->Clear();

  LineList->SetTextColor(0x00FFFFFF);
  LineList->FrameOn = false;
  LineList->HoverBarOn = false;
  LineList->SelectionBarOn = true;
  LineList->SetBounds(32, 109, 284, 130);

  // The scroll track sits inside the list's right edge. With the bounds above it starts at x 305,
  // y 120 and is 106 high, which puts the up button at y 107 and the down button at y 225.
  const int32_t trackX = LineList->X + LineList->Width - 11;
  const int32_t trackY = LineList->Y + 11;
  const int32_t trackHeight = LineList->Height - 24;
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", trackX, trackY, 13, trackHeight, true, 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  LineUpButton->SetupPicture("btn_Bar2", trackX, trackY - 13, 13, 13, false);
  LineUpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  LineDownButton->SetupPicture("btn_Bar1", trackX, trackY + trackHeight - 1, 13, 13, false);
  LineDownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  LineList->SetScrollButton(ScrollBar);

  // The integer third of width 350 is 116, so OK starts at x 68 and Cancel at x 208.
  OkButton = MakeButton(this, "btn_OK_B", Width / 3 - 48, Height - 46, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = MakeButton(this, "btn_Cancel", Width / 3 * 2 - 24, OkButton->Y, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TLH_ChangeBranchForm::Show() {
  // A choice left over from an earlier opening must not survive into this one.
  ChosenLine = 0;
  LineList->Clear();
  // Nothing is chosen until the player picks a line.
  LineList->SelectedItem = -1;
  if (const rServerGroup* group = CurrentGroup()) {
    for (int32_t i = 0; i < group->ServerCount && i < rServerGroup::kMaxServers; ++i) {
      const rServerEntry& entry = group->Servers[static_cast<size_t>(i)];
      // The server number travels as the item's tag, which Confirm reads back, so a row's position
      // need not match its number.
      LineList->AddItem(entry.Caption, entry.ServerNo, kLineColour, 0, 2);
    }
  }
  const rServerEntry* current = CurrentEntry();
  Memo->Clear();
  // Without a current entry the text is built from an empty caption.
  Memo->AddLine(lineswitch::LocationText(current ? current->Caption : std::string()));
  TLH_Form::Show();
}

void TLH_ChangeBranchForm::Paint() {
  TLH_Form::Paint();
  // IconPicture stays -1 when the picture cache did not exist at construction; the form is then
  // drawn without its icon.
  if (IconPicture < 0 || !Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  Se_CachePicDB->Draw(IconPicture, at.X + 35, at.Y + 45, true);
}

void TLH_ChangeBranchForm::Confirm() {
  lineswitch::ConfirmInputs in;
  in.SlotSpinRunning = Ask(LineSwitchHooks.SlotSpinRunning, false);
  const int32_t selected = LineList->SelectedItem;
  // ItemTag is read only for a row that exists; SelectedItem is -1 until the player picks one.
  in.HasSelection = selected >= 0 && selected < LineList->LineCount();
  // Tag 0 stands in when nothing is selected, and HasSelection tells the two cases apart.
  in.SelectedTag = in.HasSelection ? static_cast<uint16_t>(LineList->ItemTag(selected)) : uint16_t{0};
  const rServerEntry* current = CurrentEntry();
  in.CurrentServer = current ? current->ServerNo : uint16_t{0};
  in.SceneKind = Ask(LineSwitchHooks.SceneKind, 0);
  in.TrashCanItems = Ask(LineSwitchHooks.TrashCanItems, 0);

  const lineswitch::ConfirmOutcome out = lineswitch::DecideConfirm(in);
  using K = lineswitch::ConfirmOutcome::Kind;
  if (out.What == K::Notice) {
    // The choice is cleared only when the decision asks for it; other notices leave ChosenLine as
    // it was.
    if (out.ResetChosenLine) ChosenLine = 0;
    if (NoticeBox) NoticeBox->ShowText(out.Text, static_cast<int32_t>(out.NoticeMs), false, false);
    return;
  }
  if (out.What != K::Ask) return;
  // Stored before the question opens, because ConfirmSwitch runs later from the box's callback and
  // takes no argument. The callback holds this, so the form must still exist when the player
  // answers.
  ChosenLine = out.ChosenLine;
  if (DialogBox)
    DialogBox->ShowConfirm(
        out.Text, false, [this] { ConfirmSwitch(); }, [] {}, false);
}

// The hooks run before the request goes out, so navigation is already stopped and the reconnect
// and chess settings are in place when the server acts on it.
void TLH_ChangeBranchForm::ConfirmSwitch() {
  if (Ask(LineSwitchHooks.IsNavigating, false)) Call(LineSwitchHooks.StopNavigation);
  Call(LineSwitchHooks.ClearAutoReconnect);
  Call(LineSwitchHooks.SetChessQuietLeave);
  if (FConnect) FConnect->SedMsg(1, 50);
}
