// The second page of the pass window: the period's missions and its score track.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "missions/PassDocUI.h"
#include "missions/PassHooks.h"
#include "missions/PassWidgets.h"
#include "missions/Read_PassDocument.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/RoleCountRd.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"

namespace {

using namespace pass_widgets;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint16_t kPointsItem = 28920, kExtraPointsItem = 28921;

// Without a player no flag counts as set, so this answers false instead of reading a null pointer.
bool HasFlag(uint16_t Key) {
  return Player && Player->FlagBit(Key);
}

// A missing player counts as a full bag, so a claim is refused in that state.
bool BagFull() {
  return !Player || Player->FreeBagSlots() == 0;
}

// Packs nine bytes into PassArgs: PassId, the period, then the mission number, with the two 32-bit
// values low byte first. A PassId of 258 goes out as 2, 1, 0, 0. PassArgs has to be set before
// SedMsg, which is handed just the two codes. With no pass or period running nothing is sent.
void SendMissionClaim(int32_t MissionNo) {
  if (PassId == 0 || PassPeriod == 0) return;
  std::string args;
  for (int b = 0; b < 4; ++b) args.push_back(char(PassId >> (8 * b)));
  args.push_back(char(PassPeriod));
  for (int b = 0; b < 4; ++b) args.push_back(char(uint32_t(MissionNo) >> (8 * b)));
  PassArgs = args;
  if (FConnect) FConnect->SedMsg(95, 3);
}

int CharCount(const std::string& Text) {
  return int(Text.size());
}

}  // namespace

// ---- Mission rows ---------------------------------------------------------------------------------

void TPassMission::Create(TSe_GrBasic* Parent, int32_t NewX, int32_t NewY) {
  X = NewX;
  Y = NewY;
  Memo = new TSe_Memo(Parent);
  Memo->SetBounds(X + 15, Y + 5, 190, 3 * 18);  // three rows of the 16-pixel font
  Memo->ReadOnly = true;
  Memo->SetFontSize(1);
  Memo->SetLineLength(190 / 8);
  Memo->TextColor = 1123131;
  Memo->OutlineColor = 7978186;
  // The icons land at X + 212, X + 254 and X + 296, which leaves 10 pixels between the 32-pixel
  // pictures.
  for (int j = 1; j <= 3; ++j) Icons[size_t(j - 1)] = pass_widgets::Icon(Parent, X + 170 + 42 * j, Y + 17);
  TakeOutButton = Button(Parent, "Btn_TakeOut", X + 250, Y + 58, 41, 21);
  TakeOutButton->OnLeftUp = [this] { TakeOut(); };
  Clear();
}

// Title, MissionNo, DoneFlag and Target keep their old values. That does no harm because State 0
// stops TakeOut and InUse false stops Paint before either reads them.
void TPassMission::Clear() {
  Memo->Clear();
  Memo->Visible = false;
  for (auto* i : Icons) i->Visible = false;
  TakeOutButton->Visible = false;
  Filled = InUse = false;
  CounterId = 0;
  State = 0;
}

void TPassMission::Fill(const RD_PassMission& Mission) {
  // Set before the period test, so a row given a mission of another period still gets its
  // background picture from Paint but no text, icons or button. Fill expects a row that Clear has
  // just reset.
  InUse = true;
  if (Mission.Period != PassPeriod) return;
  Filled = true;
  Memo->Clear();
  // The description is itself a format string that takes the target number.
  Memo->AddLine(rtl::Format(GetGameText(Mission.DescText), Mission.Target));
  Memo->Visible = true;
  Title = GetGameText(Mission.TitleText);
  MissionNo = Mission.MissionNo;
  DoneFlag = Mission.DoneFlag;
  CounterId = Mission.CounterId;
  Target = Mission.Target;
  State = PassMissionState(Mission);
  TakeOutButton->Visible = State == 1;
  // Icons fill from the left without gaps: points, extra points, then rewards. The points take two
  // places at most, so the bound is checked in the reward loop alone. With both kinds of points
  // and three rewards, the first reward with a nonzero item gets the last icon.
  size_t used = 0;
  if (Mission.Points != 0) ShowItem(Icons[used++], kPointsItem, Mission.Points);
  if (Mission.ExtraPoints != 0) ShowItem(Icons[used++], kExtraPointsItem, Mission.ExtraPoints);
  for (const auto& [item, count] : Mission.Rewards) {
    if (used >= Icons.size()) break;
    if (item == 0) continue;
    ShowItem(Icons[used++], item, count);
  }
}

// State dates from the last Fill, so the taken flag and the counter are read again at the click. A
// flag set meanwhile ends the claim silently, while a full bag or a level below 30 shows a notice.
// A mission without a counter skips the counter test.
void TPassMission::TakeOut() {
  if (State != 1) return;
  if (HasFlag(DoneFlag)) return;
  if (BagFull()) return Notice(B5("您身上物品欄已滿"));
  if (!Player || Player->Level < 30) return Notice(rtl::Format(B5("活動限制等級：%d級"), 30));
  if (CounterId == 0 || PassCounterValue(CounterId) >= Target) SendMissionClaim(MissionNo);
}

void TPassMission::Paint(int32_t WindowX, int32_t WindowY) const {
  if (!InUse) return;
  const int32_t x = WindowX + X, y = WindowY + Y;
  DrawPicture("PassDocument_15", x, y);
  if (!Filled || !DrawFont) return;
  // A mission without a counter shows neither title nor progress here, though its taken label
  // below still appears.
  if (CounterId != 0) {
    if (State != 0) {
      DrawFont->TextOut16(x + 16, y + 63, Title, 7208704, 0, 0, false);
    } else {
      DrawFont->TextOut16(x + 16, y + 63, Title, 6711039, 1978176, 2, false);
      const std::string progress = rtl::Format("%d/%d", PassCounterValue(CounterId), Target);
      // Subtracting half the text width keeps the progress centred on x + 273, however many digits
      // it has.
      DrawFont->TextOut16(x + 273 - TDrawFont::TextWidth(progress, 16) / 2, y + 61, progress, 6711039,
                          1978176, 2, false);
    }
  }
  if (State == 2) DrawFont->TextOut16(x + 246, y + 58, B5("已領取"), kWhite, 0, 0, false);
}

// ---- Score steps -----------------------------------------------------------------------------------

void TPMScoreObj::Create(TSe_GrBasic* Parent, int32_t NewX) {
  X = NewX;
  Icon = pass_widgets::Icon(Parent, X, 105);
  TakeOutButton = Button(Parent, "Btn_TakeOut", X - 2, 145, 41, 21);
  TakeOutButton->OnLeftUp = [this] { TakeOut(); };
  Clear();
}

// State -1 is distinct from 0 (in progress), so PaintScoreTrack writes no label for a cleared
// step. Used false also ends the count of steps in ScoreSegments.
void TPMScoreObj::Clear() {
  Icon->Visible = false;
  TakeOutButton->Visible = false;
  State = -1;
  Used = false;
}

void TPMScoreObj::TakeOut() {
  if (State != 1 || MissionNo == 0 || CounterId == 0 || HasFlag(DoneFlag)) return;
  if (BagFull()) return Notice(B5("您身上物品欄已滿"));
  if (uint32_t(PassCounterValue(CounterId)) >= uint32_t(Target)) SendMissionClaim(MissionNo);
}

// ---- The page ---------------------------------------------------------------------------------------

void TPassDocUI::ClearMissions() {
  for (TPassMission& r : Rows) r.Clear();
  MissionList.clear();
}

void TPassDocUI::ClearScoreSteps() {
  for (TPMScoreObj& s : Steps) s.Clear();
}

void TPassDocUI::LoadMissions() {
  // The list holds pointers into the tables of RD_PassDocMgr. Loading the mission table again
  // makes them dangle, so the list must be rebuilt after that.
  MissionList = RD_PassDocMgr ? RD_PassDocMgr->SortMissions(RD_PassDocMgr->MissionsOfPeriod(PassPeriod))
                              : std::vector<const RD_PassMission*>{};
  const bool bar = MissionList.size() >= 9;
  // The bar counts lines of two missions, rounded up, with four lines in view. Nine missions make
  // five lines, and nine is also the first count that the eight rows can't hold.
  if (!MissionList.empty()) MissionBar->SetRange(int32_t((MissionList.size() + 1) / 2), 4);
  MissionBar->Visible = bar;
  for (auto* a : MissionArrows) a->Visible = bar;
  FillMissionRows();
}

void TPassDocUI::FillMissionRows() {
  for (TPassMission& r : Rows) r.Clear();
  const int32_t p = std::max(0, MissionBar->Position);
  for (int i = 1; i <= kRows; ++i) {
    // One bar position moves the list by two missions: at position 1 the first row gets index 2,
    // the third mission. Rows past the end of the list stay cleared.
    const size_t index = size_t(2 * p + i - 1);
    if (index < MissionList.size()) Rows[size_t(i - 1)].Fill(*MissionList[index]);
  }
  // PaintPage2 compares this with the bar's position to see whether the rows are out of date.
  filledFrom_ = p;
}

void TPassDocUI::LoadScoreSteps() {
  // Nothing is cleared here, so ClearScoreSteps has to run first when the new list may be shorter
  // than the last. Steps beyond the array's nine are dropped.
  const auto steps =
      RD_PassDocMgr ? RD_PassDocMgr->ScoreStepsOfPeriod(PassPeriod) : std::vector<const RD_PassMission*>{};
  for (size_t i = 0; i < steps.size() && i < Steps.size(); ++i) {
    const RD_PassMission& m = *steps[i];
    TPMScoreObj& s = Steps[i];
    s.Used = true;
    // With an invalid counter id a cleared step stays at State -1, so it shows no icon, label or
    // button and can't be claimed.
    if (!TRoleCountRd::IsValidId(m.CounterId)) continue;
    s.Target = m.Target;
    s.CounterId = m.CounterId;
    s.MissionNo = m.MissionNo;
    s.DoneFlag = m.DoneFlag;
    ShowItem(s.Icon, kPointsItem, m.Points);
    s.State = PassMissionState(m);
    s.TakeOutButton->Visible = s.State == 1;
  }
}

int32_t TPassDocUI::ScoreSegments(uint32_t Value) const {
  // Only the steps in use count: an unused step's Target of 0 would fill the whole bar.
  int used = 0;
  while (used < kSteps && Steps[size_t(used)].Used) ++used;
  // Two segments belong to each used step: one for reaching its target, one for going past it. The
  // targets must rise from step to step. With targets 100, 200 and 300, a value of 99 gives 0, 100
  // gives 1, 150 gives 2, 200 gives 3, 300 gives 5 and 301 gives 6.
  if (used == 0) return 0;
  const auto target = [this](int j) { return uint32_t(Steps[size_t(j - 1)].Target); };
  if (Value > target(used)) return 2 * used;
  if (Value < target(1)) return 0;
  int32_t s = 1;
  for (int j = 2; j <= used; ++j) {
    if (Value >= target(j))
      s += 2;
    else if (target(j - 1) < Value && Value < target(j))
      s += 1;
  }
  return s;
}

void TPassDocUI::PaintScoreTrack(int32_t X, int32_t Y) {
  for (const TPMScoreObj& s : Steps) {
    if (!s.Used || !DrawFont) continue;
    // A claimable step (State 1) gets no label, because its button stands at the same height.
    if (s.State == 0) {
      const std::string target = std::to_string(s.Target);
      DrawFont->TextOut16(X + s.X + 4 * CharCount(target), Y + 145, target, kWhite, 0, 0, false);
    } else if (s.State == 2) {
      DrawFont->TextOut16(X + s.X - 5, Y + 145, B5("已領取"), kWhite, 0, 0, false);
    }
  }
  if (ScoreCounter != 0) {
    const uint32_t v = uint32_t(PassCounterValue(ScoreCounter));
    const int32_t S = ScoreSegments(v);
    for (int k = 0; k < S; ++k) DrawPicture("PassDocument_11", X + 67 + 35 * k, Y + 173);
    if (v != 0) {
      // The marker follows the end of the filled bar, 35 pixels for each segment.
      DrawPicture("firebase", X + 58 + 35 * S, Y + 177);
      const std::string text = std::to_string(v);
      const int n = CharCount(text);
      // Together with the 4 * n below, one, two or three digits shift the number by 6, 0 or -3
      // pixels.
      const int a = n == 1 ? 2 : n == 2 ? -8 : n == 3 ? -15 : 0;
      if (DrawFont) DrawFont->TextOut12(X + 57 + 35 * S + a + 4 * n, Y + 187, text, kWhite, 0, 0, false);
    }
  }
  // Drawn after the bar so that the step marks lie on top of it, for unused steps too.
  for (const TPMScoreObj& s : Steps) DrawPicture("PassDocument_12", X + s.X + 12, Y + 174);
}

void TPassDocUI::PaintPeriodTime(int32_t X, int32_t Y) {
  if (PassId == 0 || PassPeriod == 0 || !RD_PassDocMgr || !DrawFont) return;
  PassTimeEntry e;
  const double now = PassServerNow();
  if (!RD_PassDocMgr->FindTime(PassPeriod, 2, e) || !(now < e.End)) return;
  const double left = e.End - now;
  // Date-times count in days, so the factors 24 and 1440 give whole hours and minutes. With 1.5
  // days left, days is 1, wholeHours 36 and hours 12.
  const int64_t days = rtl::Trunc(left), wholeHours = rtl::Trunc(left * 24),
                wholeMinutes = rtl::Trunc(left * 1440);
  const int64_t hours = wholeHours - 24 * days, minutes = wholeMinutes - 60 * wholeHours;
  const int n = PassPeriod % 10;
  std::string text;
  // From one day up the text names days and hours, below that hours and minutes, and in the last
  // minute it carries no time at all.
  if (days > 0)
    text = rtl::Format(GetGameText(4591), n, days, hours);
  else if (wholeHours > 0 || wholeMinutes > 0)
    text = rtl::Format(GetGameText(4596), n, wholeHours, minutes);
  else
    text = rtl::Format(GetGameText(4597), n);
  DrawFont->TextOut16(X + 540, Y + 75, text, kWhite, 0, 0, false);
}

void TPassDocUI::PaintPage2(int32_t X, int32_t Y) {
  // Scrolling alone doesn't refill the rows; the next paint does, before the rows are drawn.
  if (filledFrom_ != MissionBar->Position && !MissionList.empty()) FillMissionRows();
  DrawPicture("Form_PassDocument_02", X + 18, Y + 64);
  DrawPicture("PassDocument_10", X + 65, Y + 172);
  for (const TPassMission& r : Rows) r.Paint(X, Y);
  PaintScoreTrack(X, Y);
  PaintPeriodTime(X, Y);
}
