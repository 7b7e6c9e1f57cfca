#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hud/HotKeyImage.h"
#include "widgets/Se_Form.h"

class TSe_Button;

// What the gathering window asks of parts it does not own; the shell wires them. An empty hook
// answers "no" or does nothing.
struct TGatherHooks {
  std::function<std::string()> ProgramFolder;
  std::function<std::string()> PlayerFolder;  // backslash path below the program folder, "" none
  std::function<bool()> EventBusy;
  std::function<bool()> MagicBeanInUse;
  std::function<void(const std::string& Text)> RisingNotice;
  std::function<void(uint8_t Family, uint8_t Sub)> Send;
  std::function<uint32_t()> Ticks;
};
inline TGatherHooks GatherHooks;

// A tool slot: takes only a tool usable on this gathering ground.
class TCL_GatherItem : public THotKeyImage {
 public:
  explicit TCL_GatherItem(TSe_GrBasic* Parent = nullptr);
  void AssignItem(uint16_t ItemId) override;
  static bool CheckTool(uint16_t ItemId, bool Notices = true);
};

// The gathering window: two tools, start and stop, the 60-second bar, and Gather.Dat in the
// player's folder so that the auto-play helper can resume.
class TCL_Gather : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 270, kHeight = 238, kMinHeight = 35;
  static constexpr uint32_t kRoundMs = 60000;
  static constexpr int32_t kBarWidth = 174;

  TCL_Gather();

  void Show() override;
  void Paint() override;

  void PutTool(uint16_t ItemId);
  bool TryStart();
  void StartOrStop();
  void ToolsChanged();
  void ToggleMinimised();
  void SetMinimised(bool On);

  // Server messages and callers elsewhere.
  void StopGather();
  void GatherStarted(std::string_view Payload);
  void OthersStarted(std::string_view Payload);
  void OthersStopped(std::string_view Payload);
  void ResetOnEnter();
  void ClearFlagOnly();
  void Resume();

  static bool IsUsableTool(uint16_t ItemId);
  static int FindCarriedTool(uint16_t ItemId);
  // "durability/maximum" of a tool's record, drawn beside its slot.
  static std::string UsesText(const TSe_ItemImage& Tool);
  void SaveSettings();
  void LoadSettings();
  int32_t BarWidth(uint32_t Now) const;

  std::array<uint8_t, 6> Settings{};
  uint32_t StartTick = 0;
  bool StopOnToolChange = true;
  bool Restoring = false;
  std::string ToolIds;
  std::array<TCL_GatherItem*, 2> Tools{};
  TSe_Button* StartButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  TSe_Button* SmallCloseButton = nullptr;
  TSe_Button* MinimiseButton = nullptr;

 private:
  std::string SettingsPath(bool ForWrite) const;
  void RefreshButton();
  void RefreshTools();
  void DrawUses(TPoint At) const;
};

inline std::unique_ptr<TCL_Gather> CL_Gather;
