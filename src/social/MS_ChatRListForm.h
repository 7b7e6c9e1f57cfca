#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "social/MS_ChatRRecords.h"
#include "widgets/Se_Form.h"

class TCL_ComboBox;
class TMS_ImgListBox;
class TSe_FixedButton;

// The server's chat rooms, ten to a page, in category order: create, join (a locked room asks for
// its password first) and refresh. Holds the room list while shown and reads 82/1 and 82/2.
class TMS_ChatRListForm : public TSe_Form {
 public:
  static constexpr int32_t kMaxRooms = 100, kPageRooms = 10, kMaxPages = 10;

  TMS_ChatRListForm();

  void Show() override;
  void Hide() override;
  void Paint() override;

  // 82/1 and 82/2, each given the payload from the sub-code byte on.
  void RevResult(std::string_view Payload);
  void RevRoomList(std::string_view Payload);

  void RequestList();
  // Stores a room in the first free entry; false when it was not stored.
  bool AddRoom(const rChatR& Room);
  int32_t FindRoom(int32_t Number) const;  // entry 1..100, 0 when none
  int32_t FindFreeRoomSlot() const;
  void SetPageCount(int32_t Count);
  void ShowPage();
  void SortByCreation();
  void SortByMembers();
  void OrderByCategory(int32_t Choice);  // the category box's item 0..7
  void JoinSelected();
  void TurnPage(int32_t Tag);
  void ClearRooms();
  void ClearJoinRequest();

  std::array<rChatR, kMaxRooms + 1> Rooms{};  // entries 1..100
  int32_t RoomCount = 0;
  int32_t Page = 1;
  int32_t PageCount = 1;
  std::vector<std::string> RowNames;
  std::vector<int32_t> RowNumbers;
  uint16_t JoinNumber = 0;
  std::string JoinPassword;
  bool ListFresh = false;

  TCL_ComboBox* CategoryBox = nullptr;
  TMS_ImgListBox* List = nullptr;
  TSe_FixedButton* CreateButton = nullptr;
  TSe_FixedButton* JoinButton = nullptr;
  TSe_FixedButton* RefreshButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* BackArrow = nullptr;
  TSe_FixedButton* ForwardArrow = nullptr;

 private:
  void SortEntries();
};

inline std::unique_ptr<TMS_ChatRListForm> MS_ChatRListForm;
