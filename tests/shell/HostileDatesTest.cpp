// Dates and the server clock from a hostile server, through the started client: the VIP and card
// dates (23/133, 23/135), the stall licence (23/79), the portable bank (30/17) and the clock (17)
// take only a date, so the buff window's paint, the item uses that count days from them and the
// activity table's week day stay in range and answer as for no date.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "army/CY_Organ.h"
#include "army/MR_Form.h"
#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "hud/Se_PopInfoForm.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "minigames/GC_WishTreeForm.h"
#include "minigames/MR_LottoFourMain.h"
#include "minigames/ZW_TimeCountDownForm.h"
#include "missions/LH_ActivitySceneList.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/TimeManage.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_RoleImgList.h"
#include "social/LH_MailManage.h"
#include "social/MS_ChatRListForm.h"
#include "social/MS_ImgListBox.h"
#include "social/MS_MarryOrder.h"
#include "support/ShellFixture.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"
#include "widgets/MR_BoardList.h"
#include "widgets/Se_ItemImage.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr double kNow = 46000.25;  // a Tuesday, 06:00
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint16_t kLicence = 401, kBank = 402, kVip = 403, kCard = 404;
constexpr uint16_t kCarried[] = {kLicence, kBank, kVip, kCard};

std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

std::string BoxText(const TSe_TalkMsgFormPlus& box) {
  std::string text;
  for (int i = 0; i < box.Lines.Count(); ++i) text += box.Lines[i];
  return text;
}

class HostileDates : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    ASSERT_TRUE(FConnect && Player && TimeManage && MR_BuffForm && ThingManage && LH_ActivitySceneList &&
                MsgFlash && NoticeBox && DialogBox);
    RecordSends();
    Clock(kNow);
    ASSERT_EQ(TimeManage->ServerNow(), kNow);
  }

  void Clock(double date) { FConnect->RevMsg(17, F64(date)); }
  void VipDate(double date) { FConnect->RevMsg(23, "\x85\x01" + F64(date)); }
  void CardDate(double date) { FConnect->RevMsg(23, "\x87" + F64(date)); }
  void LicenceDate(double date) { FConnect->RevMsg(23, "\x4F" + F64(date) + "\x08"); }
  void BankDate(double date) { FConnect->RevMsg(30, "\x11" + F64(date)); }

  // The privileges' detail box after a paint of the buff window; a welfare horn shows the box.
  std::string Privileges() {
    Player->WelfareHorns = 1;
    MR_BuffForm->Paint();
    EXPECT_TRUE(MR_BuffForm->Shown[TMR_BuffForm::kPrivileges]);
    return MR_BuffForm->DetailText(TMR_BuffForm::kPrivileges);
  }

  // Four items that count days: the stall licence (16), the portable bank (36), 30 VIP days (70)
  // and the auto-play card (71), carried in slots 1..4, with the card's switch and mission done.
  void CarryDateItems() {
    using namespace tables_test;
    std::vector<std::string> records;
    const uint8_t types[] = {16, 36, 70, 71};
    for (size_t i = 0; i < std::size(kCarried); ++i) {
      std::string r = Record(table_rows::kItem, kCarried[i]);
      PutText(r, 0, "i" + std::to_string(kCarried[i]));
      PutU8(r, 21, 38);
      PutU8(r, 54, types[i]);
      PutU8(r, 122, 50);
      PutU32(r, 127, types[i] == 70 ? 30 : 0);
      records.push_back(r);
      TItemBytes& carried = Player->BagItems[i + 1].Record;
      carried = {};
      carried[0] = uint8_t(kCarried[i]), carried[1] = uint8_t(kCarried[i] >> 8), carried[2] = 5;
    }
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(WriteFile(table_rows::kItem, records));
    std::string switches(52, '\0');
    switches[0] = 15;
    switches[3] = 1;  // byte 2: the auto-play card
    FConnect->RevMsg(1, switches);
    Player->SetQuestDone(10268, 1);
  }

  // What using the item of that slot tells the player when it refuses, "" when it goes on.
  std::string Refusal(int slot) {
    MsgFlash->Messages.clear();
    NoticeBox->Hide();
    DialogBox->Hide();
    ThingManage->UseItem(slot, 1, 0, 0);
    if (!MsgFlash->Messages.empty()) return MsgFlash->Messages.back().Text;
    if (NoticeBox->Visible) return BoxText(*NoticeBox);
    return "";
  }
};

// Dates a server may send: only values more than a day after 1899-12-30 and before the year
// 10000 are dates.
struct DateCase {
  const char* what;
  double date;
  bool isDate;
};
const DateCase kDates[] = {
    {"NaN", std::nan(""), false},
    {"+inf", kInf, false},
    {"-inf", -kInf, false},
    {"1e300", 1e300, false},
    {"-1e300", -1e300, false},
    {"3e9", 3e9, false},
    {"0", 0, false},
    {"5e-324", 5e-324, false},
    {"-1.25", -1.25, false},
    {"one day", 1, false},
    {"now + 0.5", kNow + 0.5, true},
    {"now - 0.5", kNow - 0.5, true},
};

TEST_F(HostileDates, TheBuffWindowPaintsTheVipAndCardDatesOrNone) {
  const std::string horn = B5("福利號角次數:1");
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.what);
    VipDate(c.date);
    CardDate(c.date);
    EXPECT_EQ(Player->ExpiryDate, c.isDate ? c.date : 0);
    EXPECT_EQ(Player->VipUntil, c.isDate ? c.date : 0);
    std::string want = horn;
    if (c.date == kNow + 0.5) want = B5("VIP特權天數: 1天\r") + horn + B5("\r暢遊卡:12小時 ");
    if (c.date == kNow - 0.5) want = horn + B5("\r暢遊卡:小於一分鐘");
    EXPECT_EQ(Privileges(), want);
  }
}

// A licence is kept when 23/79 brings no date or 0 (there is no end date to announce); the other
// dates read as none. Nothing that is no date refuses a use; more than 150 licence days do, exactly 150 not.
TEST_F(HostileDates, TheItemUsesCountDaysOnlyFromDates) {
  CarryDateItems();
  const std::string licenceFull = B5("許可證有效時間達到上限"), bankFull = B5("隨身錢莊可用期限已達上限"),
                    vipFull = B5("使用後你的VIP特權天數會超過90天，暫時無法使用"),
                    cardEarly = B5("您已經使用本卡，請於到期前三日再使用本卡");
  struct UseCase {
    const char* what;
    double date;
    double licenceKept;
    std::string licence, bank, vip, card;  // the refusal of each use, "" when it goes on
  };
  std::vector<UseCase> cases;
  for (const DateCase& d : kDates)
    cases.push_back({d.what, d.date, d.isDate && d.date != 0 ? d.date : kNow + 100, "", "", "", ""});
  cases.push_back({"exactly 150 days ahead", kNow + 150, kNow + 150, "", "", vipFull, cardEarly});
  cases.push_back(
      {"150 days and a quarter", kNow + 150.25, kNow + 150.25, licenceFull, "", vipFull, cardEarly});
  cases.push_back(
      {"exactly 180 days ahead", kNow + 180, kNow + 180, licenceFull, bankFull, vipFull, cardEarly});
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.what);
    LicenceDate(kNow + 100);
    NoticeBox->Hide();
    LicenceDate(c.date);
    EXPECT_EQ(NoticeBox->Visible, c.licenceKept == c.date) << "the licence's box";
    BankDate(c.date);
    VipDate(c.date);
    CardDate(c.date);
    EXPECT_EQ(Player->StallLicenceUntil, c.licenceKept);
    EXPECT_EQ(Refusal(1), c.licence) << "16";
    EXPECT_EQ(Refusal(2), c.bank) << "36";
    EXPECT_EQ(Refusal(3), c.vip) << "70";
    EXPECT_EQ(Refusal(4), c.card) << "71";
  }
}

// The clock keeps its last setting when 17 brings no date; the VIP days (buff window) and the
// activity table's week day (80/6) count from it.
TEST_F(HostileDates, TheServerClockTakesOnlyADate) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.what);
    Clock(kNow);
    VipDate(kNow + 10);
    Clock(c.date);
    EXPECT_EQ(TimeManage->ServerNow(), c.isDate ? c.date : kNow);
    const bool later = c.date == kNow + 0.5, earlier = c.date == kNow - 0.5;
    EXPECT_EQ(Privileges(), B5("VIP特權天數: ") + (later ? "10" : "11") + B5("天\r福利號角次數:1"));
    LH_ActivitySceneList->Today = 9;
    FConnect->RevMsg(80, "\x06");
    EXPECT_EQ(LH_ActivitySceneList->Today, earlier ? 1 : 2) << "0 is Sunday";
  }
}

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}
std::string I32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
std::string Str8(const std::string& s) {
  return char(s.size()) + s;
}
// A date as the client keeps it: the date's bytes, or eight zero bytes for no date.
std::string Kept(const DateCase& c) {
  return F64(c.isDate ? c.date : 0);
}
std::string BytesAt(const TItemBytes& Record, size_t At) {
  return std::string(reinterpret_cast<const char*>(Record.data()) + At, 8);
}

// Every date a message brings is read once, as a date or as none, and a line that names a date
// the client does not have leaves the date out.
TEST_F(HostileDates, EveryReceivedDateIsADateOrNone) {
  constexpr uint16_t kCostume = 405, kGeneral = 777;
  using namespace tables_test;
  std::string costume = Record(table_rows::kItem, kCostume);
  PutU8(costume, 53, 14);  // the first costume slot
  FItem = std::make_unique<TFItem>();
  std::string licence = Record(table_rows::kItem, kLicence);
  PutText(licence, 0, "licence");
  PutU8(licence, 122, 50);  // a stack of 50
  FItem->LoadFromBytes(WriteFile(table_rows::kItem, {costume, licence}));
  Player->Id = 7;
  ASSERT_TRUE(Se_PopInfoForm && MR_LottoFourMain && LH_MailManage && BK_LeaveWordForm && MS_ChatRListForm &&
              GC_WishTreeForm && ZW_TimeCountDownForm && MS_MarryOrder && CY_OrganManage && MR_ArmyForm);
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.what);
    const std::string date = F64(c.date);

    // Item records: a bag list (23/5), a reward (23/70), a costume put on (5/13).
    for (TThing& t : Player->BagItems) t.Record = {};
    std::string wire = U16(kLicence) + "\x01" + std::string(21, '\0') + date + date;
    FConnect->RevMsg(23, "\x05\x01" + wire);
    const TItemBytes& listed = Player->BagItems[1].Record;
    EXPECT_EQ(BytesAt(listed, thing_data::kExpireDate), Kept(c)) << "23/5";
    EXPECT_EQ(BytesAt(listed, thing_data::kUsableDate), Kept(c)) << "23/5";
    EXPECT_EQ(TThingManage::IsTimeLimited(listed), c.isDate);
    for (TThing& t : Player->BagItems) t.Record = {};
    FConnect->RevMsg(23, "\x46" + U16(kLicence) + std::string("\x01\x00\x00", 3) + date + date);
    const TItemBytes* rewarded = nullptr;
    for (const TThing& t : Player->BagItems)
      if (t.Record[0] == uint8_t(kLicence)) rewarded = &t.Record;
    ASSERT_TRUE(rewarded) << "23/70";
    EXPECT_EQ(BytesAt(*rewarded, thing_data::kExpireDate), Kept(c)) << "23/70";
    EXPECT_EQ(BytesAt(*rewarded, thing_data::kUsableDate), Kept(c)) << "23/70";
    FConnect->RevMsg(5, "\x0d" + I32(Player->Id) + U16(kCostume) + "\x01" + date);
    EXPECT_EQ(BytesAt(Player->Costumes[1], thing_data::kUsableDate), Kept(c)) << "5/13";
    // A record holding the bytes as they came still shows only a date in its tooltip.
    TSe_ItemImage icon(nullptr);
    icon.SlotKind = 1;
    icon.Record[0] = uint8_t(kLicence), icon.Record[1] = uint8_t(kLicence >> 8);
    std::memcpy(icon.Record + thing_data::kExpireDate, date.data(), 8);
    Se_PopInfoForm->BuildItemInfo(&icon);
    std::string tip = Se_PopInfoForm->DescriptionBox->MemoText;
    for (const std::string& line : Se_PopInfoForm->DescriptionBox->Lines) tip += line + "|";
    EXPECT_EQ(tip.find(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", c.date)) != std::string::npos, c.isDate)
        << tip;
    Se_PopInfoForm->Hide();

    // The lottery's periods (61/11, 61/12, 61/13).
    MR_LottoFourMain->BetPeriod = MR_LottoFourMain->DrawPeriod = 5;
    FConnect->RevMsg(61, std::string("\x0b\x01\x01\x02\x03\x04\x01", 7) + date);
    EXPECT_EQ(MR_LottoFourMain->BetPeriod, c.isDate ? c.date : 0) << "61/11";
    MR_LottoFourMain->BetPeriod = 5;
    FConnect->RevMsg(61, "\x0c" + date + std::string(1, '\0'));
    EXPECT_EQ(MR_LottoFourMain->BetPeriod, c.isDate ? c.date : 0) << "61/12";
    FConnect->RevMsg(61, "\x0d" + date + "\x01\x02\x03\x04");
    EXPECT_EQ(MR_LottoFourMain->DrawPeriod, c.isDate ? c.date : 0) << "61/13";
    MR_LottoFourMain->Hide();

    // A mail (18/1) without a date is no mail.
    const size_t mails = LH_MailManage->Box(TLH_MailManage::kInbox).size();
    FConnect->RevMsg(18, "\x01\x01" + std::string(4, '\0') + date + Str8("Sender") + Str8("Subject") +
                             U16(2) + "hi" + std::string(1, '\0'));
    EXPECT_EQ(LH_MailManage->Box(TLH_MailManage::kInbox).size(), mails + (c.isDate ? 1 : 0)) << "18/1";

    // The board's line (36/5) shows its date or none.
    FConnect->RevMsg(36, "\x05" + I32(99) + date + "words");
    EXPECT_EQ(BK_LeaveWordForm->List->ColumnStrings.back().empty(), !c.isDate) << "36/5";

    // A chat room's creation time (82/2).
    FConnect->RevMsg(82, "\x02" + U16(1) + U16(3) + Str8("room") + U16(2) + date + "\x01" + Str8("host") +
                             std::string(1, '\0'));
    ASSERT_EQ(MS_ChatRListForm->List->LineCount(), 1) << "82/2";
    const std::string row = MS_ChatRListForm->List->GetLine(0);
    EXPECT_EQ(row.find(rtl::FormatDateTime("mm/dd hh:nn", c.date)) != std::string::npos, c.isDate) << row;
    EXPECT_EQ(row.find('/') != std::string::npos, c.isDate) << row;

    // A wish's time (85/2).
    FConnect->RevMsg(
        85, "\x02" + U16(1) + U16(1) + I32(99) + "\x01" + Str8("wish") + Str8("name") + "\x01" + date);
    EXPECT_EQ(GC_WishTreeForm->Display[1].Time, c.isDate ? c.date : 0) << "85/2";

    // The war countdown's end (92/11) is kept only for a date.
    ZW_TimeCountDownForm->EndTime = kNow + 1;
    FConnect->RevMsg(92, "\x0b" + date);
    EXPECT_EQ(ZW_TimeCountDownForm->EndTime, c.isDate ? c.date : kNow + 1) << "92/11";

    // A general's date (15/39), here one kept at an inn.
    Player->InnGenerals[1].Place(1).NpcNo = kGeneral;
    FConnect->RevMsg(15, "\x27" + U16(kGeneral) + date);
    const double general = Player->InnGenerals[1].Place(1).Date;
    EXPECT_EQ(general, c.isDate ? c.date : 0) << "15/39";

    // The wedding booked before (45/2 code 2 reason 1) and the opening (45/2 code 15) name the date
    // or leave it out.
    const std::string when = rtl::FormatKnownDate("mm/dd hh:nn", c.date);
    EXPECT_EQ(when.empty(), !c.isDate);
    MsgFlash->Messages.clear();
    FConnect->RevMsg(45, "\x02\x02\x01" + date);
    ASSERT_FALSE(MsgFlash->Messages.empty()) << "45/2";
    EXPECT_EQ(MsgFlash->Messages.back().Text, B5("您已經預約過") + when + B5("的結婚會場！"));
    while (PromptWindow && PromptWindow->Visible) PromptWindow->Hide();
    FConnect->RevMsg(45, "\x02\x0f" + date + "\x03");
    ASSERT_TRUE(PromptWindow && PromptWindow->Visible) << "45/2 15";
    std::string prompt;
    for (const std::string& line : PromptWindow->TextLines())
      for (const char ch : line)
        if (ch != '\n' && ch != '\r') prompt += ch;
    EXPECT_NE(prompt.find(B5("時間:") + when + B5("分流:3")), std::string::npos) << "45/2 15";

    // The wedding slots (45/1) and the army board (39/71) show a date or none.
    FConnect->RevMsg(45, std::string("\x01\x01\x00", 3) + date);
    ASSERT_GT(MS_MarryOrder->List->LineCount(), 0) << "45/1";
    EXPECT_EQ(MS_MarryOrder->List->GetLine(0),
              when + "(" + std::to_string(TMS_MarryOrder::kPlacesPerSlot) + ")");
    CY_OrganManage->Board = {};
    FConnect->RevMsg(39, "\x47" + I32(99) + date + "notice");
    MR_ArmyForm->RefreshBoard();
    ASSERT_FALSE(MR_ArmyForm->BoardList->ColumnStrings.empty()) << "39/71";
    EXPECT_EQ(MR_ArmyForm->BoardList->ColumnStrings.back(),
              B5("公告時間:") + rtl::FormatKnownDate("yyyy/m/d ampmhh:mm:ss", c.date));
  }
}

}  // namespace
