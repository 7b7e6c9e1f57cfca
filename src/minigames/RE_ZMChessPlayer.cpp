/*
 * Decides whether five chess pieces make a winning hand and what the win is worth. EvaluateHand
 * joins the hand with the last discard when it holds four pieces, counts the pieces by colour and
 * kind, and lets Splits judge the sorted result. A win leaves up to three codes in the player, and
 * their order matters: CountPoints prices the first code by looking at the second, and CountPayers
 * reads the first alone.
 */
#include "minigames/RE_ZMChessPlayer.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int kPieces = 5;

bool IsPiece(uint8_t P) {
  return P / 10 >= 1 && P / 10 <= 2 && P % 10 >= 1 && P % 10 <= 7;
}

// Whether the five sorted pieces split into pairs, melds and the pair of generals.
bool Splits(const std::array<uint8_t, kPieces>& Hand, const int (&Count)[3][8]) {
  std::array<bool, kPieces> used{};
  for (int i = 1; i <= kPieces; ++i) {
    if (used[std::size_t(i - 1)]) continue;
    const uint8_t p = Hand[std::size_t(i - 1)];
    const int colour = p / 10, kind = p % 10;
    int take = 0;
    // Sorted order puts equal pieces side by side, so a pair or triple is taken from slot i
    // onwards. Five alike reach the default, which is why EvaluateHand handles five soldiers
    // without calling here.
    switch (Count[colour][kind]) {
      case 1:
        if (kind == 1 && colour == 1 && Count[2][1] == 1) {
          if (i > 4) return false;
          // Other pieces can lie between the generals: in 11, 14, 15, 16, 21 the partner is the
          // fifth piece, marked used here so that the loop later skips it.
          for (int j = i; j < kPieces; ++j)
            if (Hand[std::size_t(j)] == 21 && !used[std::size_t(j)]) {
              used[std::size_t(j)] = true;
              break;
            }
          take = 1;
        } else if ((kind == 1 && Count[colour][2] == 1 && Count[colour][3] == 1) ||
                   (kind == 4 && Count[colour][5] == 1 && Count[colour][6] == 1)) {
          if (i > 3) return false;
          take = 3;
        } else {
          return false;
        }
        break;
      case 2:
        if (i > 4) return false;
        take = 2;
        break;
      case 3:
        if (i > 3) return false;
        take = 3;
        break;
      default:
        return false;
    }
    for (int k = 0; k < take; ++k) used[std::size_t(i - 1 + k)] = true;
  }
  return true;
}

}  // namespace

TRE_ZMChessPlayer::TRE_ZMChessPlayer() {
  ActionState.fill(kNotOffered);
  ActionState[0] = 0;
}

void SortBytes(uint8_t* Data, int First, bool Ascending, int Last) {
  for (int end = Last; end > First; --end)
    for (int i = First; i < end; ++i)
      if (Ascending ? Data[i] > Data[i + 1] : Data[i] < Data[i + 1]) std::swap(Data[i], Data[i + 1]);
}

void EvaluateHand(TRE_ZMChessPlayer& Player, uint8_t DiscardCount, uint8_t Seat, uint8_t WallCount,
                  uint8_t Dealer, uint8_t TurnSeat, uint8_t LastDiscard) {
  if (Player.Count == 4 && DiscardCount == 0) return;
  Player.WinCodes.fill(0);
  // A hand of another size is no hand: nothing past five pieces is read.
  if (Player.Count != 4 && Player.Count != 5) return;
  std::array<uint8_t, kPieces> hand{};
  for (int i = 0; i < Player.Count; ++i) hand[std::size_t(i)] = Player.Hand[std::size_t(i + 1)];
  if (Player.Count == 4) hand[4] = DiscardCount == 0 ? 0 : LastDiscard;
  int count[3][8] = {};
  int colours[3] = {};
  for (uint8_t p : hand) {
    // Also keeps the table indices in range: an empty slot 0 or a kind of 8 ends the evaluation
    // with the codes cleared.
    if (!IsPiece(p)) return;
    ++count[p / 10][p % 10];
    ++colours[p / 10];
  }
  const bool fiveSoldiers = count[1][7] == kPieces || count[2][7] == kPieces;
  if (!fiveSoldiers) {
    SortBytes(hand.data(), 0, true, kPieces - 1);
    if (!Splits(hand, count)) return;
  }
  auto& codes = Player.WinCodes;
  size_t n = 0;
  codes[n++] = Player.Action == TRE_ZMChessPlayer::kDraw ? 5 : 6;
  if (Seat == Dealer && WallCount == 15 && Player.Count == 5) codes[n++] = 4;
  if (fiveSoldiers) codes[n++] = 2;
  // n can reach 3 here, with codes 5, 4 and 2, and a further write would pass the end of the
  // array.
  if (n == codes.size()) return;
  if (WallCount == 0 &&
      ((DiscardCount == 15 && TurnSeat == Seat && Player.Action == TRE_ZMChessPlayer::kDraw) ||
       DiscardCount == 16))
    codes[n++] = 3;
  const bool oneColour = colours[1] == kPieces || colours[2] == kPieces;
  const bool bothGenerals = count[1][1] >= 1 && count[2][1] >= 1;
  if (n < codes.size() && !fiveSoldiers && (oneColour || bothGenerals)) codes[n++] = 1;
}

int32_t CountPoints(const std::array<uint8_t, 3>& Codes) {
  const uint8_t second = Codes[1];
  int32_t sum = 0;
  for (uint8_t code : Codes) {
    if (code == 0 || code > 6) break;
    switch (code) {
      case 1:
        sum += 1;
        break;
      case 2:
      case 4:
        sum += 5;
        break;
      case 3:
        sum += 3;
        break;
      case 5:
        // The base points depend on the code that follows: 5 alone gives 2, 5 then 1 gives 2 + 1 =
        // 3, 5 then 3 gives 1 + 3 = 4, and 5 then 4 gives 0 + 5 = 5.
        sum += second <= 1 ? 2 : second == 4 ? 0 : 1;
        break;
      case 6:
        sum += second <= 1 ? 1 : 0;
        break;
    }
  }
  return sum;
}

int32_t CountPayers(const std::array<uint8_t, 3>& Codes) {
  if (Codes[0] == 0) return 0;
  return Codes[0] == 5 ? 3 : 1;
}
