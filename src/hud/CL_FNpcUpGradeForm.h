#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TCL_StarLight;
class TFollowNpc;
class TLH_ItemImage;
class TLH_RoleImage;
class TLH_SuccessiveNpcUpgrade;
class TSe_Button;
class TSe_Editor;
class TSe_FixedButton;
class TSe_panel;

// What the upgrade window reads beyond the player and the tables: the fight and event-engine
// states, the chat log, and the upgrade percentage of a level. Empty hooks: not in a fight, not
// busy, no line, 0 %.
struct TUpgradeFormHooks {
  std::function<bool()> InFight;
  std::function<bool()> EventBusy;
  std::function<void(const std::string& Text)> ChatLine;
  std::function<double(uint8_t Level)> UpgradePercent;
};
inline TUpgradeFormHooks UpgradeFormHooks;

// The general upgrade window: one upgrade of the shown general with an item (15/7), or a series of
// paid upgrades through its side panel (15/8, one outstanding at a time).
class TCL_FNpcUpGradeForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 299, kHeight = 469;
  static constexpr uint8_t kTopLevel = 10;

  TCL_FNpcUpGradeForm();
  ~TCL_FNpcUpGradeForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  void SelectGeneral(int32_t Order);
  void NextGeneral();
  void PrevGeneral();
  bool CanUpgrade() const;
  void Upgrade();
  // 15/23 through the general manager: the new level of the shown general, then its preview.
  void Result(uint8_t NewLevel);
  void RefreshPreview();
  // 15/25: byte 2 is 1 when the paid currency ran short.
  void CurrencyShort(std::string_view Payload);
  void ClearGeneral();
  void ToggleSeries();
  // The server's switch of the successive upgrade: off takes its button and panel away and centres
  // OK.
  void ApplySeriesSwitch(bool On);
  void StartSeries();
  void RefreshItem();
  // Puts the item of carried slot 1..25 into the item slot; false for an empty or unknown slot.
  bool TakeBagItem(int Slot);

  // The general of the shown order, null when none.
  TFollowNpc* ShownGeneral() const;
  uint8_t ShownSlot() const;

  TCL_StarLight* Stars = nullptr;
  TSe_FixedButton* LeftArrow = nullptr;
  TSe_FixedButton* RightArrow = nullptr;
  TLH_RoleImage* Preview = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* SeriesButton = nullptr;
  TLH_ItemImage* ItemSlot = nullptr;
  TLH_SuccessiveNpcUpgrade* Series = nullptr;
  TSe_panel* BindIcon = nullptr;  // the shown general's bind state
  TSe_Editor* NameBox = nullptr;
  int32_t ItemCount = 0;
  uint8_t ItemBagSlot = 0;
  uint8_t ShownOrder = 1;
  bool HasShownGeneral = false;
  uint8_t PreviewLevel = 0;  // the level the preview last took
  uint8_t ResultMark = 0;    // 0 none, 1 up arrows, 2 down arrows
  uint8_t BlinkFrame = 0;
  double BlinkTime = 0;
  int32_t TitlePicture = -1, UpgradePicture = -1, ArrowUp = -1, ArrowDown = -1;

 private:
  static void Say(const char* Text, int Ms = 1200);
};

inline std::unique_ptr<TCL_FNpcUpGradeForm> CL_FNpcUpGradeForm;
