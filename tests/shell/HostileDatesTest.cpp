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

#include "characters/Player.h"
#include "hud/MR_BuffForm.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "missions/LH_ActivitySceneList.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/TimeManage.h"
#include "support/ShellFixture.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/CY_MsgFlash.h"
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

// Dates a server may send: only the finite ones inside years 1..9999 are dates.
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
    {"0", 0, true},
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
  const struct {
    const char* what;
    double clock;
    double kept;
    const char* vipDays;
    uint8_t weekDay;  // 0 Sunday
  } cases[] = {
      {"NaN", std::nan(""), kNow, "11", 2},
      {"+inf", kInf, kNow, "11", 2},
      {"-inf", -kInf, kNow, "11", 2},
      {"1e300", 1e300, kNow, "11", 2},
      {"-1e300", -1e300, kNow, "11", 2},
      {"3e9", 3e9, kNow, "11", 2},
      {"0", 0, 0, "46011", 6},
      {"now + 0.5", kNow + 0.5, kNow + 0.5, "10", 2},
      {"now - 0.5", kNow - 0.5, kNow - 0.5, "11", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clock(kNow);
    VipDate(kNow + 10);
    Clock(c.clock);
    EXPECT_EQ(TimeManage->ServerNow(), c.kept);
    EXPECT_EQ(Privileges(), B5("VIP特權天數: ") + c.vipDays + B5("天\r福利號角次數:1"));
    LH_ActivitySceneList->Today = 9;
    FConnect->RevMsg(80, "\x06");
    EXPECT_EQ(LH_ActivitySceneList->Today, c.weekDay);
  }
}

}  // namespace
