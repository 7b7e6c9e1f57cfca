/*
 * Keeps the ids of followed missions in numbered places and turns them into list lines again on
 * every paint, so goal progress is read afresh from the player's quest slots. Track and Untrack
 * change the places, Rebuild writes the lines and notes in LineOf which line names which mission,
 * and Layout fits the window to the line count. Clicks travel the other way, from a row through
 * LineOf and Tracked back to a mission id for the mission log. Render prunes missions that no
 * longer qualify before it draws. Places count from 1, so 0 stands for "none" both as a place and
 * as a mission id.
 */
#include "missions/SM_MissionInSpectForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "missions/LH_MissionForm.h"
#include "missions/MissionHooks.h"
#include "missions/MissionPanels.h"
#include "missions/MissionRecord.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/Se_SizeBtn.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/WidgetHooks.h"

namespace lh_missionforms {

// Values and Maxes get their entries together with the line, because Paint looks them up by line
// number; a line added past this method would shift every later pair.
void TLH_MissionSelectText::AddGoalLine(const std::string& Text, int32_t Value, uint32_t Color, int32_t Max) {
  if (Text.empty()) return;
  AddColoredLine(Text, Color);
  Values.push_back(Value);
  Maxes.push_back(Max);
}

// A Max of 0 marks a line without a progress pair, which Paint skips.
void TLH_MissionSelectText::AddPlainLine(const std::string& Text, uint32_t Color) {
  AddGoalLine(Text, 0, Color, 0);
}

// The pairs go together with the lines, or the next lines added would show the old numbers.
void TLH_MissionSelectText::Clear() {
  Values.clear();
  Maxes.clear();
  TSe_SelectText::Clear();
}

void TLH_MissionSelectText::Paint() {
  TSe_SelectText::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int32_t row = 0; row < VisibleRows; ++row) {
    const size_t line = size_t(TopLine + row);
    if (line >= Maxes.size() || Maxes[line] == 0) continue;
    const uint32_t colour = line < LineColors.size() ? LineColors[line] : TextColor;
    // Both numbers are padded to three places: 3 of 10 gives "  3 / 10  ".
    DrawFont->TextOut12(at.X + 130, at.Y + row * RowHeight + 3,
                        rtl::Format("%3d / %-3d ", Values[line], Maxes[line]), colour, OutlineColor, 2,
                        false);
  }
}

}  // namespace lh_missionforms

namespace {

constexpr uint32_t kNameColour = 0x0091E8F4;
constexpr uint32_t kRed = 0x006666FF;
constexpr uint32_t kGreen = 0x0031FF7A;
// The width the layout gives the tracker, and the least its handle lets it shrink to.
constexpr int32_t kLaidOutWidth = 226;
// The hot-key bar stands at screen width - 44 by default: the laid-out tracker ends 4 px left of it
// instead of covering its page number and first keys.
constexpr int32_t kFromRightEdge = 44 + kLaidOutWidth + 4;

}  // namespace

TSM_MissionInSpectForm::TSM_MissionInSpectForm() {
  Name = "TSM_MissionInSpectForm";
  CanMinimise = false;
  // On a screen 1024 wide the window starts at 750, so at its laid-out width of 226 it ends at
  // 976. The 200 x 100 here is a starting size that Layout replaces.
  SetupPicture("panel4-1", ScreenWidth - kFromRightEdge, 100, 200, 100, true, 0, 0, 50, 50);
  SetMargins(5, 5, 5, 5);
  Handle = new TSe_SizeBtn(this);
  Handle->SetupPicture("btn_size01", 0, Height - 13, 13, 13, true);
  Handle->SetHintText(B5("改變長寬"));
  Handle->ResizeMode = 2;
  Handle->MinWidth = kLaidOutWidth;
  Handle->MinHeight = 22;
  Handle->OnResized = [this] { ResizeDone(); };
  List = new lh_missionforms::TLH_MissionSelectText(this);
  List->SetTextStyle(3);
  List->SetBounds(10, 20, Width - 20, Height - 25);
  List->SetRowHeight(16);
  List->FrameOn = false;
  List->OnLineChoose = [this](int32_t row) { LineClick(row); };
  List->OnLineRightUp = [this](int32_t row) { LineRightClick(row); };
  List->OnLineHover = [this](int32_t row) { LineHover(row); };
  BackgroundSwitch = new TSe_Button(this);
  BackgroundSwitch->SetupPicture("btn_046", Width - 18, 5, 13, 13, true);
  BackgroundSwitch->SetHintText(B5("切換背景顯示"));
  BackgroundSwitch->OnLeftUp = [this] { ToggleBackground(); };
  // Reset uses List and Handle, so both must exist by now.
  Reset();
  Visible = false;
}

TSM_MissionInSpectForm::~TSM_MissionInSpectForm() = default;

// Empties the tracker and puts it back at its starting place, keeping the present size. The
// pictures are set up again because ToggleBackground may have dropped them.
void TSM_MissionInSpectForm::Reset() {
  SetPosition(ScreenWidth - kFromRightEdge, 100);
  List->Clear();
  Tracked = {};
  LineOf = {};
  MissionsShown = 0;
  LineCount = 0;
  BackgroundOff = false;
  SetupPicture("Panel4-1", X, Y, Width, Height, true, 0, 0, 50, 50);
  Handle->SetupPicture("btn_size01", Handle->X, Handle->Y, 13, 13, true);
}

int TSM_MissionInSpectForm::IndexOf(uint16_t MissionId) const {
  // Id 0 marks a free place, so searching for it would otherwise return one.
  if (MissionId == 0) return 0;
  for (int place = 1; place <= kPlaces; ++place)
    if (Tracked[size_t(place)] == MissionId) return place;
  return 0;
}

int TSM_MissionInSpectForm::FreePlace() const {
  for (int place = 1; place <= kPlaces; ++place)
    if (Tracked[size_t(place)] == 0) return place;
  return 0;
}

// Takes a mission on only if it is not yet tracked, a place is free, the player holds it in a
// quest slot and its current step has a goal with a count. In the other cases nothing changes and
// nothing is reported.
void TSM_MissionInSpectForm::Track(uint16_t MissionId) {
  if (MissionId == 0 || IndexOf(MissionId) != 0) return;
  const int place = FreePlace();
  if (place == 0) return;
  const missions::TMissionRecord m = missions::ReadMission(MissionId);
  if (!m.Known || m.Kind == 0 || m.Kind == 4 || m.Kind == 5) return;
  const int slot = Player ? Player->FindQuestSlot(MissionId) : 0;
  if (slot == 0) return;
  const missions::TGoals goals =
      missions::StepGoals(MissionId, TPlayer::QuestStep(Player->QuestSlots[size_t(slot)]));
  if (goals[1].Count == 0 && goals[2].Count == 0 && goals[3].Count == 0) return;
  Tracked[size_t(place)] = MissionId;
  // Rebuild reads Tracked, so the place has to be filled first.
  Rebuild();
  Layout();
  Show();
}

// The other missions keep their places. With places 1 to 3 taken and 2 freed, the next mission
// tracked goes into place 2 and is listed between the other two.
void TSM_MissionInSpectForm::Untrack(uint16_t MissionId) {
  const int place = IndexOf(MissionId);
  if (place == 0) return;
  Tracked[size_t(place)] = 0;
  Rebuild();
  Layout();
}

void TSM_MissionInSpectForm::Rebuild() {
  List->Clear();
  MissionsShown = 0;
  for (int place = 1; place <= kPlaces; ++place) {
    const uint16_t mission = Tracked[size_t(place)];
    if (mission == 0) continue;
    List->AddPlainLine(missions::ReadMission(mission).Name, kNameColour);
    LineOf[size_t(place)] = uint8_t(List->LineCount());
    const int slot = Player ? Player->FindQuestSlot(mission) : 0;
    // Without a slot there is no step to read: the name stays in the list, but the mission is not
    // counted in MissionsShown.
    if (slot == 0) continue;
    const missions::TGoals goals =
        missions::StepGoals(mission, TPlayer::QuestStep(Player->QuestSlots[size_t(slot)]));
    if (!missions::Trackable(goals)) continue;
    for (size_t g = 1; g <= 3; ++g) {
      const missions::TGoal& goal = goals[g];
      if (goal.Kind == 0) continue;
      const bool npc = goal.Kind == 1 || goal.Kind == 2;
      const std::string name = npc              ? missions::NpcName(goal.Id)
                               : goal.Kind == 3 ? missions::ItemName(goal.Id)
                                                : "";
      // An NPC or item whose name is not found gets no line. Goals of other kinds go on with a
      // text of two blanks, which is not empty and so passes AddGoalLine.
      if ((npc || goal.Kind == 3) && name.empty()) continue;
      const int32_t progress = std::max(MissionGoalProgress(mission, g, goal), 0);
      List->AddGoalLine("  " + name, progress, progress < goal.Count ? kRed : kGreen, goal.Count);
    }
    ++MissionsShown;
  }
  // Paint comes through here each time, so laying out only on a changed line count lets a size the
  // player dragged last until lines are added or removed.
  if (List->LineCount() != LineCount) Layout();
}

// Sets the size from the line count and then moves the children to match. Five lines give a height
// of 6 * 16 + 10 = 106. X is kept, while the top is at most 100 and moves up for tall lists: a
// height of 600 on a surface 768 high gives (768 - 600) / 2 = 84.
void TSM_MissionInSpectForm::Layout() {
  LineCount = List->LineCount();
  int32_t sw = ScreenWidth, sh = ScreenHeight;
  WindowSurfaceSize(Layer, sw, sh);
  SetSize(kLaidOutWidth, (LineCount + 1) * 16 + 10);
  SetPosition(X, std::min((sh - Height) / 2, 100));
  Handle->SetPosition(0, Height - 13);
  BackgroundSwitch->SetPosition(Width - 18, 5);
  List->SetBounds(10, 20, Width - 20, Height - 10);
}

// Refits the children to the dragged size. Calling Layout here would put the size back to the one
// derived from the lines.
void TSM_MissionInSpectForm::ResizeDone() {
  BackgroundSwitch->SetPosition(Width - 18, 5);
  List->SetBounds(10, 20, Width - 20, Height - 25);
}

// Slot and step are looked up on each call, so a mission can stop qualifying when its step
// changes, not just when it leaves the player's slots.
bool TSM_MissionInSpectForm::Keeps(uint16_t MissionId) const {
  const int slot = Player ? Player->FindQuestSlot(MissionId) : 0;
  if (slot == 0) return false;
  return missions::Trackable(
      missions::StepGoals(MissionId, TPlayer::QuestStep(Player->QuestSlots[size_t(slot)])));
}

bool TSM_MissionInSpectForm::HasTrackableMission() const {
  for (int place = 1; place <= kPlaces; ++place)
    if (Tracked[size_t(place)] != 0 && Keeps(Tracked[size_t(place)])) return true;
  return false;
}

// Untrack zeroes a place without shifting the others, so the loop can go on over the remaining
// places. The city war score hides the window but leaves the kept missions tracked.
void TSM_MissionInSpectForm::Prune() {
  bool kept = false;
  for (int place = 1; place <= kPlaces; ++place) {
    const uint16_t mission = Tracked[size_t(place)];
    if (mission == 0) continue;
    if (Keeps(mission))
      kept = true;
    else
      Untrack(mission);
  }
  if (!kept || (MissionHooks.CityWarScoreShown && MissionHooks.CityWarScoreShown())) Hide();
}

// An unset hook counts as no score on display. Track also comes through here, so a mission tracked
// during the score is remembered without opening the window.
void TSM_MissionInSpectForm::Show() {
  if (MissionHooks.CityWarScoreShown && MissionHooks.CityWarScoreShown()) return;
  TSe_Form::Show();
}

void TSM_MissionInSpectForm::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  Prune();
  // Prune may just have hidden the window, hence the second test.
  if (Visible) TSe_Form::Render(Input);
}

std::string TSM_MissionInSpectForm::TitleLine() const {
  return rtl::Format(B5("任務追蹤 (%d/%d)"), int(MissionsShown), kPlaces);
}

void TSM_MissionInSpectForm::Paint() {
  const rSurface16* target = Layer == 1 ? UITargets.Side : UITargets.Main;
  const TPoint at = GetAbsolutePos();
  Handle->DrawOutline(target);
  // While the handle is being dragged, panel and wash are left out and just the handle's outline
  // and the title are drawn here.
  if (!Handle->Resizing) {
    if (!BackgroundOff) TSe_Form::Paint();
    // The wash stays 2 px inside the window on each side, so a width of 226 gives a wash of 222.
    if (!BackgroundOff && target && target->Pixels)
      BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 2, at.Y + 2,
                       Width - 4, Height - 4, ColorToARGB(WashAlpha, WashColor), false);
  }
  if (DrawFont) DrawFont->TextOut12(at.X + 10, at.Y + 5, TitleLine(), 0x0000FFFF, 0, 1, false);
  // Coming last, this refreshes the lines and MissionsShown after the title was drawn, so the
  // title shows the count of the rebuild before.
  Rebuild();
}

// Finds a mission by its name line; goal lines give 0, so clicks on them do nothing. LineOf keeps
// its old value when a place is emptied, which is why Tracked is tested as well.
int TSM_MissionInSpectForm::PlaceOfLine(int32_t Row) const {
  for (int place = 1; place <= kPlaces; ++place)
    if (Tracked[size_t(place)] != 0 && LineOf[size_t(place)] == Row + 1) return place;
  return 0;
}

void TSM_MissionInSpectForm::LineHover(int32_t Row) {
  // Rows without a mission name get an empty hint, which replaces the one set by an earlier row.
  List->SetHintText(Row >= 0 && PlaceOfLine(Row) ? B5("左鍵開啟介面 右鍵啟動導航") : std::string());
}

void TSM_MissionInSpectForm::LineClick(int32_t Row) {
  const int place = PlaceOfLine(Row);
  if (place == 0 || !LH_MissionForm) return;
  LH_MissionForm->SelectTab(1);
  LH_MissionForm->OpenMission(Tracked[size_t(place)]);
}

void TSM_MissionInSpectForm::LineRightClick(int32_t Row) {
  const int place = PlaceOfLine(Row);
  if (place == 0 || !LH_MissionForm) return;
  LH_MissionForm->SelectTab(1);
  LH_MissionForm->NavigateMission(Tracked[size_t(place)]);
}

// Switching off drops the picture numbers, so switching on looks the pictures up by name again.
// Passing the present position and size keeps a moved or resized window as it is.
void TSM_MissionInSpectForm::ToggleBackground() {
  BackgroundOff = !BackgroundOff;
  if (BackgroundOff) {
    Picture = -1;
    Handle->Picture = -1;
  } else {
    SetupPicture("Panel4-1", X, Y, Width, Height, true, 0, 0, 50, 50);
    Handle->SetupPicture("btn_size01", Handle->X, Handle->Y, 13, 13, true);
  }
}
