#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_FixedButton;
class TSe_Memo;
class TSe_ScrollButton;

// What the options window needs of the sound manager, the connection controller, the settings and
// the windows its buttons open; the shell wires them. An empty hook answers 0 or does nothing.
struct TOptionHooks {
  std::function<bool()> InWorld;
  std::function<bool()> InFight;
  std::function<uint8_t()> MusicLevel;
  std::function<void(uint8_t)> SetMusicLevel;
  std::function<uint8_t()> EffectLevel;
  std::function<void(uint8_t)> SetEffectLevel;
  std::function<void(bool)> SetMusicOn;  // off also stops both music streams
  std::function<void(bool)> SetEffectsOn;
  // Music came back from level 0: the place's tune (fight or map) starts again.
  std::function<void()> RestartPlaceMusic;
  std::function<bool()> AutoReconnect;
  std::function<void(bool)> SetAutoReconnect;
  // The settings' one-shot auto-reconnect request, cleared as it is read.
  std::function<bool()> TakeAutoConnectRequest;
  std::function<bool()> ShowBodyLightSetting;
  // The windows of action buttons 1, 2, 3, 4 (character deletion), 6, 10, 12 and 13.
  std::function<void(int tag)> ToggleActionWindow;
  std::function<void()> ToggleMiniGameList;
  std::function<void()> OpenWebSite;
  std::function<bool()> EventEngineBusy;
  std::function<int()> TrashItemCount;
  std::function<void(int kind)> StartTransition;
  std::function<void()> ClearFadedScreen;
  std::function<void()> EndGathering;
  std::function<void()> ResetClientToLogin;
  // Closes the main form without its own question.
  std::function<void()> CloseProgram;
};
inline TOptionHooks OptionHooks;

// The values the settings file keeps for the options window.
struct TOptionSettings {
  int InfoDisplayA = 1;
  int InfoDisplayB = 1;
  int MusicLevel = 5;
  int EffectLevel = 5;
};

// The settings and system menu in the world: seven switches (0 PK, 1 join, 2 other players,
// 3 body light, 4 and 5 the display modes, 6 auto-reconnect), two volume bars and the action
// buttons that open the system windows.
class TCY_OptionForm : public TSe_Form {
 public:
  static constexpr int kSwitches = 7;
  static constexpr int kActions = 13;

  TCY_OptionForm();

  void Show() override;
  void Render(TSe_HInputDevice& Input) override;

  void ToggleOption(int n);
  void StepVolume(int tag);
  void RunAction(int tag);
  void LogoutConfirmed();
  void ConfirmCancelled();
  void ExitGame();
  void CopyPlayerId();
  void LoadFromSettings(const TOptionSettings& settings);
  // The settings' values of this window for a save.
  TOptionSettings GatherSettings() const;
  // 33/2 from the sub-code on: [2][PK][join][auto-reconnect].
  void ApplyServerSwitches(std::string_view payload);
  void RefreshSwitchPictures();
  // The logout or exit question, with the trash can's warning while it holds an item.
  std::string LeaveQuestion(const std::string& question) const;
  void ApplySoundOptions();
  // The character (A) or general (B) info display mode was chosen.
  void SetDisplayMode(bool general, int mode);

  uint8_t MusicPosition() const;
  uint8_t EffectPosition() const;

  std::array<uint8_t, kSwitches> Switches{1, 1, 1, 1, 0, 0, 1};
  uint8_t InfoDisplayA = 1;
  uint8_t InfoDisplayB = 1;
  std::array<TSe_Button*, kSwitches> SwitchButtons{};
  std::array<TSe_ScrollButton*, 2> VolumeBars{};
  std::array<TSe_Button*, 4> StepButtons{};
  std::array<TSe_Button*, kActions + 1> ActionButtons{};  // 1..13
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* BottomCloseButton = nullptr;
  TSe_Button* MiniGameButton = nullptr;
  TSe_Button* CopyIdButton = nullptr;
  TSe_panel* SwitchPanel = nullptr;
  TSe_panel* DescriptionFrame = nullptr;
  TSe_Memo* Description = nullptr;

 private:
  void AskToLeave(const std::string& question, std::function<void()> ok);
  void DrawLabels();
  void DescribeHovered();

  std::string describedHint_;
  int32_t titlePicture_ = -1;
};

inline std::unique_ptr<TCY_OptionForm> CY_OptionForm;

// "btn_no" followed by the mode digit.
std::string DisplayModePicture(int mode);
