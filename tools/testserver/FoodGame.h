#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

// The food-matching game as the server plays it, ten rounds of one set-up: cases of 5, 3 and 8,
// monster 1 needs two A, monster 2 one B and one C (monster 3 nothing: a level 1 round). A food
// click puts one portion into the picked case (up to its capacity), a pour moves what fits into an
// empty case or one of the same food, a feed gives the case's whole content to a monster. A monster
// is fed when it got exactly what it needs; more of a food than it needs spoils its meal for the
// round. The round ends when every monster with needs is fed, on the player's end (76/3) or when
// its 60 seconds run out; each fed monster scores 20, a perfect round 30 more.
class FoodGame {
 public:
  static constexpr uint8_t kRounds = 10;
  static constexpr uint8_t kPauseSeconds = 5;  // between a round's end and the next round
  static constexpr uint32_t kRoundMs = 60000;
  static constexpr uint32_t kBannerMs = 3000;    // the round's banner before its set-up
  static constexpr uint32_t kClosingMs = 10000;  // the closing notice before the awards

  explicit FoodGame(std::string PlayerName);

  // The game from round 1: 76/4 with round 1 and its set-up (76/1).
  std::vector<std::string> Begin();
  // The announced round's set-up (76/1); the cases and monsters start empty.
  std::string SetUp();
  // A 76/2 request: the state after it (76/2), or the round's end when it fed the last monster;
  // nothing while no round is played or for a request too short.
  std::vector<std::string> Act(const std::string& Request);
  // The round ends: 76/3 with the score and the pause, the state once more (after 76/3 it tells
  // the client PERFECT or GAMEOVER) and 76/8 when every monster was fed. Nothing when no round runs.
  std::vector<std::string> EndRound();
  // After the pause: 76/4 with the next round; after the last round 76/4 with 11, the closing
  // notice's round.
  std::string NextRound();
  // After the closing notice: the top ten (76/5) and the awards (76/6); the game is over.
  std::vector<std::string> Close();
  // The player left (74/2): no round runs and no timer of the game acts any more.
  void Stop();

  std::string State() const;
  bool Playing() const { return playing_; }
  bool Over() const { return round_ > kRounds || stopped_; }
  uint8_t Round() const { return round_; }
  uint16_t Score() const { return score_; }
  // Changes at every set-up, end and stop: a timer armed with one value acts only while it holds.
  uint32_t Serial() const { return serial_; }

 private:
  bool AllFed() const;
  void Feed(size_t Case, size_t Monster);

  std::string name_;
  std::array<uint8_t, 4> caseFood_{}, caseAmount_{};
  std::array<bool, 4> fed_{};
  std::array<std::array<uint8_t, 4>, 4> given_{};
  uint8_t round_ = 0;
  uint16_t score_ = 0;
  uint32_t serial_ = 0;
  bool playing_ = false;
  bool stopped_ = false;
};

}  // namespace testserver
