// The couple state (45/10), the partner record (45/7), the partner's line (45/9), the couple panel
// and the status window's couple button.
#include <gtest/gtest.h>

#include <cstring>

#include "ChatFixture.h"
#include "characters/HumManage.h"
#include "hud/Se_StatusInfoForm.h"
#include "social/CC_CoupleForm.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_FixedButton.h"

using namespace social_test;

namespace {

// The bytes are copied unchanged, so even a bit pattern that is not a number reaches the reader as
// it is.
std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

// Message 0A: four single bytes, then the date, 13 bytes in all.
std::string State(uint8_t status, uint8_t love, uint8_t anniversary, uint8_t stat, double date) {
  return std::string{'\x0A', char(status), char(love), char(anniversary), char(stat)} + F64(date);
}

// A whole 45/7: line 3, id 2009, the name, level 57, job 2, bytes 11/12, hair 5 and two dye codes.
std::string Partner(const std::string& name, uint8_t job = 2) {
  // For "Bride" the record has 27 bytes: the name's length stands at offset 7, the name at 8 to
  // 12, the level at 13 and the job at 15. The cut records further down depend on these offsets.
  return "\x07" + Le16(3) + Le32(2009) + char(name.size()) + name + Le16(57) + char(job) + "\x0B\x0C\x05" +
         Le32(123456789) + Le32(987654321);
}

// Builds the couple panel with the status window and the flash messages it reports to, and counts
// how often the relationship list is built anew.
class Couple : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    Picture("icon_familiar", 100, 8, [](int, int) { return pictures_test::Rgb{200, 40, 80}; });
    Se_StatusInfoForm = std::make_unique<TSe_StatusInfoForm>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    CC_CoupleForm = std::make_unique<TCC_CoupleForm>();
    form = CC_CoupleForm.get();
    // Counts the calls and returns false, so the list gets no partner from here; the calls alone
    // tell that it was rebuilt.
    social_seams::NeighbourHooks.Partner = [this](uint8_t&, std::string&, uint16_t&) {
      ++relationListsBuilt;
      return false;
    };
    MR_FriendForm->SelectRelationTab(2);  // the list that shows the partner
    // Reset after the tab is selected, since selecting it may already have built the list.
    relationListsBuilt = 0;
  }
  void TearDown() override {
    CC_CoupleForm.reset();
    MsgFlash.reset();
    Se_StatusInfoForm.reset();
    ChatTest::TearDown();
  }
  bool ButtonShown() const { return Se_StatusInfoForm->CoupleButton->Visible; }

  TCC_CoupleForm* form = nullptr;
  int relationListsBuilt = 0;
};

TEST(CoupleTitles, AnniversaryWhileMarriedLoversOtherwise) {
  // Status 2 picks the title by index: 11 and 12 share the last one, and anything above 12 gives
  // an empty text. Status 1 and 4 ignore the index, and the other statuses have no title whatever
  // the index is.
  const struct {
    uint8_t status, index;
    const char* title;
  } cases[] = {{2, 0, "紙婚"},    {2, 3, "象牙婚"}, {2, 10, "金婚"}, {2, 11, "鑽石婚"},
               {2, 12, "鑽石婚"}, {2, 13, ""},      {2, 255, ""},    {1, 5, "情侶"},
               {4, 11, "情侶"},   {0, 11, ""},      {3, 2, ""},      {7, 2, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(CoupleTitle(c.status, c.index), B5(c.title)) << int(c.status) << "/" << int(c.index);
}

TEST_F(Couple, StateShowsTheButtonOnlyForCouplesAndClearsOtherwise) {
  form->RevCoupleData(Partner("Bride"));
  form->Show();
  form->RevCoupleState(State(2, 120, 11, 7, 45000.75));
  EXPECT_EQ(Player->MarriedState, 2);
  EXPECT_EQ(Player->LovePoints, 120);
  EXPECT_EQ(form->AnniversaryIndex, 11);
  EXPECT_EQ(Player->CoupleValue, 7);
  EXPECT_DOUBLE_EQ(Player->WeddingDate, 45000.75);
  EXPECT_TRUE(ButtonShown());
  EXPECT_TRUE(form->Visible);
  for (uint8_t status : {1, 4}) {
    form->RevCoupleState(State(status, 1, 0, 0, 0));
    EXPECT_TRUE(ButtonShown()) << int(status);
    EXPECT_EQ(form->Data.PartnerId, 2009) << "lovers keep the partner";
  }
  for (uint8_t status : {0, 3, 7}) {
    // The state before has cleared the record and closed the panel, so each pass sets up both
    // again, and the button too. Otherwise the checks would pass without the state doing anything.
    form->RevCoupleData(Partner("Bride"));
    form->Show();
    Se_StatusInfoForm->CoupleButton->Show();
    form->RevCoupleState(State(status, 1, 0, 0, 0));
    EXPECT_FALSE(ButtonShown()) << int(status);
    EXPECT_FALSE(form->Visible) << int(status);
    EXPECT_EQ(form->Data.PartnerId, 0) << int(status);
    EXPECT_EQ(form->Data.PartnerName, "") << int(status);
  }
}

TEST_F(Couple, ShortOrOddStateReadsZeroes) {
  // The message ends after the love points. The status and the 9 count, and the fields that are
  // missing read 0.
  form->RevCoupleState(std::string{'\x0A', '\x02', '\x09'});
  EXPECT_EQ(Player->MarriedState, 2);
  EXPECT_EQ(Player->LovePoints, 9);
  EXPECT_EQ(form->AnniversaryIndex, 0);
  EXPECT_EQ(Player->WeddingDate, 0.0);
  double nan = 0;
  // The bits of a quiet NaN, built by hand so that the exact pattern is known.
  const uint64_t bits = 0x7FF8000000000001ull;
  std::memcpy(&nan, &bits, 8);
  form->RevCoupleState(State(2, 1, 1, 1, nan));
  EXPECT_EQ(Player->WeddingDate, 0.0) << "a date that is not a number reads 0";
}

TEST_F(Couple, PartnerRecordFillsThePortrait) {
  Player->BodySet = 1;
  // A reference to the live figure, so the checks below see what each later record has written
  // into it.
  const THumanLook& f = form->Head->Figure();
  uint8_t expected[sizeof f.DyeDigits] = {};
  // Starts from the digits the figure already has, because the two codes are unpacked on top of
  // them as groups 1 and 2.
  std::memcpy(expected, f.DyeDigits, sizeof expected);
  THumManage::UnpackDyeCode(expected, 123456789, 255, 1);
  THumManage::UnpackDyeCode(expected, 987654321, 255, 2);
  form->RevCoupleData(Partner("Bride"));
  const rCoupleData& d = form->Data;
  EXPECT_EQ(d.PartnerLine, 3);
  EXPECT_EQ(d.PartnerId, 2009);
  EXPECT_EQ(d.PartnerName, "Bride");
  EXPECT_EQ(d.PartnerLevel, 57);
  EXPECT_EQ(d.PartnerJob, 2);
  EXPECT_EQ(d.PartnerInfoA, 11);
  EXPECT_EQ(d.PartnerInfoB, 12);
  EXPECT_EQ(d.PartnerHair, 5);
  EXPECT_EQ(d.PartnerSex, 2) << "the other sex than the own 1";
  EXPECT_EQ(f.Id, 2009);
  EXPECT_EQ(f.Name, "Bride");
  EXPECT_EQ(f.BodySet, 2);
  EXPECT_EQ(f.HairId, 5);
  EXPECT_EQ(form->Head->Level, 57);
  EXPECT_EQ(form->Head->Job, 2);
  EXPECT_EQ(0, std::memcmp(expected, f.DyeDigits, sizeof expected)) << "dye codes go to groups 1 and 2";

  // The partner's sex is derived from the player's own: 1 gives 2, and both 0 and 2 give 1.
  for (uint8_t own : {0, 2}) {
    Player->BodySet = own;
    form->RevCoupleData(Partner("Groom"));
    EXPECT_EQ(form->Data.PartnerSex, 1) << int(own);
  }
  form->RevCoupleData(Partner("A name far longer than seventeen"));
  EXPECT_EQ(form->Data.PartnerName.size(), 32u) << "the record keeps the whole name";
  EXPECT_EQ(f.Name, "A name far longer") << "the portrait shows 17 characters";
}

TEST_F(Couple, EmptyOrCutPartnerRecords) {
  // A full record comes first, so anything the short one failed to reset would show up below.
  form->RevCoupleData(Partner("Bride"));
  // The name length is 0 and a level of 57 still follows it; that level must not be read.
  form->RevCoupleData("\x07" + Le16(4) + Le32(2010) + '\0' + Le16(57));
  EXPECT_EQ(form->Data.PartnerLine, 4);
  EXPECT_EQ(form->Data.PartnerId, 2010);
  EXPECT_EQ(form->Data.PartnerName, "");
  EXPECT_EQ(form->Data.PartnerLevel, 0) << "n = 0 keeps only line and id";
  EXPECT_EQ(form->Data.PartnerSex, 0);

  const std::string whole = Partner("Bride");
  // Twelve bytes hold only four of the five letters. The id before the name is kept, while the
  // name is dropped whole instead of being stored cut.
  form->RevCoupleData(whole.substr(0, 12));
  EXPECT_EQ(form->Data.PartnerId, 2009);
  EXPECT_EQ(form->Data.PartnerName, "") << "a name that does not fit is not read";
  // Sixteen bytes reach just past the job at offset 15, so name and level are there and the hair
  // is not.
  form->RevCoupleData(whole.substr(0, 16));
  EXPECT_EQ(form->Data.PartnerName, "Bride");
  EXPECT_EQ(form->Data.PartnerLevel, 57);
  EXPECT_EQ(form->Data.PartnerHair, 0) << "what did not arrive stays 0";
  // One byte is too short for the line number, and the id of the record before must not survive.
  form->RevCoupleData("\x07\x01");
  EXPECT_EQ(form->Data.PartnerId, 0);
}

TEST_F(Couple, PartnerLineNoticeAndRelationList) {
  form->RevPartnerLine("\x09" + Le16(0));
  EXPECT_TRUE(MsgFlash->Messages.empty());
  EXPECT_EQ(relationListsBuilt, 1) << "line 0 still rebuilds the relationship list";
  form->RevPartnerLine("\x09" + Le16(2));
  EXPECT_EQ(form->Data.PartnerLine, 2);
  ASSERT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(MsgFlash->Messages[0].Text, B5("您的另一半上線了，趕快跟他打聲招呼吧！"));
  EXPECT_EQ(MsgFlash->Messages[0].Color, 0u);
  EXPECT_EQ(MsgFlash->Messages[0].OutlineColor, 0xFFFFFFu);
  EXPECT_EQ(relationListsBuilt, 2);
}

TEST_F(Couple, EachShowAsksForThePartner) {
  form->Show();
  form->Hide();
  // The test connects the button itself, so the click goes through ToggleVisible. The two packets
  // then come from the two times the panel opened, and hiding it adds none.
  Se_StatusInfoForm->CoupleButton->OnLeftUp = [this] { form->ToggleVisible(); };
  Se_StatusInfoForm->CoupleButton->OnLeftUp();
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"\x2D\x08", "\x2D\x08"}));
}

TEST_F(Couple, RenameReachesOnlyThePartner) {
  form->RevCoupleData(Partner("Bride"));
  // The id decides: 2010 is not the partner, so the record and the portrait both keep the old
  // name. With 2009 the two must change together.
  form->RenamePartner(2010, "Other");
  EXPECT_EQ(form->Data.PartnerName, "Bride");
  EXPECT_EQ(form->Head->Figure().Name, "Bride");
  form->RenamePartner(2009, "Wife");
  EXPECT_EQ(form->Data.PartnerName, "Wife");
  EXPECT_EQ(form->Head->Figure().Name, "Wife");
}

TEST_F(Couple, LoveBarCountsAgainst255) {
  Player->MarriedState = 2;
  // 51 of 255 is one fifth, so 20 of the bar's 100 pixels are filled; 255 further down fills all
  // of them.
  Player->LovePoints = 51;
  form->Show();
  form->Paint();
  EXPECT_EQ(form->LoveBar.Maximum, 255);
  EXPECT_EQ(form->LoveBar.FillDrawWidth(), 20);
  EXPECT_TRUE(form->Married);
  // Status 4 is a couple but not a marriage, so the panel's Married flag has to fall again after
  // the status was 2.
  Player->MarriedState = 4;
  Player->LovePoints = 255;
  form->RevCoupleData(Partner("Bride", 9));
  form->Paint();
  EXPECT_EQ(form->LoveBar.FillDrawWidth(), 100);
  EXPECT_FALSE(form->Married);
}

}  // namespace
