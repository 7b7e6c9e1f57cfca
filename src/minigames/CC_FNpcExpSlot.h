#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"
#include "widgets/Se_FixedButton.h"

class TFollowNpc;
class TLH_HumHead;
class TSe_Editor;

// The pull bar: a fixed button that never shows a hover or pressed look.
class TCC_DrawBarButton : public TSe_FixedButton {
 public:
  explicit TCC_DrawBarButton(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {}
  void Paint() override;
};

// "經驗拉拉": three reels that give experience to one of the player's generals. The server picks
// the result (91/3); the reels spin a few full cycles each and stop on it, reel 1 first. Reuses the
// coin games' hooks (SlotHooks).
class TCC_FNpcExpSlotForm : public TLH_Form {
 public:
  static constexpr int32_t kSymbols = 10, kPullCost = 20000;
  // One frame strip animation: a reel cell, the pull bar or the win frame.
  struct TStrip {
    uint8_t Frame = 1, First = 1, Last = 1;
    bool Running = false, Loop = false;
    uint32_t Delay = 1, LastStep = 0;
    // Runs from First to Last; ends there unless looping.
    void Start(uint8_t From, uint8_t To, uint32_t DelayMs, bool Looping, uint32_t Now);
    void Still(uint8_t At);
    void Step(uint32_t Now);
  };

  TCC_FNpcExpSlotForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectGeneral();
  void PreviousGeneral();
  void NextGeneral();
  void Pull();
  // The reel step at the time Now (ms): the strips advance and the cells that ended go on or stop.
  void StepReels(uint32_t Now);
  void StopReels();
  bool DoublePeriod() const;
  // The experience of a result code, 0 for codes outside 1..21.
  static int64_t CodeExperience(uint8_t Code);

  // Family 91, each from the sub-code byte on.
  void SetResult(std::string_view Payload);
  void ResultNotice(std::string_view Payload);
  void ServerNotice(std::string_view Payload);

  TFollowNpc* ChosenGeneral() const;
  uint8_t& CellCycles(int32_t Reel, int32_t Row) { return Cycles[size_t(Reel - 1)][size_t(Row - 1)]; }
  TStrip& Cell(int32_t Reel, int32_t Row) { return Cells[size_t(Reel - 1)][size_t(Row - 1)]; }

  uint8_t GeneralSlot = 0;
  int32_t GeneralOrder = 1;
  std::array<uint8_t, 3> ResultSymbols{1, 2, 3};
  bool Spinning = false;
  uint8_t ExtraCycles = 3;
  std::array<std::array<uint8_t, 3>, 3> Cycles{};
  std::array<std::array<TStrip, 3>, 3> Cells{};
  std::array<bool, 3> ReelStopped{};
  std::string OwnLine, BigWinLine;
  uint8_t Page = 1;
  TStrip BarLight, FrameLight;
  TCC_DrawBarButton* Bar = nullptr;
  TLH_HumHead* Portrait = nullptr;
  TSe_Editor* MoneyEditor = nullptr;

 private:
  void PaintGeneral(int32_t X, int32_t Y) const;
  void PaintPrizePage(int32_t X, int32_t Y) const;
  void PaintStrips(int32_t X, int32_t Y) const;
  void ShowLine(std::string Line, bool Announcement) const;
};

// The experience slot's rules.
class TCC_FNpcExpSlotHelp : public TLH_Form {
 public:
  TCC_FNpcExpSlotHelp();
  void Paint() override;
};

inline std::unique_ptr<TCC_FNpcExpSlotForm> CC_FNpcExpSlotForm;
inline std::unique_ptr<TCC_FNpcExpSlotHelp> CC_FNpcExpSlotHelp;
