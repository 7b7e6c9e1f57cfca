#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TMS_SelectTextPlus;
class TSe_Button;
class TSe_Image;

// One war of the list (92/7).
struct rWarR {
  int32_t MapId = 0;
  std::string WarName;
  int32_t WarId = 0;
  std::string CreatorName;
  int32_t CreatorId = 0;
  int32_t PlayerCount = 0;
};

// One player of a war's room.
struct rWarPlayer {
  std::string PlayerName;
  int32_t PlayerId = 0;
  uint16_t Level = 0;
  uint8_t Job = 0;
  uint8_t Side = 0;
  int32_t Position = 0;
  int32_t WarId = 0;
};

// The neighbours the room list waits for.
struct TWarRoomHooks {
  // Hides the war-creation dialog when it is shown.
  std::function<void()> HideCreateDialog;
};
inline TWarRoomHooks WarRoomHooks;

namespace war_room {
// A line in the message box for Ms milliseconds.
void Box(const std::string& Text, int32_t Ms);
// Sends 92/Sub; Value goes out as the room value (92/2, 92/8) or the war id (92/3, 92/6).
void Send(uint8_t Sub, int32_t Value = 0);
// The battlefield record 1..10 of an id, 0 when the table does not know it.
uint32_t FieldRecord(int32_t Id);
}  // namespace war_room

// The war-field room list ("Form_RoomFight"), opened by 92/9: the wars of tab 1 in pages of ten,
// the battlefield combo, creating and joining wars. Locked while the war-field room is open.
class TZW_WarRoomListForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 472, kHeight = 437;
  static constexpr int32_t kSlots = 50, kRows = 10, kMaxPages = 5;

  struct TTab {
    std::array<rWarR, kSlots + 1> Wars{};  // 1..50
    int32_t Count = 0;
    int32_t Pages = 1;
    int32_t Page = 1;
  };

  TZW_WarRoomListForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  // 92/1, 92/6, 92/7 (payloads from the sub-code on).
  void RevOpened(std::string_view Payload);
  void RevOpenRefused(std::string_view Payload);
  void RevRoom(std::string_view Payload);
  void ResetWar();

  void ShowTab();
  void FillList();
  void PageBack();
  void PageOn();
  void AddFight();
  void JoinFight();
  void AskList();
  void Together();
  void Close();
  // The combo's drop-down button; the room disables it while it is open.
  void SetDropEnabled(bool On);

  // The page text "01/03".
  std::string PageText() const;
  TTab& Current() { return Tabs[CurrentTab]; }

  std::array<TTab, 3> Tabs{};  // 1 and 2
  uint8_t CurrentTab = 1;
  std::vector<int32_t> ComboIds;
  rWarPlayer OwnEntry;
  TSe_Button *RandomTab = nullptr, *TogetherTab = nullptr;
  TSe_Button *AddButton = nullptr, *JoinButton = nullptr, *SortButton = nullptr;
  TSe_Button *CloseButton = nullptr, *SmallClose = nullptr;
  TSe_Button *LeftArrow = nullptr, *RightArrow = nullptr;
  TCL_ComboBox* FieldCombo = nullptr;
  TSe_Image* ListPanel = nullptr;
  TMS_SelectTextPlus* WarList = nullptr;

 private:
  // True (after the refusal) while the war-field room is open.
  bool Locked() const;
  void ClearWars();
  void FillCombo();
  void FileWar(const rWarR& War);
};

inline std::unique_ptr<TZW_WarRoomListForm> ZW_WarRoomListForm;
