#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;

// The popup that asks whether a map general may join the party. While it is open the main form
// ignores the rest of a click on the map.
class TCY_FNpcTeamMenu : public TSe_Form {
 public:
  TCY_FNpcTeamMenu();

  // Shows the question for the map NPC at pick index Pick.
  void Offer(int32_t Pick, const std::string& NpcName);
  void JoinClicked();
  void NoClicked();

  TSe_Button* JoinButton = nullptr;
  TSe_Button* NoButton = nullptr;
  TSe_Editor* TextLine = nullptr;
  int32_t TargetPick = 0;
  uint8_t Open = 0;
};

inline std::unique_ptr<TCY_FNpcTeamMenu> CY_FNpcTeamMenu;
