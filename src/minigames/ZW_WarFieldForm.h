#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/ZW_WarRoomListForm.h"
#include "render/Rect.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_SelectTextPlus.h"

class TSe_Button;
class TSe_Editor;
class TSe_Memo;

// A side list of the war-field room that draws the local player's row again in his own colours.
class TZW_SelectTextPlus : public TMS_SelectTextPlus {
 public:
  explicit TZW_SelectTextPlus(TSe_GrBasic* Parent = nullptr) : TMS_SelectTextPlus(Parent) {}
  void Paint() override;
  // The row (from the top line) whose text names the local player from its second character on,
  // -1 when none.
  int32_t OwnRow() const;
};

// The war-field room ("Form_WarField"): both sides of the war, the battlefield's name and
// description, and the start for the leader. Opened by 92/2, filled by 92/3, changed by 92/4 and
// 92/5; closed by the player (92/6) or by the start (92/10 result 1).
class TZW_WarFieldForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 800, kHeight = 550, kPlaces = 10, kRowHeight = 29;

  TZW_WarFieldForm();

  void Show() override;
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;

  // 92/2, 92/3, 92/4, 92/5, 92/10 (payloads from the sub-code on).
  void RevPlayer(std::string_view Payload);
  void RevPlayers(std::string_view Payload);
  void RemovePlayer(std::string_view Payload);
  void MovePlayer(std::string_view Payload);
  void RevEntry(std::string_view Payload);

  void FilePlayer(rWarPlayer Record);
  void RefillLists();
  void AskLeave();
  void StartWar();
  void ShowRules();
  // Back to the state before any war, without a word to the server.
  void Reset();
  int32_t WarId() const;
  // The part of side 1 or 2 that "Mask" covers, rows beyond the side's places (window
  // coordinates); empty for a side of 10 places.
  TRect MaskArea(int Side) const;
  // The job's name (Big5); empty for an unknown job.
  static std::string JobName(uint8_t Job);

  int32_t LeaderId = 0;
  int32_t FieldId = 0;
  std::array<std::array<rWarPlayer, kPlaces + 1>, 3> Sides{};  // [side 1..2][position 1..10]
  std::array<int32_t, 3> SideCount{};
  std::array<int32_t, 3> SideCapacity{0, kPlaces, kPlaces};
  std::array<std::array<int32_t, kPlaces>, 3> RowIds{};
  uint8_t Started = 0;
  TSe_Button *StartButton = nullptr, *LeaveButton = nullptr, *RulesButton = nullptr, *SmallClose = nullptr;
  TSe_Editor* NameField = nullptr;
  TSe_Memo* Description = nullptr;
  std::array<TZW_SelectTextPlus*, 3> Lists{};

 private:
  void ClearRoom();
  void CloseRoom();
};

inline std::unique_ptr<TZW_WarFieldForm> ZW_WarFieldForm;
