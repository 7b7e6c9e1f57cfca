/*
 * Simulates the walker's carried items, the ground, his bank, the city treasury and the online
 * chest as one in-memory state. Answer picks the handler by a request's first two bytes; the
 * handler checks the fields, changes the state and returns the messages that mirror the change, or
 * nothing when it refuses. AddBankSteps registers those requests on one shared object and returns
 * it, so that BankCommand can open windows on the same state.
 */
#include "BankSteps.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "GameServer.h"

namespace testserver {
namespace {

constexpr int kSlots = 25;

std::string Message(uint8_t family, uint8_t sub, const std::string& payload) {
  return std::string{char(family), char(sub)} + payload;
}

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

std::string I32(int32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Reads four bytes, low byte first. A short field gives 0, which the money handlers refuse as an
// amount.
int32_t I32At(const std::string& s, size_t at) {
  if (s.size() < at + 4) return 0;
  return int32_t(uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
                 uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24);
}

// The date-time now in days since 1899-12-30 (the client's clock starts from the same).
double DaysNow() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, where the system clock's count
  // starts.
  return seconds / 86400.0 + 25569.0;
}

std::string F64(double v) {
  std::string b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return b;
}

}  // namespace

std::string WireItem(uint16_t Id, uint8_t Count, uint8_t Bind) {
  std::string w(40, '\0');
  w[0] = char(Id);
  w[1] = char(Id >> 8);
  w[2] = char(Count);
  w[3] = char(100);  // durability 100 of 100
  w[5] = char(100);
  w[21] = char(Bind);
  return w;
}

// Returns the lowest unused key from 1 to Last, or 0 when all are taken.
int BankSteps::FreePlace(const std::map<int, Stack>& Slots, int Last) {
  for (int p = 1; p <= Last; ++p)
    if (!Slots.count(p)) return p;
  return 0;
}

// Tops up the first stack with the same id and binding if the sum stays within 50, else uses the
// lowest free slot. At the start, five unbound items 31 bring slot 1 from 5 to 10, while bound
// ones join slot 3, making 8.
void BankSteps::Gain(const Stack& Item) {
  for (auto& [slot, s] : carried_)
    if (s.Id == Item.Id && s.Bind == Item.Bind && s.Count + Item.Count <= 50) {
      s.Count = uint8_t(s.Count + Item.Count);
      return;
    }
  if (const int slot = FreePlace(carried_, kSlots)) carried_[slot] = Item;
}

std::vector<std::string> BankSteps::Open() const {
  // The four leading bytes are the opened slots per page; after them each stack takes 42 bytes:
  // page, slot and the 40-byte item.
  std::string list{char(25), char(10), 0, 0};
  for (const auto& [page, slots] : bank_)
    for (const auto& [slot, s] : slots) list += std::string{char(page), char(slot)} + WireItem(s.Id, s.Count, s.Bind);
  return {Message(30, 14, I32(bankMoney_)), Message(30, 1, list), Message(30, 16, std::string(1, '\0'))};
}

std::vector<std::string> BankSteps::OpenMoney() const {
  return {Message(30, 14, I32(bankMoney_)), Message(30, 15, std::string(1, '\0'))};
}

std::vector<std::string> BankSteps::OpenTreasury() const {
  return {Message(26, 9, I32(cityMoney_)), Message(23, 138, "")};
}

std::vector<std::string> BankSteps::Drop(const std::string& Fields) {
  if (Fields.size() < 2) return {};
  const int slot = uint8_t(Fields[0]), count = uint8_t(Fields[1]);
  const auto it = carried_.find(slot);
  const int index = FreePlace(ground_, 255);
  // Refuses an empty slot, a count of zero or more than the stack holds, and a ground with all 255
  // indices in use.
  if (it == carried_.end() || count == 0 || count > it->second.Count || index == 0) return {};
  ground_[index] = {it->second.Id, uint8_t(count), it->second.Bind};
  // It lands a step to the walker's right, where his figure does not hide it.
  std::vector<std::string> out{Message(23, 3, U16(it->second.Id) + U16(uint16_t(x_ + 60)) + U16(y_) + '\1'),
                               Message(23, 9, {char(slot), char(count)})};
  // A stack used up is erased, not kept at zero, because FreePlace counts every key present as
  // taken. Dropping 2 of the 5 in slot 1 leaves 3 there.
  if ((it->second.Count -= uint8_t(count)) == 0) carried_.erase(it);
  return out;
}

std::vector<std::string> BankSteps::PickUp(const std::string& Fields) {
  if (Fields.size() < 2) return {};
  const int index = uint8_t(Fields[0]) | uint8_t(Fields[1]) << 8;
  const auto it = ground_.find(index);
  if (it == ground_.end()) return {};
  // Copied first, since erasing the ground entry invalidates the iterator.
  const Stack item = it->second;
  ground_.erase(it);
  Gain(item);
  // The byte after the index marks a pick-up: the item flies to the walker.
  return {Message(23, 2, U16(uint16_t(index)) + '\1'), Message(23, 6, WireItem(item.Id, item.Count, item.Bind))};
}

std::vector<std::string> BankSteps::Deposit(const std::string& Fields) {
  std::vector<std::string> out;
  if (Fields.empty()) return out;
  const int page = uint8_t(Fields[0]);
  // Indexing creates the page if it does not exist yet.
  auto& slots = bank_[page];
  for (size_t k = 1; k < Fields.size(); ++k) {
    const int slot = uint8_t(Fields[k]);
    const auto it = carried_.find(slot);
    const int place = FreePlace(slots, kSlots);
    // An unknown slot or a full page skips just this stack; the remaining slots are still tried.
    if (it == carried_.end() || place == 0) continue;
    slots[place] = it->second;
    out.push_back(Message(30, 2, char(page) + WireItem(it->second.Id, it->second.Count, it->second.Bind)));
    out.push_back(Message(23, 9, {char(slot), char(it->second.Count)}));
    carried_.erase(it);
  }
  return out;
}

std::vector<std::string> BankSteps::Withdraw(const std::string& Fields) {
  std::vector<std::string> out;
  if (Fields.empty()) return out;
  const int page = uint8_t(Fields[0]);
  auto& slots = bank_[page];
  for (size_t k = 1; k < Fields.size(); ++k) {
    const int slot = uint8_t(Fields[k]);
    const auto it = slots.find(slot);
    if (it == slots.end()) continue;
    Gain(it->second);
    // The bank message names the slot being emptied, while the item message carries no slot. Both
    // are built before the erase that ends the iterator's life.
    out.push_back(Message(30, 5, {char(page), char(slot), char(it->second.Count)}));
    out.push_back(Message(23, 6, WireItem(it->second.Id, it->second.Count, it->second.Bind)));
    slots.erase(it);
  }
  return out;
}

std::vector<std::string> BankSteps::Money(uint8_t Sub, const std::string& Fields) {
  const int32_t amount = I32At(Fields, 0);
  if (amount <= 0) return {};
  if (Sub == 4) {  // deposit
    bankMoney_ += amount;
    return {Message(30, 11, I32(amount)), Message(26, 2, I32(amount))};
  }
  // The balance cannot be overdrawn: from 1200, a request for 1500 gets no reply and one for 500
  // leaves 700.
  if (amount > bankMoney_) return {};
  bankMoney_ -= amount;
  return {Message(30, 12, I32(amount)), Message(26, 1, I32(amount))};
}

std::vector<std::string> BankSteps::Treasury(uint8_t Sub, const std::string& Fields) {
  const int32_t amount = I32At(Fields, 0);
  // Only a withdrawal (85) is limited by the treasury's sum. Unlike the bank, which reports the
  // amount moved, the reply gives the new total.
  if (amount <= 0 || (Sub == 85 && amount > cityMoney_)) return {};
  cityMoney_ += Sub == 86 ? amount : -amount;
  return {Message(26, 9, I32(cityMoney_)), Message(26, Sub == 86 ? 2 : 1, I32(amount))};
}

std::vector<std::string> BankSteps::Rent(const std::string& Fields) {
  if (Fields.empty() || (Fields[0] != 1 && Fields[0] != 2)) return {};
  const uint16_t hours = Fields[0] == 1 ? 168 : 72;
  // A rental still running is extended from its expiry, an expired one from now. With two days
  // left, kind 1 adds 168 hours, so it then ends nine days from now.
  rentedUntil_ = std::max(rentedUntil_, DaysNow()) + hours / 24.0;
  return {Message(30, 17, F64(rentedUntil_)), Message(30, 20, '\1' + U16(hours))};
}

std::vector<std::string> BankSteps::Chest() const {
  std::string block(96, '\0');
  const uint16_t rewards[][2] = {{4, 5}, {5, 3}};
  for (size_t k = 1; k <= 2; ++k) {
    // Each reward takes five bytes: the first has its item number at 45 and its count at 47, the
    // second at 50 and 52.
    block[40 + 5 * k] = char(rewards[k - 1][0]);
    block[42 + 5 * k] = char(rewards[k - 1][1]);
  }
  block[95] = 2;
  const uint16_t seconds = claimed_ == 0 ? 0 : 125;
  return {Message(23, 145, block), Message(23, 144, std::string{1, char(claimed_)} + U16(seconds))};
}

std::vector<std::string> BankSteps::Claim() {
  // One claim succeeds per steps object; later ones get no reply.
  if (claimed_ >= 1) return {};
  ++claimed_;
  Gain({4, 5, 0});
  // Built after the counter has risen, so the counters sent already show the claim and the 125
  // seconds.
  auto out = Chest();
  out.insert(out.begin(), Message(23, 6, WireItem(4, 5)));
  // With the item put in front, the reward list sits at index 1; removing it leaves the item and
  // the counters.
  out.erase(out.begin() + 1);  // the list stays as it was
  return out;
}

std::vector<std::string> BankSteps::Consign(const std::string& Fields) {
  // The first byte gives the length of a block to skip, and the check makes sure that the block is
  // complete. With a length of 3, the slots begin at index 4.
  if (Fields.empty() || Fields.size() < 1u + uint8_t(Fields[0])) return {};
  std::vector<std::string> out;
  int32_t fee = 0;
  for (size_t k = 1 + uint8_t(Fields[0]); k < Fields.size(); ++k) {
    const auto it = carried_.find(uint8_t(Fields[k]));
    if (it == carried_.end()) continue;
    out.push_back(Message(23, 9, {char(it->first), char(it->second.Count)}));
    carried_.erase(it);
    // The fee is 50 per stack found, whatever its count, so two stacks cost 100. A repeated slot
    // is already gone and is not charged again.
    fee += 50;
  }
  // A fee of zero also means that no named slot held anything, so neither payment nor success is
  // reported.
  if (fee == 0) return {};
  out.push_back(Message(26, 2, I32(fee)));
  out.push_back(Message(73, 3, std::string(1, '\1')));
  return out;
}

std::vector<std::string> BankSteps::Answer(const std::string& Request) {
  if (Request.size() < 2) return {};
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  const std::string fields = Request.substr(2);
  if (family == 23 && sub == 3) return Drop(fields);
  if (family == 23 && sub == 2) return PickUp(fields);
  if (family == 30 && sub == 2) return Deposit(fields);
  if (family == 30 && sub == 1) return Withdraw(fields);
  if (family == 30 && (sub == 3 || sub == 4)) return Money(sub, fields);
  if (family == 30 && sub == 7) return Rent(fields);
  if (family == 23 && (sub == 85 || sub == 86)) return Treasury(sub, fields);
  if (family == 23 && sub == 88) return Claim();
  if (family == 73 && sub == 1) return Consign(fields);
  // Compared with the clock at each request, so an expired rental brings the rental window back
  // without any cleanup.
  if (family == 30 && sub == 9) return {Message(30, rentedUntil_ > DaysNow() ? 19 : 18, "")};
  return {};
}

// X and Y are fixed here for the object's lifetime; dropped items land relative to them.
std::shared_ptr<BankSteps> AddBankSteps(GameServer& Server, uint16_t X, uint16_t Y) {
  auto steps = std::make_shared<BankSteps>(X, Y);
  const std::pair<uint8_t, uint8_t> requests[] = {{23, 2}, {23, 3}, {30, 1},  {30, 2}, {30, 3},  {30, 4},
                                                  {30, 7}, {30, 9}, {23, 88}, {73, 1}, {23, 85}, {23, 86}};
  for (const auto& [family, sub] : requests)
    Server.On(family, sub, [steps](GameServer& s, const std::string& payload) {
      for (const std::string& m : steps->Answer(payload)) s.Send(m);
    });
  return steps;
}

// The whole line must match. "carryon" runs through Answer like a client's request, while the
// others call their builders directly; none of them changes the state.
bool BankCommand(const std::string& Line, BankSteps& Steps, GameServer& Server, std::string& Reply) {
  std::vector<std::string> messages;
  if (Line == "bank")
    messages = Steps.Open();
  else if (Line == "bankmoney")
    messages = Steps.OpenMoney();
  else if (Line == "treasury")
    messages = Steps.OpenTreasury();
  else if (Line == "carryon")
    messages = Steps.Answer(std::string{30, 9});
  else if (Line == "chest")
    messages = Steps.Chest();
  else
    return false;
  size_t sent = 0;
  // Counts the sends that report success, so Reply shows when some messages did not go out.
  for (const std::string& m : messages) sent += Server.Send(m) ? 1 : 0;
  Reply = std::to_string(sent) + " of " + std::to_string(messages.size()) + " bank messages sent";
  return true;
}

}  // namespace testserver
