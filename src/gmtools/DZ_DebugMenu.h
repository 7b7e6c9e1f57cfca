#pragma once
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Form.h"

class TSe_Button;

// The developer and game-master menu: a column of buttons that open the tools. Each tool that
// needs a right opens only for an account allowed its feature.
class TDZ_DebugMenu : public TSe_Form {
 public:
  TDZ_DebugMenu();
  // The button captioned Text (UTF-8), or null.
  TSe_Button* ButtonOf(const std::string& Text) const;

  void MarkClick();         // "標記"
  void MoneyClick();        // "金錢"
  void GetItemClick();      // "得物品"
  void ThingClick();        // "物品"
  void PoseClick();         // "Pose"
  void ActionClick();       // "Action"
  void SkillClick();        // "Skill"
  void SoundClick();        // "戰音"
  void LookClick();         // "看圖": skill test 46 while the local player fights
  void HelpClick();         // "說明"
  void TaskClick();         // "任務"
  void MissionToolClick();  // "任務工具"
  void MixClick();          // "合成"
  void AgreeClick();        // "同意書"
  void VolumeClick();       // "音量"

  std::vector<std::pair<std::string, TSe_Button*>> Buttons;
};

inline std::unique_ptr<TDZ_DebugMenu> DZ_DebugMenu;
