/*
 * Creates the input bar, the emoticon window and the hint window, and joins them to the keyboard,
 * chat, settings and reply hooks. Settings travel both ways: ApplyChatSettings loads the stored
 * ones into the windows, and GatherChannelSettings copies them back when the settings are
 * collected. Some hooks already have a handler, so the build functions wrap it and pass calls on
 * instead of replacing it. FreeChatInputForms clears the directly set hooks before the windows go.
 */
#include "shell/ChatInputWiring.h"

#include <array>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/WHumManage.h"
#include "hud/EmoteImages.h"
#include "hud/SM_HintForm.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "net/ReplySeams.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "widgets/MsgBoxHooks.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

template <class T>
T& Make(std::unique_ptr<T>& global) {
  if (!global) global = std::make_unique<T>();
  return *global;
}

// A window that does not exist leaves its part of w untouched, so values already there are not
// overwritten with defaults.
void GatherChannelSettings(TPlayerWindowSettings& w) {
  if (Se_EmotiomForm)
    for (int j = 0; j < TSe_EmotiomForm::kSlots; ++j)
      w.Emotion[j] = Se_EmotiomForm->Shortcuts[size_t(j)]->Tag;
  if (!Se_InputBar) return;
  for (int n = 1; n <= TSe_InputBar::kChannels; ++n) {
    // Channel 7 is not collected, so its entries in w keep the values they came with.
    if (n == 7) continue;
    w.ChannelListen[n] = Se_InputBar->Listening(n);
    w.ChannelColor[n] = static_cast<uint8_t>(Se_InputBar->ColorIndex(n));
  }
}

void ShowInputBarInWorld() {
  // Done before the bar is tested, so the shortcuts are cleared even when there is no bar.
  if (Se_EmotiomForm) Se_EmotiomForm->ClearShortcuts();
  if (!Se_InputBar) return;
  Se_InputBar->ResetInput();
  Se_InputBar->Show();
}

// The bar's emote button: the window opens above the bar's right end on its emoticon page, typing
// into this bar.
void ToggleEmoteWindowFromBar() {
  if (!Se_EmotiomForm || !Se_InputBar) return;
  TSe_EmotiomForm& window = *Se_EmotiomForm;
  // A second press closes the window, leaving its page and typing target alone.
  if (window.Visible) return window.Hide();
  // For a bar at X 100, Y 700 and 600 wide, the window goes to 650, 200.
  window.SetPosition(Se_InputBar->X + Se_InputBar->Width - 50, Se_InputBar->Y - 500);
  window.Show();
  window.SelectTab(0);
  window.Picker->Target = 1;
}

}  // namespace

// Does nothing without ConfigManage. All ten channel entries are passed on, including 0 and 7,
// which GatherChannelSettings does not fill.
void ApplyChatSettings() {
  if (!ConfigManage) return;
  const TPlayerWindowSettings& w = ConfigManage->WindowSettings;
  if (Se_EmotiomForm) {
    std::array<int32_t, TSe_EmotiomForm::kSlots> tags{};
    for (size_t j = 0; j < tags.size(); ++j) tags[j] = w.Emotion[j];
    Se_EmotiomForm->LoadShortcuts(tags);
  }
  if (!Se_InputBar) return;
  std::array<bool, 10> listen{};
  std::array<int32_t, 10> colors{};
  for (size_t n = 0; n < 10; ++n) {
    listen[n] = w.ChannelListen[n];
    colors[n] = w.ChannelColor[n];
  }
  Se_InputBar->LoadChannelSettings(listen, colors);
}

TSe_Component* BuildInputBar(TForm1&) {
  TSe_InputBar& bar = Make(Se_InputBar);
  bar.Hide();
  MainInputHooks.ChatEditor = []() -> TSe_Editor* {
    // A hidden bar counts as no chat editor, so callers must expect null.
    return Se_InputBar && Se_InputBar->Visible ? Se_InputBar->Editor : nullptr;
  };
  MainInputHooks.ActivateChatEditor = [](TSe_Editor* editor) {
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(editor);
  };
  MsgBoxHooks.IsChatEditor = [](const TSe_GrBasic* element) {
    return Se_InputBar && element == Se_InputBar->Editor;
  };
  character_seams::PlayerHooks.WhisperTo = [](const std::string& name) {
    // The whisper needs the player's id, so a name that WHumManage does not find is dropped
    // silently.
    const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
    if (Se_InputBar && p) Se_InputBar->WhisperToHuman(p->Id);
  };
  reply_seams::Hud.SetInputBarMovieFlag = [] {
    if (Se_InputBar) Se_InputBar->HighlightFlag = true;
  };
  if (ConfigManage) {
    // The earlier handler is moved into the new one and runs first, so every window adds its own
    // part to the same settings. ConfigManage must exist by now, or the bar's settings are never
    // collected. Each call to this function adds another layer.
    auto previous = std::move(ConfigManage->GatherWindowSettings);
    ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
      if (previous) previous(w);
      GatherChannelSettings(w);
    };
  }
  if (FCtrl) {
    // Chained in the same way: the windows that were already hooked are shown first, then the
    // input bar.
    auto previous = std::move(FCtrl->Hooks.ShowGameWindows);
    FCtrl->Hooks.ShowGameWindows = [previous] {
      if (previous) previous();
      ShowInputBarInWorld();
    };
  }
  return &bar;
}

TSe_Component* BuildEmotiomForm(TForm1&) {
  TSe_EmotiomForm& window = Make(Se_EmotiomForm);
  window.Hide();
  MainInputHooks.EmoticonKey = [](uint16_t key, uint32_t shift) {
    return Se_EmotiomForm && Se_EmotiomForm->HandleCtrlKey(key, shift);
  };
  auto previous = std::move(MainInputHooks.ToggleWindow);
  MainInputHooks.ToggleWindow = [previous](char letter) {
    // Only E is handled here; other letters go on to the handler that was installed before this
    // one.
    if (letter != 'E') {
      if (previous) previous(letter);
    } else if (Se_EmotiomForm) {
      Se_EmotiomForm->ToggleVisible();
    }
  };
  reply_seams::Hud.SetEmoteSlot = [](int slot, int value) {
    if (Se_EmotiomForm) Se_EmotiomForm->SetShortcut(slot, value);
  };
  character_seams::HudHooks.RefreshSpecialAction = [] {
    if (Se_EmotiomForm) Se_EmotiomForm->RefreshSpecialAction();
  };
  InputBarHooks.ToggleEmoteWindow = ToggleEmoteWindowFromBar;
  InputBarHooks.EmoteTargetIsBar = [] {
    // Sends picked emoticons to the bar without opening or moving the window.
    if (Se_EmotiomForm) Se_EmotiomForm->Picker->Target = 1;
  };
  return &window;
}

TSe_Component* BuildHintForm(TForm1&) {
  TSM_HintForm& hint = Make(SM_HintForm);
  PeripheryHooks.ShowHintLines = [](const TLH_StringList& lines, int32_t x, int32_t y) {
    if (SM_HintForm) SM_HintForm->ShowList(x, y, lines);
  };
  WidgetHooks.ShowRowHint = [](const std::string& text, int x, int y) {
    if (SM_HintForm) SM_HintForm->ShowText(x, y, text);
  };
  return &hint;
}

void WireChatInput(TFConnect& connect) {
  connect.Routes().Register("TSe_InputBar.StartNoticeBlock", [](const TRouteCall&) {
    if (Se_InputBar) Se_InputBar->StartNoticeBlock();
  });
}

// The hooks are cleared before the windows are destroyed. The handlers chained into ConfigManage
// and FCtrl stay installed; the bar and emoticon parts they added test for their windows and then
// do nothing.
void FreeChatInputForms() {
  MainInputHooks.ChatEditor = nullptr;
  MainInputHooks.ActivateChatEditor = nullptr;
  MsgBoxHooks.IsChatEditor = nullptr;
  character_seams::PlayerHooks.WhisperTo = nullptr;
  reply_seams::Hud.SetInputBarMovieFlag = nullptr;
  PeripheryHooks.ShowHintLines = nullptr;
  WidgetHooks.ShowRowHint = nullptr;
  MainInputHooks.EmoticonKey = nullptr;
  // This drops the whole chain, including the earlier handler captured in BuildEmotiomForm.
  MainInputHooks.ToggleWindow = nullptr;
  reply_seams::Hud.SetEmoteSlot = nullptr;
  character_seams::HudHooks.RefreshSpecialAction = nullptr;
  InputBarHooks = TInputBarHooks{};
  Se_InputBar.reset();
  Se_EmotiomForm.reset();
  SM_HintForm.reset();
}
