#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TSM_MarQuee;

struct rOBInfo {
  std::string DefenderName;
  std::string AttackerName;
  uint8_t State = 0;
};

// The state texts of one war entry.
struct rStatus {
  std::string Attacker;
  std::string Defender;
};

// The battle information window: the server's army wars, ten a page, and two scrolling notice
// lines about the own army's war.
class TMS_OrganBattleForm : public TSe_Form {
 public:
  static constexpr int kMaxEntries = 250;
  static constexpr int kPerPage = 10;

  TMS_OrganBattleForm();
  ~TMS_OrganBattleForm() override;

  void Show() override;
  void Paint() override;
  // 39/83, from the sub-code on.
  void RevList(std::string_view Payload);
  void PageStep(int32_t Tag);
  void SetTopNotice(const std::string& Text, bool Visible);
  void SetBottomNotice(const std::string& Text, bool Visible);
  // A war-news line: the notice kinds to the top line, the fighting phase and results to the bottom.
  void TakeWarNews(uint8_t Kind, const std::string& Line);
  void Reset();

  static rStatus StatusOf(uint8_t State);
  // The state text with the spaces that centre it in its column.
  static std::string Centred(const std::string& Text);

  std::array<rOBInfo, kMaxEntries + 1> Entries{};  // 1..250
  int32_t Count = 0;
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  TSM_MarQuee* TopNotice = nullptr;
  TSM_MarQuee* BottomNotice = nullptr;
  std::string TopText, BottomText;

 private:
  void ClearList();
};

inline std::unique_ptr<TMS_OrganBattleForm> MS_OrganBattleForm;
