#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Se_Form.h"

class TBK_BiImgList;
class TMR_TitlePanel;
class TSe_Button;
class TSe_FixedButton;
class TSe_ScrollButton;

// One army waiting for supporters.
struct rRespondCandidate {
  int32_t FounderId = 0;  // 0 = free
  std::string FounderName;
  std::string ArmyName;  // at most 14 bytes
  uint8_t Supporters = 0;
};

// The founding response window: up to ten armies waiting for supporters, one of which the player
// may support.
class TMR_RespondForm : public TSe_Form {
 public:
  static constexpr int kCandidates = 10;

  TMR_RespondForm();

  void Hide() override;
  void ClearCandidates();
  // 39/65: the list.
  void ShowCandidates(std::string_view Payload);
  void RefreshList();
  void Respond();
  // OK of the question: 39/56 for the chosen founder.
  void ConfirmRespond();
  // 39/74: a new army was founded.
  void ArmyFounded(std::string_view Payload);

  std::array<rRespondCandidate, kCandidates + 1> Candidates{};  // 1..10
  int32_t ChosenFounder = 0;

  TSe_FixedButton* CloseCross = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_Button* RespondButton = nullptr;
  TMR_TitlePanel* ListPanel = nullptr;
  TBK_BiImgList* CandidateList = nullptr;
  TSe_ScrollButton* ListScroll = nullptr;

 private:
  std::vector<int> lineCandidate_;  // the candidate of each list line
};

inline std::unique_ptr<TMR_RespondForm> MR_RespondForm;
