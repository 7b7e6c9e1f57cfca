#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/TokenBuyForm.h"
#include "widgets/LH_Form.h"
#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;

// What the coin games (the slot machine, the poke board and the experience slot) ask of parts they
// do not own; the shell wires them. An empty hook answers "no", 0 or does nothing.
struct TSlotHooks {
  std::function<void(uint8_t Family, uint8_t Sub, const std::string& Body)> Send;
  // A message-box line (Big5) for Ms milliseconds.
  std::function<void(const std::string& Text, uint32_t Ms)> Message;
  std::function<void(const std::string& Text)> RisingNotice;
  std::function<void(const std::string& Text)> ChatLine;
  std::function<void(const char* Sound)> Play;
  std::function<uint32_t()> PlayerLevel;
  std::function<uint32_t()> MinLevel;  // the feature word; 0 means the default
  std::function<int32_t()> FreeSlots;
  std::function<int32_t()> Silver;
  std::function<uint32_t()> OwnId;
  // The item id and count in carried slot 1..25.
  std::function<std::pair<uint32_t, uint32_t>(int32_t Slot)> CarriedItem;
  // Empties the carried slot's id and picture (everywhere it is shown) and gives back the id.
  std::function<uint32_t(int32_t Slot)> HideCarried;
  std::function<void(int32_t Slot, uint32_t Id)> ShowCarried;
  std::function<std::string(uint32_t Id)> ItemName;  // Big5
  std::function<void(uint32_t Id, int32_t X, int32_t Y)> DrawItem;
  // The feature switches' odds of prize grade 1..3 in tenths of a percent.
  std::function<int32_t(int32_t Grade)> Odds;
  // The server's date-time now, in days.
  std::function<double()> ServerNow;
  // The experience slot's feature switch: off closes its window after a spin; empty counts as on.
  std::function<bool()> ExpSlotOn;
};
inline TSlotHooks SlotHooks;

// The prize wheel "霜垣轉轉樂": a ring of 20 prize slots, single or double stakes of bought coins, a
// light that runs round the ring and slows onto the server's prize.
class TCC_SlotForm : public TSe_Form {
 public:
  static constexpr int32_t kSlots = 20, kMaxHidden = 4;
  static constexpr uint32_t kDefaultMinLevel = 30;
  struct TBoardSlot {
    uint32_t Id = 0;
    uint8_t Count = 0, Rank = 0;
  };
  struct TPrize {
    uint32_t Id = 0;
    std::string Name;
    uint8_t Count = 0;
  };

  TCC_SlotForm();

  uint32_t MinLevel() const;
  bool CheckMinLevel();
  bool HasBagRoom(uint8_t StakeToCheck) const;
  void Show() override;
  void Hide() override;
  void RequestClose();
  void Reset();
  void ResetGame();
  void PutIn();
  void DoubleIn();
  void Start();
  void ChangeBoard();
  void OpenCoinShop();
  void Render(TSe_HInputDevice& Input) override;
  // Screen position of board slot 1..20, relative to the window.
  static TPoint SlotPos(int32_t Slot);
  // One light step at the time Now (ms); the drawing is the paint's.
  void StepLight(uint32_t Now);
  // Where the flying item is at Now, in window coordinates; clears Flying once it has reached the
  // prize box.
  TPoint FlyingItemPos(uint32_t Now);

  // Family 84, each from the sub-code byte on.
  void SetBoard(std::string_view Payload);
  void SetResult(std::string_view Payload);
  void ServerNotice(std::string_view Payload);
  void SetCoins(std::string_view Payload);
  void SetBagRule(std::string_view Payload);

  uint8_t State = 0, SavedState = 0, Stake = 0;
  uint16_t Coins = 0;
  std::array<TBoardSlot, kSlots + 1> Board{};  // 1..20
  std::array<TPrize, 7> PrizeColumn{};         // 1..6
  TPrize PrizeBox;
  uint8_t PrizeGrade = 0;
  int32_t LightPos = 1;
  uint8_t StopSlot = 0, MarkPasses = 0;
  uint32_t StepInterval = 420, LastStepTime = 0;
  std::array<uint8_t, kMaxHidden> HiddenSlots{};
  std::array<uint32_t, kMaxHidden> HiddenItems{};
  std::string WinText, Announcement;
  bool BagRuleOn = false;
  uint8_t BagRuleKind = 0;
  uint16_t BagRuleFactor = 0;
  bool SilentPickup = true;
  struct TBulb {
    int32_t Cell = 1;
    uint32_t Interval = 60, LastChange = 0;
  };
  std::array<TBulb, kSlots> Bulbs{};
  int32_t BulbRange = 500;
  double GrowScale = 0.1;
  // The award: the burst's and the flying item's start times; the item flies from FlyFrom (window
  // coordinates) to the prize box.
  bool Bursting = false, Flying = false;
  uint32_t BurstStart = 0, FlyStart = 0;
  TPoint FlyFrom{};
  static constexpr double kFlySpeed = 0.36;  // px per ms
  TSe_Button* StartButton = nullptr;
  TSe_Button* PutInButton = nullptr;
  TSe_Button* BuyCoinButton = nullptr;
  TSe_Editor* SilverEditor = nullptr;
  TSe_Editor* CoinsEditor = nullptr;

 private:
  bool Refuse(bool When, const char* Text);
  void ResetSpin();
  void PutBackHidden();
  void StopLight(bool Burst, uint32_t Now = 0);
  void PaintAward(int32_t X, int32_t Y, uint32_t Now);
  void BuildWinText(const std::string& Name, uint32_t Count);
  void ShowStartButton(bool Start);
  void PaintPrizeTable(int32_t X, int32_t Y) const;
  void PaintLight(int32_t X, int32_t Y) const;
  void PaintBulbs(int32_t X, int32_t Y, uint32_t Now);
};

// Buys slot coins with official silver at 9 a coin; the window stays open after a purchase.
class TCC_BuyCoinForm : public TTokenBuyForm {
 public:
  static constexpr int32_t kPrice = 9, kMaxCoins = kMaxTokens;
  TCC_BuyCoinForm() : TTokenBuyForm("TCC_BuyCoinForm", kPrice) {}
  void Paint() override;

 protected:
  int32_t Held() const override;
  const char* OverLimitText() const override { return "歡樂幣數量超過上限"; }
  void SendBuy(uint8_t Coins) override;
};

// The slot machine's rules.
class TCC_SlotHelp : public TLH_Form {
 public:
  TCC_SlotHelp();
  void Paint() override;
};

inline std::unique_ptr<TCC_SlotForm> CC_SlotForm;
inline std::unique_ptr<TCC_SlotHelp> CC_SlotHelp;
inline std::unique_ptr<TCC_BuyCoinForm> CC_BuyCoinForm;
