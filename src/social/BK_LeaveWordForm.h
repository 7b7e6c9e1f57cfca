#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TBK_RoleImgList;
class TSe_Editor;
class TSe_FixedButton;

// The public leave-word board an NPC talk opens (36/3): short messages with author and date, five
// to a page. A player keeps up to three entries, posts (36/1), removes his own (36/2), searches by
// author and whispers to one. Closing it ends the map event's step.
class TBK_LeaveWordForm : public TSe_Form {
 public:
  static constexpr int32_t kMaxEntries = 500, kPageRows = 5, kOwnEntries = 3;
  enum : uint8_t { kIdle = 0, kRemoving = 1, kPosting = 2 };

  TBK_LeaveWordForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SetTextColor(uint32_t Color) override;

  // 36/4 to 36/7, each given the payload from the sub-code byte on.
  void RevAllLeaveWord(std::string_view Payload);
  void RevLeaveWord(std::string_view Payload);
  void RevClearLeaveWord(std::string_view Payload);
  void RevRefused(std::string_view Payload);

  void PostEntry();
  void ClearOwnEntry();
  void SelectOwnEntry(int32_t Row);
  void WhisperToAuthor(int32_t Row);
  void DoForwardFind();
  void UpdatePages();
  void PageUp();
  void PageDown();
  void ScrollToEnd();
  void CloseBoard();

  uint8_t Pending = kIdle;
  uint8_t Pages = 0;
  uint8_t Page = 0;
  TBK_RoleImgList* List = nullptr;
  TSe_Editor* Message = nullptr;
  TSe_Editor* Search = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* SeekButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;

 private:
  void Append(const std::string& Text, double Time, const std::string& Author,
              const struct rBK_AuthorLook& Look);
  void ShowLastRows();
  int32_t OwnEntries() const;
};

inline std::unique_ptr<TBK_LeaveWordForm> BK_LeaveWordForm;
