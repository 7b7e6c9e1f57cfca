/*
 * Applies the server's couple messages to one partner record and to the local player, and draws
 * both as a panel. RevCoupleData fills Data and hands it to the portrait head, while
 * RevCoupleState writes status, points and date into Player and then shows the couple button or
 * clears the record. Paint takes the partner's values from the head and the couple's from Player,
 * so a change to Data is seen only after ApplyCoupleData.
 */
#include "social/CC_CoupleForm.h"

#include <iterator>
#include <utility>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "hud/JobNames.h"
#include "hud/Se_StatusInfoForm.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "social/MR_FriendForm.h"
#include "social/MarriagePayload.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectTextPlus.h"

namespace {

constexpr uint32_t kText = 0xF6F6F6, kOutline = 0x1E2F40;
constexpr int32_t kNameBytes = 17;

void SetCoupleButton(bool Shown) {
  if (Se_StatusInfoForm && Se_StatusInfoForm->CoupleButton)
    Se_StatusInfoForm->CoupleButton->SetVisible(Shown);
}

int32_t PictureIndex(const char* Name) {
  return Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
}

}  // namespace

bool IsCoupleStatus(uint8_t Status) {
  return Status == 1 || Status == 2 || Status == 4;
}

std::string AnniversaryName(uint8_t Index) {
  // Steps 11 and 12 share one title, and the repeated entry keeps both inside the table. The limit
  // is taken from the array's size, so a name added here moves it along.
  static constexpr const char* kNames[] = {"紙婚",   "布婚",   "絲婚",   "象牙婚",   "玉婚",
                                           "水晶婚", "銀婚",   "珍珠婚", "紅寶石婚", "藍寶石婚",
                                           "金婚",   "鑽石婚", "鑽石婚"};
  return Index < std::size(kNames) ? B5(kNames[Index]) : std::string();
}

// Only status 2 looks at Index: status 1 with Index 5 still gives the lovers' title.
std::string CoupleTitle(uint8_t Status, uint8_t Index) {
  if (Status == 2) return AnniversaryName(Index);
  if (Status == 1 || Status == 4) return B5("情侶");
  return {};
}

void TCC_HumHead::ApplyCoupleData(const rCoupleData& Data) {
  THumanLook& f = Figure();
  f.SetId(Data.PartnerId);
  f.BodySet = Data.PartnerSex;
  // Only the drawn name is shortened; Data.PartnerName keeps the full text.
  f.Name = Data.PartnerName.substr(0, CutToWidth(Data.PartnerName, kNameBytes));
  f.HairId = Data.PartnerHair;
  Level = Data.PartnerLevel;
  Job = Data.PartnerJob;
  InfoA = Data.PartnerInfoA;
  InfoB = Data.PartnerInfoB;
}

TCC_CoupleForm::TCC_CoupleForm() {
  Name = "TCC_CoupleForm";
  SetupPicture("Form_Couple", 0, 0, 352, 267, false);
  TitleLove = PictureIndex("Title_LoveValue");
  TitleMarryDay = PictureIndex("Title_MarryDay");
  TitleWedding = PictureIndex("Title_WeddingDay");
  CloseBox = new TSe_FixedButton(this);
  CloseBox->SetupPicture("Btn_Close", 140, 228, 72, 25, false);
  CloseBox->SetHintText("[ESC]");
  CloseBox->OnLeftUp = [this] { Hide(); };
  Head = new TCC_HumHead(this);
  Head->SetPosition(68, 70);
  LoveBar = TEnergyBar::CreateWithOwner(this);
  LoveBar.SetPictures("", "icon_familiar");
  LoveBar.Maximum = kLoveMaximum;
  Visible = false;
}

// The panel opens at once with the data it already holds, and the request follows; the answer is
// applied when RevCoupleData is called.
void TCC_CoupleForm::Show() {
  TLH_Form::Show();
  if (FConnect) FConnect->SedMsg(45, 8);
}

void TCC_CoupleForm::RevCoupleData(std::string_view Payload) {
  // The reset comes first, so a payload without a name leaves the level, job and look at zero
  // instead of those of an earlier partner.
  Data = rCoupleData{};
  TMarriagePayload p(Payload);
  Data.PartnerLine = p.U16();
  Data.PartnerId = p.I32();
  const std::string name = p.Name();
  if (!p.Short() && !name.empty()) {
    Data.PartnerName = name;
    // Each read takes the next bytes of the payload, so the order of these statements is the
    // message's layout and must not change.
    Data.PartnerLevel = p.U16();
    Data.PartnerJob = p.U8();
    Data.PartnerInfoA = p.U8();
    Data.PartnerInfoB = p.U8();
    Data.PartnerHair = p.U8();
    const uint32_t dye1 = p.U32(), dye2 = p.U32();
    THumanLook& figure = Head->Figure();
    // The dyes go straight into the head's figure and are not kept in Data, so a later
    // ApplyCoupleData, as after a rename, does not set them again.
    THumManage::UnpackDyeCode(figure.DyeDigits, dye1, 255, 1);
    THumManage::UnpackDyeCode(figure.DyeDigits, dye2, 255, 2);
    // A local BodySet of 1 gives 2; any other value, or no Player, gives 1.
    Data.PartnerSex = Player && Player->BodySet == 1 ? 2 : 1;
  }
  Head->ApplyCoupleData(Data);
}

void TCC_CoupleForm::RevPartnerLine(std::string_view Payload) {
  TMarriagePayload p(Payload);
  Data.PartnerLine = p.U16();
  if (Data.PartnerLine != 0 && MsgFlash)
    MsgFlash->AddMessage(B5("您的另一半上線了，趕快跟他打聲招呼吧！"), 16, 0, 0xFFFFFF);
  if (MR_FriendForm) MR_FriendForm->RefreshList();
}

void TCC_CoupleForm::RevCoupleState(std::string_view Payload) {
  if (!Player) return;
  TMarriagePayload p(Payload);
  Player->MarriedState = p.U8();
  Player->LovePoints = p.U8();
  AnniversaryIndex = p.U8();
  Player->CoupleValue = p.U8();
  Player->WeddingDate = p.Date();
  // A status outside 1, 2 and 4, such as 0 or 3, ends here in ClearCouple, after Player has
  // already taken the new values.
  if (IsCoupleStatus(Player->MarriedState))
    SetCoupleButton(true);
  else
    ClearCouple();
}

void TCC_CoupleForm::ClearCouple() {
  Data = rCoupleData{};
  SetCoupleButton(false);
  Hide();
}

void TCC_CoupleForm::RenamePartner(int32_t Id, const std::string& NewName) {
  if (Id != Data.PartnerId) return;
  Data.PartnerName = NewName;
  // Paint draws the name from the head's figure, so the new one has to be applied there as well.
  Head->ApplyCoupleData(Data);
}

void TCC_CoupleForm::Paint() {
  TLH_Form::Paint();
  if (!Player) return;
  // Taken from Player on each paint, so a new status changes the titles without the panel being
  // reopened.
  Married = Player->MarriedState == 2;
  const TPoint at = GetAbsolutePos();
  if (Married && Se_CachePicDB) {
    const std::pair<int32_t, int32_t> titles[] = {
        {TitleLove, 132}, {TitleMarryDay, 174}, {TitleWedding, 195}};
    for (const auto& [picture, y] : titles)
      if (picture >= 0) Se_CachePicDB->Draw(picture, at.X + 29, at.Y + y);
  }
  if (DrawFont) {
    auto text = [&](int32_t x, int32_t y, const std::string& s) {
      DrawFont->TextOut16(at.X + x, at.Y + y, s, kText, kOutline, 2, false);
    };
    text(159, 68, Head->Figure().Name);
    text(159, 86, std::to_string(Head->Level));
    // A job byte outside the table shows no name.
    if (Head->Job <= 4) text(159, 104, JobName(Head->Job));
    text(272, 104, std::to_string(Head->InfoA) + "/" + std::to_string(Head->InfoB));
    text(120, 155, std::to_string(Player->CoupleValue));
    text(120, 176, rtl::FormatKnownDate("yyyy/m/d", Player->WeddingDate));
    text(120, 196, CoupleTitle(Player->MarriedState, AnniversaryIndex));
  }
  LoveBar.X = 142;
  LoveBar.Y = 132;
  // RevCoupleState reads the points from one byte, so they run from 0 to 255, and 255 fills the
  // bar.
  LoveBar.Value = Player->LovePoints;
  LoveBar.Maximum = kLoveMaximum;
  LoveBar.Draw();
}
