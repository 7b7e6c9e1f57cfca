#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_FixedForm.h"

class TAnimateImage;
class TGC_ChannelEmotion;
class TSe_DragItem;
class TSe_FixedButton;

// The emote window: chat emoticons, emotes over the character's head (announced to the server)
// and poses, on three tabs, with ten shortcut slots fired by Ctrl keys.
class TSe_EmotiomForm : public TSe_FixedForm {
 public:
  static constexpr int kIcons = 25;
  static constexpr int kSlots = 10;
  static constexpr int32_t kEmoteZeroTag = 99;
  static constexpr int32_t kSpecialActionTag = 35;
  static constexpr uint8_t kSpecialPose = 58;

  TSe_EmotiomForm();
  ~TSe_EmotiomForm() override;

  void Show() override;
  void ToggleVisible() override;
  void SelectTab(int32_t Index);
  void PlayEmote(int32_t Tag);
  void PlayAction(int32_t Tag);
  bool HandleCtrlKey(uint16_t Key, uint32_t Shift);
  void SetShortcut(int32_t Index, int32_t Tag);
  void EmptyShortcut(int32_t Index);
  void ClearShortcuts();
  void LoadShortcuts(const std::array<int32_t, kSlots>& Tags);
  void RefreshSpecialAction();
  // The pose of action tag 25..35; -1 for any other tag.
  static int32_t PoseOf(int32_t Tag);
  // The tag a slot may hold: -1, 0..49 or 99.
  static bool ValidTag(int32_t Tag);

  // The drop of a drag started on Source onto Target (nullptr: nothing under the mouse).
  void Drop(TAnimateImage& Source, TSe_GrBasic* Target);

  std::array<TAnimateImage*, kIcons> Emotes{};
  std::array<TAnimateImage*, kIcons> Actions{};
  std::array<TAnimateImage*, kSlots> Shortcuts{};
  std::array<TSe_FixedButton*, 3> Tabs{};
  TSe_FixedButton* SmallCloseButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TGC_ChannelEmotion* Picker = nullptr;
  uint8_t LastEmote = 0;
  int32_t CurrentTab = 1;

 private:
  // The drag carries a copy of the icon's picture; the icon keeps its own until the drop.
  void StartDrag(TAnimateImage& Icon, uint32_t Shift);
};

inline std::unique_ptr<TSe_EmotiomForm> Se_EmotiomForm;
