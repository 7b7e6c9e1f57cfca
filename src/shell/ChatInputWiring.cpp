#include "shell/ChatInputWiring.h"

#include <array>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/WHumManage.h"
#include "hud/SM_HintForm.h"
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

void GatherChannelSettings(TPlayerWindowSettings& w) {
  if (!Se_InputBar) return;
  for (int n = 1; n <= TSe_InputBar::kChannels; ++n) {
    if (n == 7) continue;
    w.ChannelListen[n] = Se_InputBar->Listening(n);
    w.ChannelColor[n] = static_cast<uint8_t>(Se_InputBar->ColorIndex(n));
  }
}

void ShowInputBarInWorld() {
  if (!Se_InputBar) return;
  Se_InputBar->ResetInput();
  Se_InputBar->Show();
}

}  // namespace

void ApplyChatSettings() {
  if (!ConfigManage || !Se_InputBar) return;
  const TPlayerWindowSettings& w = ConfigManage->WindowSettings;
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
    return Se_InputBar && Se_InputBar->Visible ? Se_InputBar->Editor : nullptr;
  };
  MainInputHooks.ActivateChatEditor = [](TSe_Editor* editor) {
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(editor);
  };
  MsgBoxHooks.IsChatEditor = [](const TSe_GrBasic* element) {
    return Se_InputBar && element == Se_InputBar->Editor;
  };
  character_seams::PlayerHooks.WhisperTo = [](const std::string& name) {
    const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
    if (Se_InputBar && p) Se_InputBar->WhisperToHuman(p->Id);
  };
  reply_seams::Hud.SetInputBarMovieFlag = [] {
    if (Se_InputBar) Se_InputBar->HighlightFlag = true;
  };
  if (ConfigManage) {
    auto previous = std::move(ConfigManage->GatherWindowSettings);
    ConfigManage->GatherWindowSettings = [previous](TPlayerWindowSettings& w) {
      if (previous) previous(w);
      GatherChannelSettings(w);
    };
  }
  if (FCtrl) {
    auto previous = std::move(FCtrl->Hooks.ShowGameWindows);
    FCtrl->Hooks.ShowGameWindows = [previous] {
      if (previous) previous();
      ShowInputBarInWorld();
    };
  }
  return &bar;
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

void FreeChatInputForms() {
  MainInputHooks.ChatEditor = nullptr;
  MainInputHooks.ActivateChatEditor = nullptr;
  MsgBoxHooks.IsChatEditor = nullptr;
  character_seams::PlayerHooks.WhisperTo = nullptr;
  reply_seams::Hud.SetInputBarMovieFlag = nullptr;
  PeripheryHooks.ShowHintLines = nullptr;
  WidgetHooks.ShowRowHint = nullptr;
  Se_InputBar.reset();
  SM_HintForm.reset();
}
