#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "widgets/LH_Form.h"
#include "widgets/PromptRecord.h"

class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// A prompt waiting for the window.
struct rShowPromptData {
  std::string Title;
  std::string Text;
  uint16_t Level = 0;
  uint16_t TargetMap = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
};

// The hint window: one titled hint at a time (guide prompts of the prompt table once the player's
// level and missions allow them, announcements, the server's warnings), the others queued behind
// it; a hint with a walk target gets a Go button. It also keeps the prompts the player may read
// again, which the online help window lists.
class TLH_Prompt : public TLH_Form {
 public:
  TLH_Prompt();
  ~TLH_Prompt() override;

  void ShowPrompt(const std::string& Title, const std::string& Text, uint16_t TargetMap, int32_t TargetX,
                  int32_t TargetY, uint16_t Level);
  void ShowTablePrompt(uint16_t Level, uint16_t Kind);
  void LoadDeferred();
  void ShowDuePrompts();
  void LoadPending();
  void FillTipList();
  void ShowPendingAt(int32_t Index);
  void Refresh();
  void ShowNextQueued();
  void GoClick();

  // A record's conditions against the local player.
  static bool ConditionMet(const rPromptRecord& Record);
  static bool ConditionNotMet(const rPromptRecord& Record);
  // The online help window's line of a prompt title.
  static std::string TipLine(const std::string& Title);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void Hide() override;

  int32_t QueuedCount() const { return static_cast<int32_t>(Queue.size()); }
  std::vector<std::string> TextLines() const;

  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* GoButton = nullptr;
  std::vector<rPromptRecord> Deferred;
  std::deque<rShowPromptData> Queue;
  std::vector<rPromptRecord> Pending;
  std::string ShownTitle;
  int32_t ShownTitleLength = 0;
  TSe_Memo* Memo = nullptr;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint16_t TargetMap = 0;
  int32_t PromptPicture = -1;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* LineUpButton = nullptr;
  TSe_Button* LineDownButton = nullptr;

 private:
  void Present(const rShowPromptData& Prompt);
  // Records 1..count of the prompt table, last first.
  std::vector<rPromptRecord> TableRecordsLastFirst() const;
  int32_t promptPictureIndex_ = -1;
};

inline std::unique_ptr<TLH_Prompt> PromptWindow;
