#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class TCC_AlchemySuccessive;
class TLH_ItemImage;
class TResultAnimation;
class TSM_EquipForm;
class TSe_Button;

// The equipment window's fifth tab: two gems (or a gem and an armour jade) from the carried slots
// are refined (47/8, or 47/9 in a successive run) while an animation plays; the server's answer
// names the carried slot of the result, which flies from the output slot back into it.
class TRefineTab {
 public:
  enum TState : uint8_t { Idle, Refining, Sent, ResultShown, Flying, Finished };
  static constexpr uint16_t kRefining = 10004, kSuccess = 10246, kFailure = 10248;
  static constexpr int32_t kMoneyNeeded = 100;
  static constexpr double kFlightSpeed = 0.46;  // px per ms

  explicit TRefineTab(TSM_EquipForm& Form);
  ~TRefineTab();

  void SetShown(bool Shown);
  bool Busy() const { return State != Idle && State != Finished; }
  // A double-click on a carried slot in the refining pick mode.
  void Put(int CarriedSlot);
  bool CheckCost();
  bool CheckGems();
  void RefineClick();
  void StartRefining();
  void SendRefine();
  void Result(std::string_view Payload);
  void ClearSlots();
  void End();
  // Before the window paints: the carried marks, the inputs' counts and the result slot shown empty.
  void Update();
  // After it paints: the animations and the steps they end.
  void Draw();
  void RestoreResultSlot();

  TLH_ItemImage* Input1 = nullptr;
  TLH_ItemImage* Input2 = nullptr;
  TLH_ItemImage* Output = nullptr;
  TSe_Button* RefineButton = nullptr;
  TSe_Button* SuccessiveButton = nullptr;
  TSe_Button* ClearButton = nullptr;
  TCC_AlchemySuccessive* Panel = nullptr;
  uint8_t State = Idle;
  bool Successive = false;
  int ResultSlot = 0;
  uint16_t ResultItem = 0;
  bool Success = false;
  int HiddenSlot = 0;  // the carried slot shown empty until the flight ends

 private:
  void Empty(TLH_ItemImage& Icon);
  void Fill(TLH_ItemImage& Icon, uint16_t Id, uint8_t Bind);
  int CountOf(const TLH_ItemImage& Icon) const;
  int FirstSlotOf(const TLH_ItemImage& Icon, int From) const;
  void StartFlight();

  TSM_EquipForm& form_;
  std::unique_ptr<TResultAnimation> animation_;
  int32_t fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;
  uint32_t flightStart_ = 0;
  int32_t flightPicture_ = -1;
};
