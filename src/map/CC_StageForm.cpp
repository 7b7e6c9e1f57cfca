/*
 * Lists the stations open to the player with their fees and sends the travel request. FillStations
 * reads CurrentStation, so that has to be set before Show. Rows are filtered by CanTravelTo, and
 * GoClicked tests the choice again before it stores the destination and sends the message. Leaving
 * through Hide also sets EndRequest on EventManage.
 */
#include "map/CC_StageForm.h"

#include <string>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "map/CC_SelectText.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "tables/FMark.h"
#include "tables/FStage.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"

namespace {

constexpr int32_t kWidth = 270, kHeight = 400;
constexpr int32_t kRowHeight = 22;
constexpr uint32_t kRowColour = 0xFFFF;

TSe_Button* MakeButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* button = new TSe_Button(parent);
  button->SetupPicture(picture, x, y, w, h, false);
  return button;
}

}  // namespace

TCC_StageForm::TCC_StageForm() {
  Name = "TCC_StageForm";
  SetupPicture("Form_Stage", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  ShowCloseButton(false);

  StationList = new TCC_SelectText(this);
  StationList->FrameOn = false;
  StationList->HoverBarOn = false;
  StationList->SelectionBarOn = true;
  StationList->SetRowHeight(kRowHeight);
  // 176 is exactly eight rows of 22, so no row is cut.
  StationList->SetBounds(31, 105, 211, 176);

  MoneyField = new TSe_Memo(this);
  MoneyField->ReadOnly = true;
  MoneyField->SetBounds(55, 334, 122, 20);
  MoneyField->SetTextColor(0x91EBF4);
  MoneyField->CursorKind = 0;

  BottomCloseButton = MakeButton(this, "Btn_Close", (kWidth - 72) / 2, 360, 72, 25);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  GoButton = MakeButton(this, "Btn_Go", 182, 330, 72, 25);
  GoButton->OnLeftUp = [this] { GoClicked(); };
  // The arrows leave 46 on each side of the middle, from 89 to 181, for the page number that Paint
  // writes.
  PrevButton = MakeButton(this, "Arrow_L4", kWidth / 2 - 46 - 20, 296, 20, 24);
  PrevButton->OnLeftUp = [this] { PageClicked(-1); };
  NextButton = MakeButton(this, "Arrow_R4", kWidth / 2 + 46, 296, 20, 24);
  NextButton->OnLeftUp = [this] { PageClicked(1); };
  Visible = false;
}

// A station is open only through its quest, which needs a number other than 0, a record in FMark
// and a done mark on the player. A table that isn't loaded gives false.
bool TCC_StageForm::CanTravelTo(uint16_t Station) const {
  const uint16_t quest = FStage ? FStage->QuestOf(Station) : 0;
  return quest != 0 && FMark && FMark->RecordIndex(quest) != 0 && Player && Player->QuestDone(quest) != 0;
}

void TCC_StageForm::FillStations() {
  StationList->Clear();
  // The old selection and page could lie past the end of a shorter new list.
  StationList->SelectedItem = -1;
  StationList->Page = 1;
  if (!FStage) return;
  // Records count from 1; RecordOf uses 0 for a station without one.
  for (uint32_t r = 1; r <= FStage->Count; ++r) {
    const uint16_t id = FStage->StationId(r);
    if (id == CurrentStation || !CanTravelTo(id)) continue;
    const std::string row =
        rtl::Format(" %-16s%8d", FStage->StationName(r), FStage->FeeBetween(CurrentStation, id));
    // Skipped stations make row and record numbers differ, so the station id goes along as the
    // row's tag, which GoClicked reads back.
    StationList->AddItem(row, id, kRowColour, 0, 2);
  }
}

void TCC_StageForm::Show() {
  FillStations();
  TLH_Form::Show();
}

void TCC_StageForm::Hide() {
  TLH_Form::Hide();
  if (EventManage) EventManage->EndRequest = true;
}

void TCC_StageForm::GoClicked() {
  ChosenStation = static_cast<uint16_t>(StationList->ItemTag(StationList->SelectedItem));
  if (!FStage || FStage->RecordOf(ChosenStation) == 0 || !CanTravelTo(ChosenStation) ||
      ChosenStation == CurrentStation)
    return;
  const int32_t fee = FStage->FeeBetween(CurrentStation, ChosenStation);
  // A fee of 0 stops the trip without a message.
  if (fee == 0) return;
  if (!Player || Player->Gold < fee) {
    character_seams::Call(character_seams::HudHooks.MessageBox, B5("金錢不足"), 2000u);
    return;
  }
  if (FConnect) {
    // SedMsg is given only the message numbers, so the destination must be stored before the call.
    // The player's gold is not changed here.
    FConnect->State.Item.StageDestination = ChosenStation;
    FConnect->SedMsg(23, 87);
  }
  Hide();
}

void TCC_StageForm::PageClicked(int32_t Step) {
  // Keeps Page between 1 and PageCount, which the list doesn't do itself.
  if (Step < 0 && StationList->Page >= 2) --StationList->Page;
  if (Step > 0 && StationList->Page < StationList->PageCount()) ++StationList->Page;
}

void TCC_StageForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 78, at.Y + 84, rtl::Format(B5("%-13s %s"), B5("目的地"), B5("費用")), 0x91E8F4,
                      3, 0, false);
  DrawFont->TextOut12(at.X + Width / 2 - 30, at.Y + 302,
                      rtl::Format("%3d/%-3d", StationList->Page, StationList->PageCount()), 0x11233B,
                      0x79BCCA, 1, false);
  // Rebuilt on each paint, so a change in gold shows while the window is open.
  MoneyField->Clear();
  MoneyField->AddLine(std::to_string(Player ? Player->Gold : 0));
}
