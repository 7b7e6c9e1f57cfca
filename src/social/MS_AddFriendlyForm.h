#pragma once
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TBK_BiImgList;
class TMS_ItemImg;
class TSe_Editor;
class TSe_ScrollButton;

// The friendship-item window: a used friendship item waits here until the player picks the friend
// it is for; OK sends 14/6 with the friend and the carried slot holding the item.
class TMS_AddFriendlyForm : public TSe_Form {
 public:
  static constexpr int32_t kMaxPoints = 999;

  TMS_AddFriendlyForm();

  void Show() override;
  void Paint() override;
  void RefreshFriends();
  void RefreshItem();
  void SelectRow(int32_t Row);
  void UseOnSelected();

  uint16_t ItemNumber = 0;
  int32_t FriendId = 0;
  uint8_t BagSlot = 0;
  int32_t SelectedRow = -1;
  int32_t FramePicture = -1;
  TMS_ItemImg* ItemSlot = nullptr;
  TSe_Editor* ItemName = nullptr;
  TBK_BiImgList* List = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
};

inline std::unique_ptr<TMS_AddFriendlyForm> MS_AddFriendlyForm;
