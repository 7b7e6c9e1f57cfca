/*
 * Plays the food puzzle's rules and packs each result as 76/x messages, which it returns for the
 * caller to send. Begin resets the score and lays out round 1; Act changes the cases and monsters
 * while playing_ holds; EndRound, reached by the last meal or called from outside, adds the score
 * and freezes the board. From there the caller goes on with NextRound and SetUp until Over, then
 * Close. Nothing here measures time: the caller runs the clocks and compares serial_ to tell
 * whether a timer still belongs to the current round.
 */
#include "FoodGame.h"

#include <algorithm>
#include <utility>

#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

// Entry 0 is a filler, so the request's case numbers 1 to 3 index directly; the food and monster
// arrays do the same.
constexpr std::array<uint8_t, 4> kCapacity{0, 5, 3, 8};
// kNeed[monster][food], food 1 A, 2 B, 3 C.
constexpr std::array<std::array<uint8_t, 4>, 4> kNeed{{{}, {0, 2, 0, 0}, {0, 0, 1, 1}, {}}};
constexpr uint16_t kFedScore = 20, kPerfectScore = 30;

// The braces make a string of two characters; with parentheses it would be 76 copies of Sub.
std::string Head(uint8_t Sub) {
  return std::string{char(76), char(Sub)};
}

// False for monster 3, whose row is all zero: AllFed does not wait for it and Feed never marks it
// fed.
bool Needs(size_t Monster) {
  return std::any_of(kNeed[Monster].begin(), kNeed[Monster].end(), [](uint8_t n) { return n != 0; });
}

}  // namespace

FoodGame::FoodGame(std::string PlayerName) : name_(std::move(PlayerName)) {}

std::vector<std::string> FoodGame::Begin() {
  round_ = 1;
  score_ = 0;
  stopped_ = false;
  return {Head(4) + char(round_), SetUp()};
}

// Leaves round_ and score_ alone, so the score carries over. The message has 18 bytes: head 2,
// capacities 3, needs 9, score 4.
std::string FoodGame::SetUp() {
  caseFood_ = {};
  caseAmount_ = {};
  fed_ = {};
  given_ = {};
  playing_ = true;
  ++serial_;
  std::string m = Head(1);
  for (size_t n = 1; n <= 3; ++n) m += char(kCapacity[n]);
  for (size_t monster = 1; monster <= 3; ++monster)
    for (size_t food = 1; food <= 3; ++food) m += char(kNeed[monster][food]);
  return m + C::WriteI32(score_);
}

std::string FoodGame::State() const {
  std::string m = Head(2);
  for (size_t n = 1; n <= 3; ++n) m += std::string{char(caseFood_[n]), char(caseAmount_[n])};
  for (size_t monster = 1; monster <= 3; ++monster) {
    m += char(fed_[monster] ? 1 : 0);
    for (size_t food = 1; food <= 3; ++food) m += char(given_[monster][food]);
  }
  return m;
}

bool FoodGame::AllFed() const {
  for (size_t monster = 1; monster <= 3; ++monster)
    if (Needs(monster) && !fed_[monster]) return false;
  return true;
}

// A fed monster takes nothing and the case keeps its food. Otherwise the case is emptied, whether
// or not the meal fits.
void FoodGame::Feed(size_t Case, size_t Monster) {
  const uint8_t food = caseFood_[Case];
  if (food == 0 || fed_[Monster]) return;
  // The sum is an int capped at 255: wrapped to a byte, 253 + 5 would become 2, monster 1's exact
  // need.
  given_[Monster][food] = uint8_t(std::min(given_[Monster][food] + caseAmount_[Case], 255));
  caseFood_[Case] = caseAmount_[Case] = 0;
  // Compares the whole row: {0, 3, 0, 0} differs from {0, 2, 0, 0}, and as amounts never shrink,
  // the monster stays unfed until SetUp.
  fed_[Monster] = Needs(Monster) && given_[Monster] == kNeed[Monster];
}

// An unknown action or a number outside 1 to 3 changes nothing but is still answered with the
// state.
std::vector<std::string> FoodGame::Act(const std::string& Request) {
  if (!playing_ || Request.size() < 5) return {};
  const uint8_t action = uint8_t(Request[2]), picked = uint8_t(Request[3]), value = uint8_t(Request[4]);
  const bool known = picked >= 1 && picked <= 3 && value >= 1 && value <= 3;
  if (known && (action == 1 || action == 2)) {
    // One portion of a food into an empty case or one of the same food.
    if ((caseFood_[picked] == 0 || caseFood_[picked] == value) && caseAmount_[picked] < kCapacity[picked]) {
      caseFood_[picked] = value;
      ++caseAmount_[picked];
    }
  } else if (known && action == 3 && value != picked) {
    const uint8_t food = caseFood_[picked];
    if (food != 0 && (caseFood_[value] == 0 || caseFood_[value] == food)) {
      // Five portions poured into the empty case 2 (capacity 3): 3 move and 2 stay. A full target
      // moves 0.
      const uint8_t moved = std::min(caseAmount_[picked], uint8_t(kCapacity[value] - caseAmount_[value]));
      caseFood_[value] = food;
      caseAmount_[value] = uint8_t(caseAmount_[value] + moved);
      caseAmount_[picked] = uint8_t(caseAmount_[picked] - moved);
      // A case left with a food but no portions would refuse every other food.
      if (caseAmount_[picked] == 0) caseFood_[picked] = 0;
    }
  } else if (known && action == 4) {
    Feed(picked, value);
    if (AllFed()) return EndRound();
  }
  return {State()};
}

// Clearing playing_ first makes a second call return nothing, so a round scores once. Both fed
// monsters give 2 * 20 + 30 = 70.
std::vector<std::string> FoodGame::EndRound() {
  if (!playing_) return {};
  playing_ = false;
  ++serial_;
  const bool perfect = AllFed();
  for (size_t monster = 1; monster <= 3; ++monster)
    if (fed_[monster]) score_ = uint16_t(score_ + kFedScore);
  if (perfect) score_ = uint16_t(score_ + kPerfectScore);
  std::vector<std::string> out{Head(3) + C::WriteU16(score_) + char(kPauseSeconds), State()};
  if (perfect) out.push_back(Head(8));
  return out;
}

// Stops at 11, which makes Over true. No clicks count until SetUp sets playing_ again.
std::string FoodGame::NextRound() {
  if (round_ <= kRounds) ++round_;
  return Head(4) + char(round_);
}

std::vector<std::string> FoodGame::Close() {
  // The player's place among nine made-up players of fixed scores.
  std::vector<std::pair<std::string, uint16_t>> list{{"Baker", 900},  {"Cook", 720},   {"Miller", 610},
                                                     {"Brewer", 480}, {"Grocer", 350}, {"Butcher", 260},
                                                     {"Farmer", 170}, {"Fisher", 90},  {"Shepherd", 40}};
  list.emplace_back(name_, score_);
  // The player was appended last and the sort is stable, so on a tie he stands behind the made-up
  // player.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string top = Head(5);
  for (const auto& [name, score] : list) top += char(name.size()) + name + C::WriteU16(score);
  stopped_ = true;
  ++serial_;
  return {top, Head(6) + C::WriteI64(int64_t(score_) * 100) + C::WriteI64(score_ / 10)};
}

void FoodGame::Stop() {
  playing_ = false;
  stopped_ = true;
  ++serial_;
}

}  // namespace testserver
