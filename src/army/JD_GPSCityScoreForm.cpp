/*
 * Shows two minimap windows about the five cities: the scores of the last wars and the number of
 * cities per camp. Both refuse to open while a named city is at war, and opening one hides the
 * other through the global form pointers. The score window asks the server with 41/5 and is filled
 * later by ReceiveScores, so until the answer comes it shows the lines kept from before. The camp
 * counts need no message; they are taken from CityManage at opening and do not follow later
 * changes while the window stays open.
 */
#include "army/JD_GPSCityScoreForm.h"

#include <algorithm>

#include "army/CityManage.h"
#include "characters/WorldPayload.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/CityInfo.h"
#include "text/DrawFont.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_FixedButton.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOutline = 1978176;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        TNotifyEvent Action) {
  auto* b = new TSe_FixedButton(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  b->ReleaseSound = true;
  b->OnLeftUp = std::move(Action);
  return b;
}

void Centre(TSe_Form& Form) {
  Form.SetPosition((ScreenWidth - Form.Width) / 2, (ScreenHeight - Form.Height) / 2);
}

bool Named(uint8_t City) {
  // The range test comes first because it guards the index into CityScenes.
  return City >= 1 && City <= 5 && !CityScenes[City].CityName.empty();
}

}  // namespace

int32_t CampColorTable(uint8_t Camp) {
  return TCityManage::CampColourOf(Camp);
}

bool CityWarRunning() {
  if (!CityManage) return false;
  for (uint8_t c = 1; c <= 5; ++c) {
    // The first city found ends the search, so the notice appears once however many wars run.
    if (Named(c) && CityManage->Cities[c].SiegeState == 1) {
      ShowNotice(B5("城戰活動進行中"), 1200);
      return true;
    }
  }
  return false;
}

// ---- Scores ------------------------------------------------------------------------------------

TJD_GPSCityScoreForm::TJD_GPSCityScoreForm() {
  Name = "TJD_GPSCityScoreForm";
  SetupPicture("Form_CityScore", 0, 0, 320, 250, false);
  Centre(*this);
  Button(this, "btn_Trigon_Left", 77, 60, 15, 15, [this] { BrowseCity(1); })->Tag = 1;
  Button(this, "btn_Trigon_Right", 228, 60, 15, 15, [this] { BrowseCity(2); })->Tag = 2;
  Button(this, "btn_Leave_Blue", (Width - 70) / 2, Height - 39, 72, 25, [this] { Hide(); });
  Button(this, "btn_close_s", Width - 28, 4, 17, 17, [this] { Hide(); });
  // A negative index means there is no picture; Paint then leaves it out.
  DefendPicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("DefendSuccess") : -1;
  Visible = false;
}

void TJD_GPSCityScoreForm::Show() {
  // Tested before the base Show, so a refused window stays closed and sends nothing.
  if (CityWarRunning()) return;
  TSe_Form::Show();
  if (JD_GPSCityGarForm && JD_GPSCityGarForm->Visible) JD_GPSCityGarForm->Hide();
  SelectedCity = 1;
  if (FConnect) FConnect->SedMsg(41, 5);
}

void TJD_GPSCityScoreForm::ReceiveScores(std::string_view Payload) {
  // Cleared first, so a city the message leaves out shows no old scores.
  for (auto& city : CityLines) city.fill({});
  TWorldPayload r(Payload, false);
  // Positions count from 1 and the sub-code is at 1. A block is a city byte and a line count, then
  // per line a name, a camp byte and a two-byte score.
  size_t at = 2;
  int skipped = 0;
  for (int block = 0; block < 5; ++block) {
    const uint8_t city = r.U8(at), n = r.U8(at + 1);
    if (r.Failed()) break;
    at += 2;
    for (int i = 1; i <= n; ++i) {
      rCityScoreLine line;
      if (!r.ReadName(at, line.Name)) break;
      line.Camp = r.U8(at);
      line.Score = r.U16(at + 1);
      if (r.Failed()) break;
      // The position moves on before the line is judged, so a skipped line does not shift the
      // reading of the next one.
      at += 3;
      // Blocks outside the five cities, lines past four and camps without a colour are skipped.
      if (city < 1 || city > 5 || i > kLines || line.Camp > 4) {
        ++skipped;
        continue;
      }
      line.Name.resize(std::min<size_t>(line.Name.size(), 30));
      line.Color = CampColorTable(line.Camp);
      CityLines[city][size_t(i)] = std::move(line);
    }
    if (r.Failed()) break;
  }
  r.Short("41/57");
  if (skipped > 0) Memo1.Add("41/57: " + std::to_string(skipped) + " lines outside the score table skipped");
}

void TJD_GPSCityScoreForm::BrowseCity(int32_t Direction) {
  int next = SelectedCity;
  if (Direction == 1) next = std::max(1, next - 1);
  if (Direction == 2) next = std::min(5, next + 1);
  // The ends do not wrap, and a step onto an unnamed city is dropped, so the selection stays where
  // it was.
  if (Named(uint8_t(next))) SelectedCity = uint8_t(next);
}

void TJD_GPSCityScoreForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  const uint8_t city = SelectedCity >= 1 && SelectedCity <= 5 ? SelectedCity : 1;
  const auto& lines = CityLines[city];
  if (lines[1].Score == 0 && Se_CachePicDB && DefendPicture >= 0)
    Se_CachePicDB->Draw(DefendPicture, at.X + 21, at.Y + 72);
  if (!DrawFont) return;
  // Rows count from 1, so entry 0 is a filler. Three rows are drawn although four lines are kept.
  constexpr int32_t kRowY[] = {0, 104, 133, 164};
  for (int i = 1; i <= 3; ++i) {
    const rCityScoreLine& line = lines[size_t(i)];
    DrawFont->TextOut16(at.X + 87, at.Y + kRowY[i], line.Name, uint32_t(line.Color), kOutline, 0, false);
    if (line.Score != 0)
      DrawFont->TextOut16(at.X + 230, at.Y + kRowY[i] + 1, rtl::Format("%3d", int{line.Score}), kWhite,
                          kOutline, 0, false);
  }
  const rCityState* state = CityManage ? &CityManage->Cities[city] : nullptr;
  // An owned city's name takes its owner's camp colour; one without an owner name, or with no
  // CityManage, stays white.
  const uint32_t color = state && !state->OwnerName.empty() ? uint32_t(state->CampColour) : kWhite;
  DrawFont->TextOut16(at.X + 134, at.Y + 59, CityScenes[city].CityName, color, kOutline, 2, false);
}

// ---- Garrisons ---------------------------------------------------------------------------------

TJD_GPSCityGarForm::TJD_GPSCityGarForm() {
  Name = "TJD_GPSCityGarForm";
  SetupPicture("Form_GPSCityGar", 0, 0, 320, 298, false);
  Centre(*this);
  Button(this, "btn_Leave_Blue", (Width - 72) / 2, Height - 39, 72, 25, [this] { Hide(); });
  Button(this, "btn_close_s", Width - 26, 4, 17, 17, [this] { Hide(); });
  Visible = false;
}

void TJD_GPSCityGarForm::Show() {
  if (CityWarRunning()) return;
  TSe_Form::Show();
  if (JD_GPSCityScoreForm && JD_GPSCityScoreForm->Visible) JD_GPSCityScoreForm->Hide();
  CampCounts.fill(0);
  if (!CityManage) return;
  for (uint8_t c = 1; c <= 5; ++c) {
    const uint8_t camp = CityManage->Cities[c].OwnerCamp;
    // If cities 1 and 3 belong to camp 2, CampCounts[2] ends at 2; a camp above 4 has no slot and
    // is left out.
    if (Named(c) && camp <= 4) ++CampCounts[camp];
  }
}

void TJD_GPSCityGarForm::Paint() {
  TSe_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (uint8_t camp = 0; camp <= 4; ++camp)
    DrawFont->TextOut24(at.X + 160, at.Y + 54 + 41 * camp, std::to_string(CampCounts[camp]),
                        uint32_t(CampColorTable(camp)), kOutline, 2);
}
