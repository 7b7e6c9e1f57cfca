#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TBK_BiImgList;
class TSe_Editor;
class TSe_FixedButton;
class TSe_ScrollButton;

// One player who may be helped with money: the id and the server's value come with 68/1, the level
// and name from the world-player table.
struct rMR_AssistData {
  int32_t Id = 0;
  uint16_t Level = 0;
  uint16_t ServerValue = 0;
  std::string Name;
};

// The assist window: the server lists players who may be helped (68/1); the player marks one and
// gives him 5000..30000 (68/1 back). Closing it ends the map event's step.
class TMR_AssistForm : public TSe_Form {
 public:
  static constexpr int32_t kLeast = 5000, kMost = 30000;

  TMR_AssistForm();

  void Paint() override;
  void Hide() override;
  void RevCandidates(std::string_view Payload);  // 68/1, from the sub-code byte on
  void RevResult(std::string_view Payload);      // 68/2, from the sub-code byte on
  void Assist();
  // Lower server value first, then lower level.
  static bool CompareCandidates(const rMR_AssistData& A, const rMR_AssistData& B);

  std::vector<rMR_AssistData> Candidates;
  TBK_BiImgList* List = nullptr;
  TSe_Editor* Amount = nullptr;
  TSe_ScrollButton* ListBar = nullptr;
  TSe_FixedButton* AssistButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
};

inline std::unique_ptr<TMR_AssistForm> MR_AssistForm;
