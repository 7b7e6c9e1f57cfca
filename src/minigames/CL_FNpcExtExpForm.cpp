/*
 * Turns kills from the team count or the kill reserve into experience for a companion general.
 * SelectGeneral sets GeneralOrder and the borrowed pointer General, which the previews, the bars
 * and both gifts read, and it hides the window when no general is found. Paint recomputes bars,
 * hints and previews from the live player data on each draw, so there is no cached state to keep
 * in step. A gift passes CanGive, puts slot and amount into the connection state and then calls
 * the Send hook; the kill counts and the experience are not changed here.
 */
#include "minigames/CL_FNpcExtExpForm.h"

#include <algorithm>
#include <cstdio>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "characters/PortraitFigure.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "tables/Calculator.h"
#include "text/DrawFont.h"
#include "widgets/LH_HumHead.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kLevelText = 1123131;
constexpr uint32_t kLevelOutline = 7978186;
// The one GeneralState that CanGive accepts; Paint uses the same field as an index into the name
// colours.
constexpr uint8_t kGrowable = 1;

void Box(const char* Utf8) {
  if (ExtExpHooks.MessageBox) ExtExpHooks.MessageBox(B5(Utf8), 2000);
}
void Rising(const char* Utf8) {
  if (ExtExpHooks.RisingNotice) ExtExpHooks.RisingNotice(B5(Utf8));
}

// Rounds half up for values from zero on, so 2.5 gives 3. The cast cuts towards zero, so a
// negative input such as -1.2 gives 0; RefreshBars clamps its result anyway.
int64_t Rounded(double Value) {
  return int64_t(Value + 0.5);
}

// The typed digits as a number, saturated so a long row of digits cannot overflow.
int64_t Typed(const std::string& Text) {
  int64_t n = 0;
  for (char c : Text) {
    // Reading stops at the first character that is not a digit: "12a3" gives 12, while an empty
    // text or a leading minus gives 0, which the callers treat as no amount.
    if (c < '0' || c > '9') break;
    // Capping after each digit keeps the next n * 10 + 9 far inside 64 bits. The cap of 2^40 lies
    // above 0xFFFF, kReserveCap and any 32-bit store, so a saturated number still fails the
    // callers' limits.
    n = std::min<int64_t>(n * 10 + (c - '0'), int64_t{1} << 40);
  }
  return n;
}

// Digits decides two things at once: an editor for amounts takes the digit filter and can be typed
// in, while one without it is a read-only display.
TSe_Editor* MakeEditor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, bool Digits) {
  auto* e = new TSe_Editor(Parent);
  e->SetPosition(X, Y);
  e->SetSize(W, 18);
  e->SetInputFilter(Digits ? 1 : 0);
  e->ReadOnly = !Digits;
  e->UpdateLayout();
  return e;
}

TSe_Button* MakeButton(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* b = new TSe_Button(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  return b;
}

}  // namespace

TCL_FNpcExtExpForm::TCL_FNpcExtExpForm() : ExpBar(this), TeamBar(this) {
  Name = "TCL_FNpcExtExpForm";
  SetupPicture("Form_FNpcExtExp", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               false);
  PreviousButton = MakeButton(this, "FNpcArrowLeft", 50, 80, 14, 26);
  PreviousButton->OnLeftUp = [this] { PreviousGeneral(); };
  NextButton = MakeButton(this, "FNpcArrowRight", 303, 80, 14, 26);
  NextButton->OnLeftUp = [this] { NextGeneral(); };
  Portrait = new TLH_HumHead(this);
  Portrait->SetPosition(91, 67);
  Portrait->SetSize(50, 50);
  BindIcon = new TSe_panel(this);
  BindIcon->SetPosition(211, 99);
  BindIcon->SetSize(13, 14);
  TeamEditor = MakeEditor(this, 224, 203, 80, true);
  TeamEditor->SetTextColor(0xFFFF);
  TeamOk = MakeButton(this, "btn_OK_SRed", 307, 203, 41, 21);
  TeamOk->OnLeftUp = [this] { GiveFromTeam(); };
  ReserveDisplay = MakeEditor(this, 29, 257, 182, false);
  ReserveEditor = MakeEditor(this, 224, 257, 80, true);
  ReserveOk = MakeButton(this, "btn_OK_SRed", 307, 257, 41, 21);
  ReserveOk->OnLeftUp = [this] { GiveFromReserve(); };
  Explanation = new TSe_Memo(this);
  Explanation->ReadOnly = true;
  Explanation->SetBounds(28, 306, 331, 48);
  Explanation->SetTextColor(9563124);
  Explanation->Clear();
  Explanation->WrapText(
      B5("戰鬥後將殺敵數存到隊伍殺敵數中，分給武將會轉成武將經驗值，怪低於攻擊者十級不算。"), 0);
  MakeButton(this, "btn_close_s", kWidth - 25, 16, 17, 17)->OnLeftUp = [this] { Hide(); };
  TSe_Button* close = MakeButton(this, "btn_Close", (kWidth - 72) / 2, kHeight - 37, 72, 25);
  close->SetHintText("[ESC]");
  close->OnLeftUp = [this] { Hide(); };
  ExpBar.SetPictures("icon_rail4", "icon_EXP4");
  ExpBar.X = 130, ExpBar.Y = 148;
  TeamBar.SetPictures("icon_rail4", "icon_EXP4");
  TeamBar.X = 27, TeamBar.Y = 205;
  Visible = false;
}

TCL_FNpcExtExpForm::~TCL_FNpcExtExpForm() = default;

// Without the hook a level has 0 kills, which SpendOnLevel takes as a level that cannot be filled
// and RefreshBars as an empty bar.
int64_t TCL_FNpcExtExpForm::Kills(int32_t Level) const {
  return ExtExpHooks.LevelKills ? ExtExpHooks.LevelKills(Level) : 0;
}

void TCL_FNpcExtExpForm::Show() {
  TSe_Form::Show();
  // Runs after the base Show because SelectGeneral may call Hide, and that must have the last
  // word. The first opening starts at order 1; later ones return to the order shown last.
  SelectGeneral(GeneralOrder == 0 ? 1 : GeneralOrder);
  if (Player) SetAmounts(Player->GeneralExpA, true, Player->GeneralExpC);
}

void TCL_FNpcExtExpForm::SetAmounts(uint32_t Team, bool WithReserve, uint32_t Reserve) {
  // The unsigned counts are shown as signed 32-bit numbers, as in the store checks of both gifts.
  // A count of 4294967295 appears as -1, which Typed reads as 0.
  TeamEditor->SetText(std::to_string(int32_t(Team)));
  if (WithReserve) ReserveEditor->SetText(std::to_string(int32_t(Reserve)));
}

// An order of 5 or more hides the window and leaves the selection alone; 0 or less is raised to 1.
// General is cleared before the look-up, so a failed selection leaves null and not the former
// general.
void TCL_FNpcExtExpForm::SelectGeneral(int32_t Order) {
  if (Order >= 5) return Hide();
  GeneralOrder = uint8_t(std::max(Order, 1));
  General = nullptr;
  if (!Player) return Hide();
  int32_t slot = Player->FindGeneralByOrder(GeneralOrder);
  // No general holds the wanted order, so the first order in use is taken instead. GeneralOrder is
  // updated too, since the gifts look the slot up from it again.
  if (slot == 0 && Player->GeneralCount > 0 && Player->FirstGeneralOrder() > 0) {
    GeneralOrder = uint8_t(Player->FirstGeneralOrder());
    slot = Player->FindGeneralByOrder(GeneralOrder);
  }
  General = slot >= 1 && slot <= 4 ? Player->General(slot) : nullptr;
  if (!General) {
    if (ExtExpHooks.MessageBox) ExtExpHooks.MessageBox(B5("現在還沒有任何武將跟隨你"), 1200);
    return Hide();
  }
  THumanLook look(0);
  ReadLook(*General, look);
  Portrait->SetHuman(&look);
}

void TCL_FNpcExtExpForm::PreviousGeneral() {
  // Wraps at the front: with three generals, order 1 goes to 3 and order 3 to 2. With none, 0 is
  // passed on, which SelectGeneral raises to 1 before it reports that nobody follows.
  const int32_t count = Player ? Player->GeneralCount : 0;
  SelectGeneral(GeneralOrder <= 1 ? count : GeneralOrder - 1);
}

void TCL_FNpcExtExpForm::NextGeneral() {
  const int32_t count = Player ? Player->GeneralCount : 0;
  SelectGeneral(GeneralOrder >= count ? 1 : GeneralOrder + 1);
}

// The first failed test gives its notice and ends the check; a missing player or general is
// refused silently. The general must be strictly below the player: for a player of level 50, a
// general of 49 passes and one of 50 does not.
bool TCL_FNpcExtExpForm::CanGive() const {
  if (!Player || !General) return false;
  if (ExtExpHooks.InFight && ExtExpHooks.InFight()) return Box("戰鬥中，無法使用。"), false;
  if (General->Level >= Player->Level) return Box("武將養成不可超過玩家等級"), false;
  if (General->GeneralState != kGrowable) return Box("所選的為不可成長的武將"), false;
  if (General->Retired) return Box("武將已下野"), false;
  if (General->OnStall) return Rising("擺攤武將，不可養成！"), false;
  if (General->BindState & TFollowNpc::kLocked) return Rising("武將系統綁定不能養成"), false;
  return true;
}

void TCL_FNpcExtExpForm::GiveFromTeam() {
  if (!CanGive()) return;
  const int64_t typed = Typed(TeamEditor->GetText());
  // A number past 16 bits is more than the store can hold: it is not cut down to a smaller gift.
  if (typed > 0xFFFF) return;
  TeamAmount = uint16_t(typed);
  // The store is compared as a signed number, so a count with its top bit set is negative and
  // refuses each amount.
  if (TeamAmount == 0 || TeamAmount > int64_t(int32_t(Player->GeneralExpA))) return;
  if (FConnect) {
    // Slot and amount must be in the state before Send, because the hook receives just the two
    // message codes. The slot is looked up again from the order, not remembered from the
    // selection.
    FConnect->State.General.ExtExpSlot = uint8_t(Player->FindGeneralByOrder(GeneralOrder));
    FConnect->State.General.ExtExpAmount = TeamAmount;
  }
  if (ExtExpHooks.Send) ExtExpHooks.Send(15, 9);
}

void TCL_FNpcExtExpForm::GiveFromReserve() {
  if (!CanGive()) return;
  const int64_t typed = Typed(ReserveEditor->GetText());
  // Checked before the cast: the cap fits in 32 bits, so ReserveAmount cannot overflow.
  if (typed > kReserveCap) return;
  ReserveAmount = int32_t(typed);
  if (ReserveAmount == 0 || ReserveAmount > int64_t(int32_t(Player->GeneralExpC))) return;
  if (FConnect) {
    FConnect->State.General.ExtExpSlot = uint8_t(Player->FindGeneralByOrder(GeneralOrder));
    FConnect->State.General.ExtExpAmount = uint32_t(ReserveAmount);
  }
  if (ExtExpHooks.Send) ExtExpHooks.Send(15, 10);
}

// Moves Experience towards the total at the end of Level. With 200 kills and 1000 experience for
// the level and 500 still missing, needed is 200 / 1000 * 500 = 100. Given 40 kills, it adds 1000
// * 40 / 200 = 200 and leaves none; given 150, it fills the level and leaves 50. Experience
// already past the end returns unchanged with the kills unspent.
void TCL_FNpcExtExpForm::SpendOnLevel(int32_t Level, int64_t& KillsLeft, int64_t& Experience) const {
  if (!Calculator) return;
  const int64_t top = Calculator->TotalLevelExp(Level + 1);
  if (Experience > top) return;
  const double kills = double(Kills(Level));
  const double levelExp = double(Calculator->LevelExp(Level + 1));
  // A level without kills or experience in the table cannot be filled by kills.
  if (kills <= 0 || levelExp <= 0) return;
  const int64_t needed = Rounded(kills / levelExp * double(top - Experience));
  if (KillsLeft < needed) {
    Experience += Rounded(levelExp * double(KillsLeft) / kills);
    KillsLeft = 0;
    return;
  }
  KillsLeft = std::max<int64_t>(KillsLeft - needed, 0);
  Experience = top;
}

int32_t TCL_FNpcExtExpForm::PreviewLevel(int64_t KillsGiven) const {
  if (!General || !Player) return 0;
  const int32_t start = General->Level;
  int32_t reached = start;
  int64_t kills = KillsGiven;
  int64_t experience = General->Experience;
  for (int32_t level = start; level <= int32_t(Player->Level) - 1 && kills > 0; ++level) {
    SpendOnLevel(level, kills, experience);
    const bool finished = Calculator && experience >= Calculator->TotalLevelExp(level + 1);
    // A level counts as reached only if kills are left after filling it. If 100 kills fill the
    // level exactly the result stays 0, while 101 give the next level. The loop ends below the
    // player's level, so the preview never exceeds that level.
    if (!finished || kills <= 0) break;
    reached = level + 1;
  }
  return reached > start ? reached : 0;
}

std::string TCL_FNpcExtExpForm::PreviewLine(const std::string& TypedText, int64_t Store) const {
  if (!General) return {};
  std::string line = "LV " + std::to_string(General->Level);
  const int64_t typed = Typed(TypedText);
  // An amount of 0 or one above the store shows the plain level, in line with the gifts, which
  // refuse both.
  if (typed < 1 || typed > Store) return line;
  const int32_t level = PreviewLevel(typed);
  if (level > General->Level) line += " => " + std::to_string(level);
  return line;
}

void TCL_FNpcExtExpForm::RefreshBars() {
  // Zeroed first, so that the early return leaves empty bars and not those of the general shown
  // before.
  ExpBar.Maximum = ExpBar.Value = 0;
  TeamBar.Maximum = TeamBar.Value = 0;
  if (!General || !Player) return;
  const int32_t level = General->Level;
  const int64_t kills = Kills(level);
  const double levelExp = Calculator ? double(Calculator->LevelExp(level + 1)) : 0;
  ExpBar.Maximum = kills;
  // The experience bar is measured in kills: with 200 kills and 1000 experience for the level, 300
  // gained within it shows as 60 of 200. The test on levelExp also prevents a division by zero.
  if (Calculator && levelExp > 0)
    ExpBar.Value = std::clamp<int64_t>(
        Rounded(double(kills) / levelExp * double(General->Experience - Calculator->TotalLevelExp(level))), 0,
        kills);
  TeamBar.Maximum = int32_t(Player->GeneralExpB);
  TeamBar.Value = int32_t(Player->GeneralExpA);
}

void TCL_FNpcExtExpForm::Paint() {
  TSe_Form::Paint();
  RefreshBars();
  const std::string reserve = std::to_string(Player ? int32_t(Player->GeneralExpC) : 0) + "/9999999";
  if (ReserveDisplay->GetText() != reserve) ReserveDisplay->SetText(reserve);
  if (General) {
    std::string hint;
    General->BindStateText(hint);
    BindIcon->Picture = General->BindIconPicture();
    BindIcon->SetHintText(BindIcon->Picture >= 0 ? hint : std::string());
  } else {
    BindIcon->Picture = -1;
    BindIcon->SetHintText("");
  }
  ExpBar.Draw();
  TeamBar.Draw();
  if (!General || !DrawFont || !Player) return;
  const TPoint at = GetAbsolutePos();
  static constexpr uint32_t kGrowthColours[] = {6711039, 0xFFE0, 0xFF7BFF};
  // The colour table has three entries, so a state of 3 or more must not index it; such a general
  // is drawn without a name.
  if (General->GeneralState < 3)
    DrawFont->TextOut16(at.X + 147, at.Y + 75, General->Name, kGrowthColours[General->GeneralState], 0, 2,
                        false);
  DrawFont->TextOut12(at.X + 171, at.Y + 100, std::to_string(General->Level), kLevelText, kLevelOutline, 1,
                      false);
  DrawFont->TextOut12(at.X + 224, at.Y + 186,
                      PreviewLine(TeamEditor->GetText(), int32_t(Player->GeneralExpA)), kLevelText,
                      kLevelOutline, 1, false);
  DrawFont->TextOut12(at.X + 224, at.Y + 240,
                      PreviewLine(ReserveEditor->GetText(), int32_t(Player->GeneralExpC)), kLevelText,
                      kLevelOutline, 1, false);
}
