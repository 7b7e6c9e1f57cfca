#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;

// What the activity notice needs of the activity records and the windows that keep a player busy;
// the shell wires them. Empty hooks: no record, nothing open.
struct TActWarningHooks {
  std::function<std::string(uint16_t Record)> OpeningTime;  // "hh:mm"
  std::function<std::string(uint16_t Record)> ActivityName;
  std::function<uint16_t(uint16_t Record)> MinLevel;
  std::function<bool()> TableGameActive;
  std::function<bool()> WarFieldShown;
  std::function<bool()> PartyRoomShown;
  std::function<void(uint16_t Record)> ChooseActivity;  // the activity list's chosen activity
};
inline TActWarningHooks ActWarningHooks;

// Why the local player may not join an activity now, in the order the checks are made: the
// level, a running table game, the war-field room, the party room. Empty when nothing forbids it.
std::string ActivityJoinRefusal(uint16_t MinLevel);

// The notice that an activity has opened for entry; Go asks to join it (80/1).
class TSM_ActWarning : public TLH_Form {
 public:
  TSM_ActWarning();

  void ShowActivity(uint16_t Record);
  void Show() override;
  void Paint() override;
  void Go();

  TSe_Button* BottomCloseButton = nullptr;
  TSe_Button* GoButton = nullptr;
  TSe_Memo* Text = nullptr;
  uint16_t Record = 0;
  std::string Shown;
};

inline std::unique_ptr<TSM_ActWarning> SM_ActWarning;
