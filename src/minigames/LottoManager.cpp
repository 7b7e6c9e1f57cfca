/*
 * Keeps a lottery screen going between the mouse, the server and the picture cache. MouseMove
 * turns the pointer into a hovered cell, and MouseDown acts on that cell, not on its own
 * coordinates, so a move has to come first. Picks and PickCount change together over five slots
 * where 0 marks a free one. BuyTicket sends the slots, the Rev methods store what the payloads
 * bring, and Draw paints the stored state anew from the backdrop up.
 */
#include "minigames/LottoManager.h"

#include <string>
#include <utility>

#include "minigames/LottoForms.h"
#include "minigames/TableGameKit.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/PictureNumbers.h"

namespace {

constexpr uint32_t kSayMs = 1200;
constexpr int32_t kCell = 40;
constexpr int32_t kGridLeft = 120, kGridTop = 180;
constexpr uint32_t kWordMs = 1000;
constexpr size_t kTicketSize = 7;  // sub-code, state, five numbers

using C = TPayloadCodec;

// A ball picture stacks three 40-pixel states: row 0 plain, 1 hovered, 2 picked, so row 2 is cut
// from y 80 to 120.
TRect BallCell(int Row) {
  return TRect{0, kCell * Row, kCell, kCell * (Row + 1)};
}

bool Short(std::string_view Payload, size_t Size, const char* Name) {
  if (Payload.size() >= Size) return false;
  Memo1.Add(std::string(Name) + ": " + std::to_string(Payload.size()) + " bytes, dropped");
  return true;
}

}  // namespace

void DrawLottoTickets(const std::array<TLottoTicket, 20>& Tickets, int Count,
                      const std::function<int(uint8_t Number)>& Strip) {
  // TicketCount can run on past the 20 stored tickets, so the count is capped before it indexes
  // the array.
  for (int k = 1; k <= std::min(Count, 20); ++k) {
    const int32_t y = 34 + 20 * k;
    for (int j = 1; j <= 5; ++j) {
      const uint8_t number = Tickets[size_t(k - 1)][size_t(j - 1)];
      const int32_t x = 579 + 30 * j;
      const int strip = Strip(number);
      if (number < 10) {
        DrawPictureNumber(x, y, 0, strip, 9, false, true);
        DrawPictureNumber(x + 10, y, number, strip, 9, false, true);
      } else {
        DrawPictureNumber(x, y, number, strip, 9, false, true);
      }
    }
  }
}

TLottoManager::TLottoManager() {
  if (LottoMain) LottoMain->Show();
  WordClock = table_game::Ticks();
  TablePic = table_game::Picture("LTable01");
  for (int n = 1; n <= 42; ++n) BallPics[size_t(n)] = table_game::Picture("Ball0" + std::to_string(n));
  for (int d = 0; d <= 9; ++d) DigitPics[size_t(d)] = table_game::Picture("LNum" + std::to_string(d));
  for (int w = 1; w <= 3; ++w) WordPics[size_t(w)] = table_game::Picture("LWord0" + std::to_string(w));
  Backdrop = table_game::Jpeg("LOGround01");
}

TLottoManager::~TLottoManager() {
  if (LottoMain) LottoMain->Hide();
}

void TLottoManager::MouseMove(uint32_t, int32_t X, int32_t Y) {
  HitBall(X, Y);
}

void TLottoManager::MouseDown(uint8_t Button, uint32_t, int32_t, int32_t) {
  // With nothing hovered, row and column 0 give -10, and TogglePick drops whatever lies outside 1
  // to 42.
  if (Button == 0) TogglePick(HoverRow * 10 + HoverCol - 10);
}

void TLottoManager::HitBall(int32_t X, int32_t Y) {
  if (X < kGridLeft || X > kGridLeft + 10 * kCell - 1 || Y < kGridTop || Y > kGridTop + 5 * kCell - 1) {
    HoverCol = HoverRow = 0;
    return;
  }
  HoverCol = (X - kGridLeft) / kCell + 1;
  HoverRow = (Y - kGridTop) / kCell + 1;
  // The last row holds only 41 and 42. Columns 3 to 10 would be 43 to 50, past the end of
  // BallPics; the hover stays set, but it matches no ball and TogglePick refuses it.
  if (HoverRow == 5 && HoverCol >= 3) return;  // no ball there
  const int32_t n = HoverRow * 10 + HoverCol - 10;
  const bool opaque = Se_CachePicDB && Se_CachePicDB->IsPictureOpaqueAt(BallPics[size_t(n)], X - BallLeft(n),
                                                                        Y - BallTop(n), 0);
  if (!opaque) HoverCol = HoverRow = 0;
}

bool TLottoManager::Picked(int32_t N) const {
  for (int i = 1; i <= 5; ++i)
    if (Picks[size_t(i)] == N) return true;
  return false;
}

void TLottoManager::TogglePick(int32_t N) {
  if (N < 1 || N > 42) return;
  // Removal comes before the limit check so that a full ticket can still be changed. It leaves a
  // hole: dropping 8 from 3, 8, 15 gives 3, 0, 15, and the next pick lands in slot 2.
  for (int i = 1; i <= 5; ++i) {
    if (Picks[size_t(i)] == N) {
      Picks[size_t(i)] = 0;
      --PickCount;
      return;
    }
  }
  if (PickCount >= 5) return table_game::Say("你選了太多號碼了!", kSayMs);
  for (int i = 1; i <= 5; ++i) {
    if (Picks[size_t(i)] == 0) {
      Picks[size_t(i)] = uint8_t(N);
      ++PickCount;
      return;
    }
  }
}

void TLottoManager::ClearPicks() {
  Picks.fill(0);
  PickCount = 0;
}

void TLottoManager::RandomPick() {
  // Starting from empty slots lets ++PickCount serve as the next free slot; a number already drawn
  // is drawn again, so the five differ.
  ClearPicks();
  while (PickCount < 5) {
    const int32_t n = rtl::Random(42) + 1;
    if (!Picked(n)) Picks[size_t(++PickCount)] = uint8_t(n);
  }
}

void TLottoManager::BuyTicket() {
  if (!FConnect) return;
  // The picks go only with a request that went out.
  bool sent = false;
  auto queue = FConnect->SendQueue;
  // A temporary hook on the queue notes whether SedMsg let a payload through, and passes it on to
  // the old queue.
  FConnect->SendQueue = [&sent, &queue](const std::string& payload) {
    sent = true;
    if (queue) queue(payload);
  };
  std::string picks;
  for (int i = 1; i <= 5; ++i) picks += char(Picks[size_t(i)]);
  FConnect->State.Game.LottoPicks = picks;
  FConnect->SedMsg(61, 1);
  // The hook refers to this call's locals, so the old queue must be back before they go.
  FConnect->SendQueue = std::move(queue);
  if (sent) ClearPicks();
}

void TLottoManager::RevDrawStep(std::string_view Payload) {
  if (Short(Payload, kTicketSize, "61/1")) return;
  // Tickets past the twentieth are counted but not stored. Stopping at 255 keeps the byte from
  // wrapping to 0, which would make the index below -1.
  if (TicketCount < 255) ++TicketCount;
  if (TicketCount > kMaxTickets) return;
  TicketState = C::ByteAt(Payload, 1);
  for (size_t j = 0; j < 5; ++j) Tickets[size_t(TicketCount - 1)][j] = C::ByteAt(Payload, j + 2);
}

void TLottoManager::RevPot(std::string_view Payload) {
  if (Short(Payload, 5, "61/2")) return;
  Jackpot = C::I32At(Payload, 1);
}

void TLottoManager::RevBetResult(std::string_view Payload) {
  switch (C::ByteAt(Payload, 1)) {
    case 1:
      return table_game::Say("已經停止下注了，請下期再來吧!", kSayMs);
    case 2:
      return table_game::Say("下注失敗了!", kSayMs);
    case 3:
      PickCount = 0;
      Picks.fill(0);
      // An accepted bet also empties the ticket list, so the next 61/1 payload fills it from the
      // first slot again.
      TicketCount = 0;
      return table_game::Say("下注成功 祝你中大獎!", kSayMs);
    default:
      return;
  }
}

void TLottoManager::ShowNotice(uint8_t Case) {
  static constexpr const char* kNotices[10] = {nullptr,
                                               "兌獎時間時間是開獎日20:00到下次開獎日18:00前喔!",
                                               "你身上太多錢了",
                                               "本期樂透你沒中獎",
                                               "這一期還沒開獎哦",
                                               "已經停止下注了，請下期再來吧!",
                                               "已經沒有可兌獎的彩卷，請等待下期開獎",
                                               "請先兌獎上ㄧ期的彩卷再下注吧",
                                               "現在為樂透機器維護時間，請稍待!",
                                               "因物品欄己滿,隔日補發"};
  if (Case < 1 || Case > 9) return;
  table_game::Say(kNotices[Case], Case == 1 ? 2200 : kSayMs);
}

void TLottoManager::DrawBalls() const {
  if (!Se_CachePicDB) return;
  const int32_t hovered = HoverCol != 0 ? HoverRow * 10 + HoverCol - 10 : 0;
  for (int32_t n = 1; n <= 42; ++n) {
    const int row = Picked(n) ? 2 : n == hovered ? 1 : 0;
    Se_CachePicDB->DrawPart(BallPics[size_t(n)], BallLeft(n), BallTop(n), BallCell(row));
  }
}

void TLottoManager::DrawJackpot() const {
  if (!Se_CachePicDB) return;
  // A negative pot shows as 0; its minus sign would index outside DigitPics.
  const std::string digits = std::to_string(Jackpot < 0 ? 0 : Jackpot);
  const int32_t length = int32_t(digits.size());
  // The number is right-aligned: for 1234 the first digit is at x 446 and the last at 530.
  for (int32_t i = 0; i < length; ++i)
    Se_CachePicDB->Draw(DigitPics[size_t(digits[size_t(i)] - '0')], JackpotDigitX(i, length), 38);
}

void TLottoManager::DrawTitle() {
  if (table_game::Elapsed(kWordMs, WordClock)) {
    WordClock = table_game::Ticks();
    Word = Word == 2 ? 3 : 2;
  }
  if (!Se_CachePicDB) return;
  Se_CachePicDB->Draw(WordPics[1], 90, 36);
  Se_CachePicDB->Draw(WordPics[Word], 250, 100);
}

void TLottoManager::DrawPicks() const {
  if (!Se_CachePicDB || PickCount == 0) return;
  for (int i = 1; i <= 5; ++i) {
    // A freed slot stays a gap in the row instead of closing up.
    const uint8_t n = Picks[size_t(i)];
    if (n != 0) Se_CachePicDB->DrawPart(BallPics[n], 100 + 45 * i, 450, BallCell(2));
  }
}

void TLottoManager::Draw() {
  table_game::DrawJpeg(Backdrop);
  DrawBalls();
  DrawJackpot();
  DrawTitle();
  if (Se_CachePicDB) Se_CachePicDB->Draw(TablePic, 565, 30);
  DrawLottoTickets(Tickets, TicketCount, [](uint8_t) { return 11; });
  DrawPicks();
}
