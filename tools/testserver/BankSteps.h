#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// An item's 40-byte form in messages: number, count and binding.
std::string WireItem(uint16_t Id, uint8_t Count, uint8_t Bind = 0);

// The walker's ground items and bank. It knows his carried slots as the entry list fills them and
// answers a drop (23/3: the item lands beside him, 23/3 kind 1, and leaves its slot, 23/9), a
// pick-up (23/2: 23/2 with the picked-up mark and the item, 23/6), a deposit (30/2: 30/2 and 23/9
// per slot), a withdrawal (30/1: 30/5 and 23/6 per slot), money moves (30/4, 30/3: 30/11, 30/12),
// the carry-on bank (30/9: the menu, 30/19, once rented, else the rental window, 30/18) and a
// rental (30/7: 30/17 with the new expiry and 30/20 with the hours added), the online chest's
// claim (23/88: the reward, 23/6, and the counters, 23/144) and an escort sending (73/1: the sent
// stacks leave, 23/9, the fee is paid, 26/2, and 73/3 reports success).
// A treasury withdrawal (23/85) or deposit (23/86) answers the new sum (26/9) and the purse
// change (26/1 or 26/2).
// Open() is the banker: 30/1 with pages 1 and 2 opened to 25 and 10 slots, then 30/16.
class BankSteps {
 public:
  BankSteps(uint16_t X, uint16_t Y) : x_(X), y_(Y) {}

  std::vector<std::string> Answer(const std::string& Request);
  std::vector<std::string> Open() const;
  // The chest's reward list (23/145: two rewards) and counters (23/144: the first claimable).
  std::vector<std::string> Chest() const;
  // The banker's money window: the balance (30/14), then 30/15.
  std::vector<std::string> OpenMoney() const;
  // The city treasury: its sum (26/9), then 23/138 opens the window.
  std::vector<std::string> OpenTreasury() const;

 private:
  struct Stack {
    uint16_t Id = 0;
    uint8_t Count = 0;
    uint8_t Bind = 0;
  };
  static int FreePlace(const std::map<int, Stack>& Slots, int Last);
  std::vector<std::string> Drop(const std::string& Fields);
  std::vector<std::string> PickUp(const std::string& Fields);
  std::vector<std::string> Deposit(const std::string& Fields);
  std::vector<std::string> Withdraw(const std::string& Fields);
  std::vector<std::string> Money(uint8_t Sub, const std::string& Fields);
  std::vector<std::string> Treasury(uint8_t Sub, const std::string& Fields);
  std::vector<std::string> Rent(const std::string& Fields);
  std::vector<std::string> Claim();
  std::vector<std::string> Consign(const std::string& Fields);
  void Gain(const Stack& Item);

  uint16_t x_, y_;
  std::map<int, Stack> carried_{{1, {31, 5, 0}}, {2, {32, 1, 0}}, {3, {31, 3, 1}}, {4, {33, 1, 0}}};
  std::map<int, Stack> ground_;                        // the client's ground indices, lowest free first
  std::map<int, std::map<int, Stack>> bank_{{1, {}}};  // page -> slot -> stack
  int32_t bankMoney_ = 1200;
  int32_t cityMoney_ = 8000;
  uint8_t claimed_ = 0;
  double rentedUntil_ = 0;  // days since 1899-12-30, as the client's clock counts
};

// The bank's answers as game-server steps; the steps object also serves the "bank" command.
std::shared_ptr<BankSteps> AddBankSteps(GameServer& Server, uint16_t X, uint16_t Y);
// "bank": the banker opens the bank item window; "carryon": what the carry-on bank button's 30/9
// gets; "chest": the online chest's list and counters. False for other commands.
bool BankCommand(const std::string& Line, BankSteps& Steps, GameServer& Server, std::string& Reply);

}  // namespace testserver
