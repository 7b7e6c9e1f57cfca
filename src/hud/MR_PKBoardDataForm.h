#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TBK_BiImgList;
class TSe_Button;
class TSe_ScrollButton;

// The PK ranking board: two tabs of twenty ranked names and values, filled by the server (36/9)
// and shown by it (36/8).
class TMR_PKBoardDataForm : public TLH_Form {
 public:
  static constexpr size_t kBoardBytes = 869;
  static constexpr int kEntries = 20;
  static constexpr size_t kEntryBytes = 42;

  TMR_PKBoardDataForm();

  void SelectTab(int n);
  // 36/9 from the sub-code on: [9][board 1 or 2][869 bytes].
  void ReceiveBoard(std::string_view Payload);
  void Refresh();
  // Rank n's line of a board ("佚名" for an empty name).
  static std::string EntryLine(const std::array<uint8_t, kBoardBytes>& Board, int n);

  TSe_Button* BottomCloseButton = nullptr;
  TBK_BiImgList* List = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  std::array<TSe_Button*, 2> Tabs{};
  std::array<std::array<uint8_t, kBoardBytes>, 2> Boards{};
  int SelectedTab = -1;
};

inline std::unique_ptr<TMR_PKBoardDataForm> MR_PKBoardDataForm;
