#include "shell/PeripheryWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "net/Dispatcher.h"
#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/ResetToLogin.h"
#include "shell/SharedUtils.h"
#include "shell/SoundHooks.h"
#include "tables/FPrompt.h"
#include "tables/FSceneSet.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/LH_Prompt.h"
#include "widgets/MouseInfo.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_SkinSelectForm.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr char kSkinList[] = "menu\\skins2\\Skins.Flst";

// A star of the star row drawn by the figure layer's light.
class TStarLight final : public TStarLightSprite {
 public:
  void Start(const std::string& Picture) override {
    light_.Start(Picture, 80, 1, 10, 10, 1, 0, 0, 255, true, 0, 0, 0, 0.36, 1, 1.0);
  }
  void SetFrame(uint8_t Frame) override { light_.Counter = static_cast<uint8_t>(Frame - light_.FirstFrame); }
  void Place(int32_t X, int32_t Y) override {
    light_.X = X;
    light_.Y = Y;
  }
  void SetScale(double Scale) override { light_.SetScale(Scale); }
  void Draw() override { light_.Draw(); }

 private:
  TLight light_;
};

void ShowWarning(const char* title, const char* text) {
  if (PromptWindow) PromptWindow->ShowPrompt(B5(title), B5(text), 0, 0, 0, 0);
}

void WireLocalPlayer() {
  PeripheryHooks.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  PeripheryHooks.SceneNumber = [] { return Player ? Player->SceneNumber : uint16_t{0}; };
  PeripheryHooks.PlayerLevel = [] { return Player ? int32_t{Player->Level} : 0; };
  PeripheryHooks.IsNavigating = [] { return Player && Player->Navigating != 0; };
  PeripheryHooks.PromptCount = [] { return FPrompt ? FPrompt->Count : 0u; };
  PeripheryHooks.PromptRecord = [](uint32_t record) {
    if (!FPrompt || record == 0 || record > FPrompt->Count || record >= FPrompt->Records.Capacity())
      return std::string();
    return FPrompt->Records.Copy(record);
  };
  PeripheryHooks.MakeStarLight = []() -> std::unique_ptr<TStarLightSprite> {
    return std::make_unique<TStarLight>();
  };
  sound_hooks::LocalPlayer = [](sound_hooks::LocalPlayerPlace& out) {
    if (!Player) return false;
    out = {Player->MapX, Player->MapY, Player->InFight != 0};
    return true;
  };
  sound_hooks::CurrentSceneHasSettings = [] {
    return Player && FSceneSet && FSceneSet->RecordIndex(Player->SceneNumber) != 0;
  };
  // What the widgets ask of the local player's place: its map and the kind of its scene.
  WidgetHooks.CurrentMapNumber = [] { return Player ? int{Player->MapNo} : 0; };
  WidgetHooks.CurrentSceneKind = [] {
    return Player && FSceneSet ? int{FSceneSet->SceneKind(Player->SceneNumber)} : 0;
  };
}

// 5/4: the player is in the scene; walking may start, and a hot-key or skill cursor of the scene
// left is dropped.
void MarkSceneReady() {
  if (HumManage) HumManage->SceneReady = true;
  if (Player) Player->SceneReadyTick = platform::GetTickCount();
  if (MouseInfo) MouseInfo->SetGameCursor(0);
}

void WireRoutes(TDispatcher& routes) {
  routes.Register("inline 15/38", [](const TRouteCall&) {
    ShowWarning("武將異常", "親愛的玩家您好，因您目前正持有異常之武將，請儘速連絡客服處理相關事宜！");
  });
  routes.Register("inline 23/124", [](const TRouteCall&) {
    ShowWarning("物品異常", "親愛的玩家您好，因您目前正持有異常之物品，請儘速連絡客服處理相關事宜！");
  });
  // The entering-world and mission-mark messages run the player's own steps first; those join
  // these routes when the player handles them.
  for (const char* name : {"TLH_Prompt.LoadDeferred", "TLH_Prompt.ShowDuePrompts"}) routes.Declare(name);
  routes.Register("TLH_Prompt.LoadDeferred", [](const TRouteCall&) {
    if (PromptWindow) PromptWindow->LoadDeferred();
  });
  routes.Register("TLH_Prompt.ShowDuePrompts", [](const TRouteCall&) {
    if (PromptWindow) PromptWindow->ShowDuePrompts();
  });
  // 5/4 also hides the map's switched ground objects, after the prompts.
  routes.Declare("TEventManage.HideSwitchedGroundObjects");
  // 5/4 first marks the scene ready, in its own order before the calls.
  const struct {
    const char* route;
    void (*first)();
    std::vector<std::string> calls;
  } kCalls[] = {
      {"inline 5/4", MarkSceneReady, {"TLH_Prompt.LoadDeferred", "TEventManage.HideSwitchedGroundObjects"}},
      {"inline 24/1", nullptr, {"TLH_Prompt.ShowDuePrompts"}},
      {"inline 24/5", nullptr, {"TLH_Prompt.ShowDuePrompts"}}};
  for (const auto& c : kCalls) {
    if (routes.IsRegistered(c.route)) continue;
    routes.Register(c.route, [&routes, first = c.first, calls = c.calls](const TRouteCall& message) {
      if (first) first();
      for (const std::string& call : calls) routes.Call(call, message);
    });
  }
}

void WireReset() {
  HandleResetStep(TResetStep::PromptList, "TLH_Prompt", [] {
    if (PromptWindow) PromptWindow->Refresh();
  });
  HandleResetStep(TResetStep::ClearMarquee, "TLH_MarQueeForm", [] {
    if (MarqueeStrip) MarqueeStrip->Clear();
  });
}

}  // namespace

void WirePeriphery(TDispatcher& routes) {
  WireLocalPlayer();
  WireRoutes(routes);
  WireReset();
}

TSe_Component* BuildSkinChooser(TForm1&) {
  if (!SkinChooser) SkinChooser = std::make_unique<TSe_SkinSelectForm>();
  TSe_SkinSelectForm& chooser = *SkinChooser;
  chooser.LoadSkinList(ProgramFolder(), kSkinList);
  // Without skin 0 the windows keep the picture cache's default folders and their own text colour,
  // and the chooser stays empty.
  if (chooser.SkinCount() == 0)
    Memo1.Add("the skin list menu\\skins2\\Skins.Flst is missing or empty: no skin");
  chooser.ApplySkin(0);
  chooser.Layout();
  return &chooser;
}

TSe_Component* BuildPromptWindow(TForm1&) {
  if (!PromptWindow) PromptWindow = std::make_unique<TLH_Prompt>();
  return PromptWindow.get();
}

TSe_Component* BuildMarqueeStrip(TForm1&) {
  if (!MarqueeStrip) MarqueeStrip = std::make_unique<TLH_MarQueeForm>();
  return MarqueeStrip.get();
}

void FreePeripheryWindows() {
  MarqueeStrip.reset();
  PromptWindow.reset();
  SkinChooser.reset();
}
