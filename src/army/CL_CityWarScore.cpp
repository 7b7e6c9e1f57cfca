/*
 * Builds and paints the score window for the city whose main map the player stands on.
 * ReceiveScores rebuilds the ranked list and shows the window, while ReceiveOwnScore just stores a
 * number for the next Paint to draw. Show and Paint both test map and fight state first, so the
 * window closes or hides itself when the player leaves or a fight begins. Paint also refreshes the
 * troop icon from the player's data, then has the hover tip painted last, over everything else.
 */
#include "army/CL_CityWarScore.h"

#include <algorithm>

#include "army/CY_Organ.h"
#include "army/CityManage.h"
#include "army/WarWindowSeams.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ThingManage.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/CityInfo.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/NineSlice.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

// Red sits in the lowest byte of these colours: 255 is red, and 0xFFFF is red plus green, so
// yellow.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kRed = 255;
constexpr uint32_t kYellow = 0xFFFF;
constexpr uint32_t kGrey = 8421504;

namespace ws = war_window_seams;

}  // namespace

TJD_CityArmyBuffPanel::TJD_CityArmyBuffPanel(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "TJD_CityArmyBuffPanel";
  SetupPicture("panel5", 135, 5, 32, 32, false);
}

// Ids are clamped, not wrapped: -5 becomes 0 and 70000 becomes 65535. Count decides whether the
// icon shows at all, both here in Paint and in the window's Paint.
void TJD_CityArmyBuffPanel::SetTroop(int32_t ItemId) {
  const auto id = uint16_t(std::clamp(ItemId, 0, 65535));
  Picture = -1;
  if (FItem && Se_CachePicDB) Picture = Se_CachePicDB->FindPicture(std::to_string(FItem->GetPicture(id)));
  Count = ThingManage ? ThingManage->CountItem(id) : 0;
  std::string name = FItem ? FItem->GetName(id) : std::string();
  // Drops the last six bytes of the item name, so a 10-byte name keeps its first 4 bytes and one
  // of six bytes or fewer becomes empty.
  name.resize(name.size() > 6 ? name.size() - 6 : 0);
  TipText = rtl::Format(B5("目前派遣兵種:%s"), name);
}

void TJD_CityArmyBuffPanel::Paint() {
  if (Count <= 0) return;
  TSe_panel::Paint();
  const TPoint at = GetAbsolutePos();
  if (Se_CachePicDB && Picture >= 0) Se_CachePicDB->Draw(Picture, at.X, at.Y);
  if (DrawFont) DrawFont->TextOut12(at.X + 5, at.Y + 18, rtl::Format("%3d", Count), kWhite, kGrey, 0, false);
}

TCL_CityWarScore::TCL_CityWarScore() {
  Name = "TCL_CityWarScore";
  CanMinimise = false;
  SetupNineSlice(*this, "panel4-1", ScreenWidth - 250, 100, 200, 136, 5);
  BackgroundButton = new TSe_FixedButton(this);
  BackgroundButton->SetupPicture("btn_046", Width - 18, 5, 13, 13, false);
  BackgroundButton->SetHintText(B5("切換背景顯示"));
  BackgroundButton->OnLeftUp = [this] { ToggleBackground(); };
  BuffPanel = new TJD_CityArmyBuffPanel(this);
  BuffPanel->Visible = false;
  TipPanel = new TSe_panel(BuffPanel);
  // Placed relative to BuffPanel: an offset of 32 puts the tip directly below the 32-pixel icon.
  SetupNineSlice(*TipPanel, "panel4-1", 0, 32, 200, 50, 10);
  TipPanel->Visible = false;
  TipMemo = new TSe_Memo(TipPanel);
  TipMemo->SetBounds(10, 16, 180, 20);
  TipMemo->ReadOnly = true;
  TipMemo->SetTextColor(9562356);
  TipMemo->OutlineColor = 1978176;
  TipMemo->Visible = false;
  Visible = false;
}

uint8_t TCL_CityWarScore::CurrentCity() {
  return Player ? TCityManage::CityOfScene(Player->MapNo, TCityManage::kMainScene) : 0;
}

// The factor is applied in 32 bits, so a stored durability of 50 reads 50000. Without a city
// manager the line shows 0.
std::string TCL_CityWarScore::GateLine() {
  const uint32_t gate = CityManage ? uint32_t{CityManage->GateDurability} * 1000 : 0;
  return rtl::Format(B5("城門耐久:%d"), int64_t{gate});
}

bool TCL_CityWarScore::ShowsOwnScore() {
  if (!CY_OrganManage || CY_OrganManage->ArmyName.empty() || !CityManage || !Player) return false;
  return CityManage->WarSideOf(Player->CityCamp, Player->ArmyId) == 2;
}

void TCL_CityWarScore::ReceiveScores(std::string_view Payload) {
  // Cleared first, so a shorter list leaves no old lines behind.
  Scores.fill({});
  TWorldPayload r(Payload, false);
  const size_t end = r.Size();  // counted from the family byte
  // Offsets count the family byte as 0 and the sub-code as 1, so the first record starts at 2.
  size_t at = 2;
  // A record is read while its length byte lies before the last payload byte.
  for (int i = 1; i <= 5 && at + 1 < end; ++i) {
    rCityWarScoreLine line;
    if (!r.ReadName(at, line.Name)) break;
    line.Score = r.U16(at);
    // A score that could not be read drops its record before it is stored; the lines read earlier
    // stay.
    if (r.Failed()) break;
    at += 2;
    Scores[size_t(i)] = std::move(line);
  }
  r.Short("41/54");
  Show();
}

void TCL_CityWarScore::ReceiveOwnScore(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint16_t v = r.U16(2);
  // A message too short to hold the score leaves the old value in place.
  if (!r.Short("41/56")) OwnScore = v;
}

void TCL_CityWarScore::ApplyBackground() {
  if (BackgroundOff == 0) {
    // Uses the current position and size, so switching the background back on does not move the
    // window.
    SetupNineSlice(*this, "Panel4-1", X, Y, Width, Height, 5);
  } else {
    Picture = -1;
  }
}

// Off a city's main map this resets the window, including scores that ReceiveScores has just
// stored. During a fight it only hides and the data stays.
void TCL_CityWarScore::Show() {
  if (CurrentCity() == 0) return Close(true);
  if (Player && Player->InFight) return Hide();
  ApplyBackground();
  TSe_Form::Show();
}

// Without Reset this is a plain Hide; with it, scores and the background choice return to their
// starting values and the mission tracker hook runs if it is set.
void TCL_CityWarScore::Close(bool Reset) {
  Hide();
  if (!Reset) return;
  Scores.fill({});
  OwnScore = 0;
  BackgroundOff = 0;
  if (ws::WarHooks.ShowMissionTracker) ws::WarHooks.ShowMissionTracker();
}

void TCL_CityWarScore::ToggleBackground() {
  BackgroundOff = BackgroundOff == 0 ? 1 : 0;
  ApplyBackground();
}

void TCL_CityWarScore::Paint() {
  const uint8_t city = CurrentCity();
  if (city == 0) return Close(true);
  if (Player && Player->InFight) return Hide();
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const rSurface16* target = UITargets.Main;
  // The black blend is inset by 2 pixels on each side, which leaves the frame's edge uncovered.
  if (BackgroundOff == 0 && target && target->Pixels)
    BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 2, at.Y + 2,
                     Width - 4, Height - 4, ColorToARGB(120, kBlack), false);
  if (DrawFont) {
    DrawFont->TextOut16(at.X + 10, at.Y + 5, GateLine(), kRed, kBlack, 2, false);
    DrawFont->TextOut12(at.X + 10, at.Y + 23, rtl::Format(B5("%s戰況積分"), CityScenes[city].CityName),
                        kYellow, kBlack, 1, false);
    for (int i = 1; i <= 5; ++i) {
      const rCityWarScoreLine& line = Scores[size_t(i)];
      if (line.Name.empty()) continue;
      const int32_t y = at.Y + 23 + 16 * i;
      DrawFont->TextOut12(at.X + 10, y, rtl::Format("%d.%-16s", i, line.Name), kWhite, kBlack, 1, false);
      DrawFont->TextOut12(at.X + 155, y, rtl::Format(B5("%d分"), int{line.Score}), kWhite, kBlack, 1, false);
    }
    if (ShowsOwnScore()) {
      DrawFont->TextOut12(at.X + 10, at.Y + 119, rtl::Format("%-16s", CY_OrganManage->ArmyName), kRed, kBlack,
                          1, false);
      DrawFont->TextOut12(at.X + 155, at.Y + 119, rtl::Format(B5("%d分"), int{OwnScore}), kRed, kBlack, 1,
                          false);
    }
  }
  // Hidden first, so a player with no dispatched troop, or with none of that item left, shows no
  // icon.
  BuffPanel->Visible = false;
  const int32_t troop = Player ? Player->DispatchedTroopItem : 0;
  if (troop != 0) {
    BuffPanel->SetTroop(troop);
    BuffPanel->Visible = BuffPanel->Count > 0;
  }
  ShowBuffTip();
}

void TCL_CityWarScore::PlaceBuffTip() {
  const TPoint buff = BuffPanel->GetAbsolutePos();
  // X is relative to BuffPanel. A 200-pixel tip that would cross the right screen edge moves to 32
  // - 200 = -168, which lines up the right edges of tip and icon.
  TipPanel->X = buff.X + TipPanel->Width > ScreenWidth ? BuffPanel->Width - TipPanel->Width : 0;
  TipMemo->Clear();
  TipMemo->AddLine(BuffPanel->TipText);
}

void TCL_CityWarScore::ShowBuffTip() {
  if (!BuffPanel->Visible || !Se_HInputDevice) return;
  const TPoint mouse = Se_HInputDevice->GetMousePos();
  const TRect r = BuffPanel->GetScreenRect();
  if (mouse.X < r.Left || mouse.X >= r.Right || mouse.Y < r.Top || mouse.Y >= r.Bottom) return;
  PlaceBuffTip();
  // Both are visible only for these two Paint calls, so the tip is gone from the first Paint after
  // the mouse leaves the icon.
  TipPanel->Visible = true;
  TipMemo->Visible = true;
  TipPanel->Paint();
  TipMemo->Paint();
  TipPanel->Visible = false;
  TipMemo->Visible = false;
}
