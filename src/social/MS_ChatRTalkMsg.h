#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/Se_SelectText.h"

// One line of a chat room's talk log; Id 0 for system lines.
struct rPlayerTalkInfo {
  int32_t Id = 0;
  std::string Name;
  std::string Text;
  int32_t Kind = 0;  // 1 talk, 2 whisper, 3 system
};

// The chat room's own talk log: at most 100 lines, wrapped to the log's width with emoticons drawn
// as pictures, laid out upward from the bottom row. Each display row keeps its line's speaker.
class TMS_ChatRTalkMsg : public TSe_SelectText {
 public:
  static constexpr size_t kMaxEntries = 100, kKeptEntries = 50;
  static constexpr int32_t kMaxRowsPerLine = 1000;

  struct TRow {
    int32_t Kind = 0;
    int32_t Id = 0;
    std::string Name;
    int32_t Top = 0;
    int32_t Bottom = 0;
  };

  explicit TMS_ChatRTalkMsg(TSe_GrBasic* Parent = nullptr);

  void SetBounds(int32_t NewX, int32_t NewY, int32_t NewWidth, int32_t NewHeight) override;
  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;

  using TSe_SelectText::AddLine;
  void AddLine(int32_t Id, const std::string& Name, int32_t Kind, const std::string& Text);
  void AddEntry(const rPlayerTalkInfo& Entry);
  void ClearAll();
  // The display row at a screen y from where rows were last drawn; -1 below the last row.
  int32_t RowAt(int32_t ScreenY) const;

  std::vector<rPlayerTalkInfo> Entries;
  std::vector<TRow> Rows;
  int32_t Columns = 0;

 private:
  void WrapEntry(const rPlayerTalkInfo& Entry);
};

// The colour of a row kind: talk, whisper, system.
uint32_t TalkRowColor(int32_t Kind);
