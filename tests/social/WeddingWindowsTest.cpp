// The hall booking window (45/1, 45/2), the wedding entry window (45/3) and the gift money window
// (45/11, 45/12, 45/7): lists, local refusals, what is sent, and the end of the event step.
#include <gtest/gtest.h>

#include "MarriageFixture.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "social/CC_EnterWeddingForm.h"
#include "social/MS_InvitationForm.h"
#include "social/MS_MarryOrder.h"
#include "social/MS_WithdrawCashGift.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_SelectTextPlus.h"

using namespace social_test;

namespace {

// Covers the three wedding windows that belong to event steps: booking a hall, entering a wedding
// and withdrawing gift money. Each fixture builds its window, feeds it a hand-made 45/x packet and
// then acts through the window's own methods, checking the notices, the sent packets and the step
// counter. Outgoing packets start with 0x2D, which is 45. Closing a window ends its event step, so
// a step counted twice or not at all would upset the event that opened it.
constexpr double kDay = 46380.0;  // 2026-12-24

// After the two header bytes come three nine-byte records, each a booked count and a start time.
// The fractions of the day stand for 12:00, 15:00 and 18:00.
std::string Slots(uint8_t a, uint8_t b, uint8_t c) {
  return std::string{'\x01', '\x01', char(a)} + F64(kDay + 0.5) + char(b) + F64(kDay + 0.625) + char(c) +
         F64(kDay + 0.75);
}

// The starting gold of 100000 equals the booking fee exactly, so a plain booking succeeds with
// nothing to spare.
class Booking : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    MS_MarryOrder = std::make_unique<TMS_MarryOrder>();
    order = MS_MarryOrder.get();
    Player->Gold = 100000;
  }
  void TearDown() override {
    MS_MarryOrder.reset();
    MarriageTest::TearDown();
  }
  // Picks a row, OK, and OK in the question box.
  void Book(int32_t row) {
    order->List->SetSelected(row);
    // Confirm just opens the question. The packet goes out from the OK handler of the question
    // box, so both steps are needed.
    order->Confirm();
    DialogBox->OkClick();
  }
  TMS_MarryOrder* order = nullptr;
};

TEST_F(Booking, SlotsShowFreePlacesOrFull) {
  order->RevSlots(Slots(4, 5, 0));
  EXPECT_TRUE(order->Visible);
  ASSERT_EQ(order->List->LineCount(), 3);
  // A hall takes five bookings: 5 - 4 leaves 1 place, 5 - 0 leaves 5, and a count of 5 is shown as
  // full.
  EXPECT_EQ(order->List->GetLine(0), "12/24 12:00(1)");
  EXPECT_EQ(order->List->GetLine(1), "12/24 15:00(" + B5("滿") + ")");
  EXPECT_EQ(order->List->GetLine(2), "12/24 18:00(5)");
  EXPECT_EQ(order->List->LineColors[0], 0x88E7F0u);
  EXPECT_EQ(order->List->LineColors[1], 0x0000FFu) << "a full slot is red";

  // The cut keeps the header, one whole record and four bytes of the second. Slot 1 held 5 from
  // the packet before, so reading 0 also proves that old slots are cleared before new ones are
  // read.
  order->RevSlots(Slots(1, 1, 1).substr(0, 2 + 9 + 4));
  EXPECT_EQ(order->Slots[0].Booked, 1);
  EXPECT_EQ(order->Slots[1].Booked, 0) << "a slot that does not fit stays empty";
}

TEST_F(Booking, RefusalsBeforeTheQuestion) {
  order->RevSlots("\x01");
  order->RevSlots(std::string{'\x01', '\x00'});
  EXPECT_TRUE(order->Visible) << "kind 0 shows an empty window";
  // With no slots the refusal is about the time, and with slots but no chosen row it asks for a
  // choice. Both come before the question box, which must stay hidden.
  order->Confirm();
  EXPECT_EQ(LastNotice(), B5("已過了預約時間，無法預約"));
  order->RevSlots(Slots(0, 0, 0));
  order->Confirm();
  EXPECT_EQ(LastNotice(), B5("請選擇您要預約的婚禮會場。"));
  EXPECT_FALSE(DialogBox->Visible);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Booking, FeeQuestionThenMoneyAndFullChecks) {
  const struct {
    int32_t gold;
    int32_t row;
    const char* notice;
  } cases[] = {{100000, 2, nullptr}, {99999, 2, "身上金錢不足夠"}, {500000, 1, "本會場預約場次已滿"}};
  // Gold and free places are checked when the question is answered, not when it is asked, so the
  // question appears in all three cases. 99999 is one short of the fee, and row 1 is full however
  // much gold there is.
  for (const auto& c : cases) {
    sent.clear();
    MsgFlash->Clear();
    Player->Gold = c.gold;
    order->RevSlots(Slots(4, 5, 0));
    order->List->SetSelected(c.row);
    order->Confirm();
    EXPECT_EQ(Question(), B5("預約婚禮會場的費用為 100000金，您確定預約？"));
    EXPECT_TRUE(static_cast<bool>(DialogBox->OnCancel)) << "the question can be cancelled";
    DialogBox->OkClick();
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B5(c.notice)) << c.gold;
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(order->Visible);
    } else {
      // Packet 45/2 carries the slot's start time and its number counted from 1, so row 2 is sent
      // as 3.
      EXPECT_EQ(sent, (std::vector<std::string>{"\x2D\x02" + F64(kDay + 0.75) + '\x03'}));
      EXPECT_FALSE(order->Visible);
    }
  }
}

TEST_F(Booking, HidingForgetsTheSlotsAndEndsTheStepOnce) {
  order->RevSlots(Slots(0, 0, 0));
  // A successful booking hides the window itself. That ends the step and clears the slots, so a
  // later OK must not book from old data.
  Book(0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(stepsDone, 1);
  EXPECT_EQ(order->Slots[0].Start, 0.0);
  order->Confirm();
  EXPECT_EQ(LastNotice(), B5("已過了預約時間，無法預約")) << "a later OK without 45/1";
  order->Hide();
  EXPECT_EQ(stepsDone, 1) << "hiding a hidden window ends nothing";
  order->RevSlots(Slots(0, 0, 0));
  DialogBox->Hide();
  // The close button is the other way out and must end the reopened window's step too, bringing
  // the count to 2.
  order->CloseButton->OnLeftUp();
  EXPECT_EQ(stepsDone, 2);
}

// The three wedding lists tint the chosen row pale yellow; the booking and invitation lists tint the
// row under the mouse aqua, the entry list keeps the list's own yellow.
TEST_F(MarriageTest, WeddingListsTintTheChosenAndTheHoveredRow) {
  MS_MarryOrder = std::make_unique<TMS_MarryOrder>();
  CC_EnterWeddingForm = std::make_unique<TCC_EnterWeddingForm>();
  MS_InvitationForm = std::make_unique<TMS_InvitationForm>();
  // Runs the real tint on a single black pixel to get the expected 16-bit value, so the checks do
  // not repeat the blending arithmetic. Colours are written blue-green-red: 0xFFFF00 is aqua and
  // 0xFFFF is yellow.
  const auto tinted = [](uint32_t colour) {
    uint16_t pixel = 0;
    TRect one{0, 0, 0, 0};
    TintRect16(1, 1, &pixel, one, colour);
    return pixel;
  };
  const struct {
    const char* window;
    TSe_Form* form;
    TMS_SelectTextPlus* list;
    int32_t y;  // the window's top, so that both rows lie on the 200 x 150 screen
    uint16_t chosen, hovered;
  } cases[] = {
      {"booking", MS_MarryOrder.get(), MS_MarryOrder->List, 0, tinted(0x88E7F0), tinted(0xFFFF00)},
      {"entry", CC_EnterWeddingForm.get(), CC_EnterWeddingForm->List, 0, tinted(0x88E7F0), tinted(0xFFFF)},
      {"invitation", MS_InvitationForm.get(), MS_InvitationForm->List, -100, tinted(0x88E7F0),
       tinted(0xFFFF00)},
  };
  for (const auto& c : cases) {
    c.form->SetPosition(0, c.y);
    c.list->Clear();
    c.list->AddLine("a");
    c.list->AddLine("b");
    c.list->SetSelected(0);
    c.list->SelectedRow = 0;
    c.list->HoverRow = 1;
    // The hover tint depends on the list being the object under the mouse as well as on HoverRow,
    // so both are set by hand.
    input().FStopObject = c.list;
    // The screen must be black, as the pixel in tinted is, because the tint mixes with what is
    // already there.
    std::fill(pixels.begin(), pixels.end(), uint16_t{0});
    c.list->Paint();
    const TPoint at = c.list->GetAbsolutePos();
    // The samples are taken near the right edge at half the row height, away from the one-letter
    // text at the left.
    const int x = at.X + c.list->Width - 6, row = c.list->RowHeight;
    EXPECT_EQ(At(x, at.Y + row / 2), c.chosen) << c.window << ": the chosen row";
    EXPECT_EQ(At(x, at.Y + row + row / 2), c.hovered) << c.window << ": the row under the mouse";
  }
  // The input object still points at the last list, so it is cleared before the windows that own
  // the lists are freed.
  input().FStopObject = nullptr;
  MS_InvitationForm.reset();
  CC_EnterWeddingForm.reset();
  MS_MarryOrder.reset();
}

// The starting gold of 2000000 is above the largest gift allowed, so the tests of the gift limits
// are not disturbed by a lack of money.
class Entry : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    CC_EnterWeddingForm = std::make_unique<TCC_EnterWeddingForm>();
    entry = CC_EnterWeddingForm.get();
    Player->Gold = 2000000;
  }
  void TearDown() override {
    CC_EnterWeddingForm.reset();
    MarriageTest::TearDown();
  }
  static std::string Venue(const std::string& groom, const std::string& bride, uint8_t free) {
    // Both names follow a length byte. The last byte is 1 for a wedding that asks no gift and 0
    // for one that does.
    return char(groom.size()) + groom + char(bride.size()) + bride + char(free);
  }
  void Guest() {
    // Neither name is the player's and the free byte is 0, so choosing this wedding makes a gift
    // due.
    entry->RevVenues(std::string{'\x03', '\x01'} + Venue("Groom", "Bride", 0));
    entry->SelectVenue(0);
  }
  TCC_EnterWeddingForm* entry = nullptr;
};

TEST_F(Entry, ListKeepsFiveAndStopsAtACutRecord) {
  std::string six{'\x03', '\x06'};
  for (int i = 1; i <= 6; ++i) six += Venue("G" + std::to_string(i), "B" + std::to_string(i), 0);
  entry->RevVenues(six);
  EXPECT_TRUE(entry->Visible);
  ASSERT_EQ(entry->List->LineCount(), 5);
  EXPECT_EQ(entry->List->GetLine(0), "G1              B1             ");
  // Weddings are numbered from 1 in the order received, so the fifth one has number 5. Number 0
  // marks an unused place.
  EXPECT_EQ(entry->Venues[4].Number, 5);

  const std::string two = std::string{'\x03', '\x02'} + Venue("Ann", "Bob", 1) + Venue("Cid", "Dee", 0);
  // The cut removes the free byte and the last letter of Dee. The second record is dropped whole,
  // and its place, filled by the longer list before, must be back at 0.
  entry->RevVenues(two.substr(0, two.size() - 2));
  EXPECT_EQ(entry->List->LineCount(), 1) << "a record that does not fit ends the list";
  EXPECT_EQ(entry->Venues[1].Number, 0);
}

TEST_F(Entry, GiftIsDueOnlyForGuestsOfAPaidWedding) {
  const struct {
    std::string groom, bride;
    uint8_t free;
    bool due;
  } cases[] = {{"Me", "Bride", 0, false},
               {"Groom", "Me", 0, false},
               {"Groom", "Bride", 1, false},
               {"Groom", "Bride", 0, true}};
  // The groom, the bride and guests of a free wedding enter without paying. Their packet still has
  // the gift field, filled with 0, and the literal needs its explicit length because of those zero
  // bytes.
  for (const auto& c : cases) {
    entry->RevVenues(std::string{'\x03', '\x01'} + Venue(c.groom, c.bride, c.free));
    entry->SelectVenue(0);
    EXPECT_EQ(entry->GiftDue, c.due) << c.groom << "/" << c.bride;
    EXPECT_EQ(entry->Gift->Visible, c.due);
    // The paying guest is left out here because Confirm would ask for an amount; GiftBounds covers
    // that path.
    if (c.due) continue;
    sent.clear();
    entry->Confirm();
    EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x2D\x03\x01\0\0\0\0", 7)})) << "gift 0";
    EXPECT_FALSE(entry->Visible);
  }
}

TEST_F(Entry, GiftBounds) {
  const struct {
    const char* gift;
    const char* box;
  } cases[] = {{"", "請輸入要送的禮金"},           {"0", "禮金不可為0"}, {"5999", "禮金不可小於6000"},
               {"1000001", "禮金不可大於1000000"}, {"6000", nullptr},    {"1000000", nullptr}};
  // Both limits are inclusive: 6000 and 1000000 are sent, 5999 and 1000001 are refused. An empty
  // field and a 0 have notices of their own.
  for (const auto& c : cases) {
    // A sent gift closes the window and drops the choice, so each case receives the list and
    // selects the wedding again.
    Guest();
    sent.clear();
    boxes.clear();
    entry->Gift->SetText(c.gift);
    entry->Confirm();
    if (c.box) {
      EXPECT_EQ(boxes, (std::vector<std::string>{B5(c.box) + ",2000"})) << c.gift;
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, (std::vector<std::string>{"\x2D\x03\x01" + Le32(std::stoi(c.gift))})) << c.gift;
    }
  }
  Guest();
  // The gold is 6000 and the gift 6001: within the gift limits but one more than the player has.
  Player->Gold = 5999 + 1;
  entry->Gift->SetText("6001");
  boxes.clear();
  entry->Confirm();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("金錢不足") + ",2000"}));
}

TEST_F(Entry, TypedGiftIsClampedAtOnce) {
  Guest();
  // Typing goes through InputChar, which clamps at once: the seventh digit makes 2000000 and the
  // field falls back to 1000000. SetText does not do this, which is how GiftBounds can reach the
  // upper refusal in Confirm.
  for (char c : std::string("2000000")) entry->Gift->InputChar(c);
  EXPECT_EQ(entry->Gift->Text, "1000000");
}

TEST_F(Entry, RefusalsWithoutAWeddingOrAChoiceAndTheStep) {
  entry->RevVenues(std::string{'\x03', '\x00'});
  entry->Confirm();
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("目前無會場可進入") + ",2000"}));
  entry->RevVenues(std::string{'\x03', '\x01'} + Venue("Groom", "Bride", 0));
  entry->Confirm();
  EXPECT_EQ(boxes.back(), B5("請點選要進入的會場") + ",2000");
  entry->SelectVenue(0);
  entry->Gift->SetText("7000");
  // Closing forgets the choice, the due flag and the typed amount, but keeps the received
  // weddings.
  entry->CloseButton->OnLeftUp();
  EXPECT_EQ(stepsDone, 1);
  EXPECT_EQ(entry->Selected, 0u);
  EXPECT_FALSE(entry->GiftDue);
  EXPECT_EQ(entry->Gift->Text, "");
  EXPECT_EQ(entry->Venues[0].Number, 1) << "the weddings stay until the next 45/3";
}

class GiftMoney : public MarriageTest {
 protected:
  void SetUp() override {
    MarriageTest::SetUp();
    MS_WithdrawCashGift = std::make_unique<TMS_WithdrawCashGift>();
    gift = MS_WithdrawCashGift.get();
    Player->Gold = 1000;
    // The 45/11 balance opens the window, so each test starts with it visible, a balance of 50000
    // and 1000 gold in hand.
    gift->RevBalance("\x0B" + Le32(50000));
  }
  void TearDown() override {
    MS_WithdrawCashGift.reset();
    MarriageTest::TearDown();
  }
  TMS_WithdrawCashGift* gift = nullptr;
};

TEST_F(GiftMoney, OpensWithTheBalanceAndRefreshesWithoutOpening) {
  EXPECT_TRUE(gift->Visible);
  EXPECT_EQ(gift->BalanceEditor->Text, "50000");
  EXPECT_EQ(gift->MoneyEditor->Text, "1000");
  EXPECT_EQ(gift->AmountEditor->Text, "0");
  gift->AmountEditor->SetText("12");
  // 45/12 updates the balance alone: it must not overwrite the amount being typed, nor reopen the
  // window after it was hidden.
  gift->RevBalanceUpdate("\x0C" + Le32(40000));
  EXPECT_EQ(gift->Balance, 40000);
  EXPECT_EQ(gift->AmountEditor->Text, "12");
  gift->Hide();
  EXPECT_EQ(stepsDone, 1);
  gift->RevBalanceUpdate("\x0C" + Le32(30000));
  EXPECT_FALSE(gift->Visible);
  EXPECT_EQ(gift->Balance, 30000);
}

TEST_F(GiftMoney, WithdrawalLimits) {
  // Gold may reach 9999999: 9949999 + 50000 just fits, while 9950000 + 50000 is one too many. A
  // null box means the request is sent, and an empty one means that nothing is sent and no notice
  // text is compared.
  const struct {
    int32_t gold;
    const char* amount;
    const char* box;
  } cases[] = {{1000, "50000", nullptr},
               {1000, "50001", "禮金金額不足！"},
               {9950000, "50000", "金錢超過最大上限"},
               {9949999, "50000", nullptr},
               {1000, "", ""}};
  for (const auto& c : cases) {
    sent.clear();
    boxes.clear();
    Player->Gold = c.gold;
    gift->AmountEditor->SetText(c.amount);
    // The withdrawal does not lower the balance locally, which is why 50000 can be accepted again
    // in a later case. The new balance comes from the server.
    gift->Withdraw();
    if (!c.box) {
      EXPECT_EQ(sent, (std::vector<std::string>{"\x2D\x07" + Le32(std::stoi(c.amount))})) << c.amount;
      EXPECT_TRUE(gift->Visible);
    } else {
      EXPECT_TRUE(sent.empty()) << c.amount;
      if (*c.box) {
        EXPECT_EQ(boxes, (std::vector<std::string>{B5(c.box) + ",3000"}));
      }
    }
  }
}

TEST_F(GiftMoney, StepsStayWithinZeroAndTheBalance) {
  // The balance is the upper stop and 0 the lower one. An empty field counts as 0, so one step up
  // gives 1.
  gift->AmountEditor->SetText("50000");
  gift->StepUp();
  EXPECT_EQ(gift->AmountEditor->Text, "50000");
  gift->AmountEditor->SetText("0");
  gift->StepDown();
  EXPECT_EQ(gift->AmountEditor->Text, "0");
  gift->AmountEditor->SetText("");
  gift->StepUp();
  EXPECT_EQ(gift->AmountEditor->Text, "1");
}

}  // namespace
