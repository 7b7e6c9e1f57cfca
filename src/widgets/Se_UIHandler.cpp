#include "widgets/Se_UIHandler.h"

#include <algorithm>

#include "runtime/Big5Text.h"
#include "runtime/FrameChange.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/HitPass.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_FixedForm.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_PopUpMenu.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kRefusalMs = 1500;
constexpr int kActivitySceneKind = 5;

bool IsWindowForm(const TSe_GrBasic* element) {
  return dynamic_cast<const TSe_Form*>(element) || dynamic_cast<const TSe_FixedForm*>(element);
}

// Windows taken out of any handler so far: a frame's render pass looks windows up again only
// after one.
uint64_t gRemovals = 0;
// Windows put into any handler so far.
uint64_t gAdditions = 0;

// Which windows of the last render pass's list are panels. A cast costs more than drawing most
// hidden windows, so the casts are redone only when the list or a membership changed.
struct PanelKinds {
  const TSe_UIHandler* Handler = nullptr;
  uint64_t Removals = 0, Additions = 0;
  std::vector<TSe_Component*> Order;
  std::vector<const TSe_panel*> Panels;

  const std::vector<const TSe_panel*>& Of(const TSe_UIHandler* Owner, const std::vector<TSe_Component*>& List) {
    if (Owner == Handler && Removals == gRemovals && Additions == gAdditions && List == Order) return Panels;
    Handler = Owner;
    Removals = gRemovals;
    Additions = gAdditions;
    Order = List;
    Panels.resize(List.size());
    for (size_t i = 0; i < List.size(); ++i) Panels[i] = dynamic_cast<const TSe_panel*>(List[i]);
    return Panels;
  }
};
PanelKinds gPanelKinds;

}  // namespace

TSe_UIHandler::TSe_UIHandler(TSe_HInputDevice& InputDevice) : Input(InputDevice) {}

TSe_UIHandler::~TSe_UIHandler() {
  for (TSe_Component* window : Windows) window->SetOwnerHandler(nullptr);
}

int TSe_UIHandler::IndexOf(const TSe_GrBasic* Window) const {
  const auto it = std::find(Windows.begin(), Windows.end(), Window);
  return it == Windows.end() ? -1 : static_cast<int>(it - Windows.begin());
}

void TSe_UIHandler::AddWindow(TSe_Component* Window) {
  if (!Window || IndexOf(Window) >= 0) return;
  Windows.push_back(Window);
  ++gAdditions;
  frame_change::Mark();
  Window->SetOwnerHandler(this);
  Window->SetTextColor(SkinColor);
  Count = static_cast<int32_t>(Windows.size());
}

void TSe_UIHandler::RemoveWindow(TSe_Component* Window) {
  const int index = IndexOf(Window);
  if (index < 0) return;
  // References into the window's children would dangle too once it is freed.
  Input.ForgetTree(Window);
  if (ModalPanel == Window) ModalPanel = nullptr;
  Window->SetOwnerHandler(nullptr);
  Windows.erase(Windows.begin() + index);
  ++gRemovals;
  Count = static_cast<int32_t>(Windows.size());
  frame_change::Mark();
}

void TSe_UIHandler::ActivateWindow(TSe_GrBasic* Window, bool Active) {
  // Deactivating changes something only for the top window. Activating one deactivates every other
  // window, so a search here made each activation cost the square of the window count.
  if (!Active && (Windows.empty() || Windows.back() != Window)) return;
  const int index = IndexOf(Window);
  if (index < 0) return;
  frame_change::Mark();
  if (Active) {
    TSe_Component* window = Windows[static_cast<size_t>(index)];
    Windows.erase(Windows.begin() + index);
    Windows.push_back(window);
    for (size_t i = 0; i + 1 < Windows.size(); ++i) {
      if (IsWindowForm(Windows[i])) Windows[i]->SetActive(false);
    }
    return;
  }
  if (Count <= 0 || index != Count - 1) return;
  for (int i = Count - 2; i >= 0; --i) {
    if (Windows[static_cast<size_t>(i)]->Visible) {
      ActivateWindow(Windows[static_cast<size_t>(i)], true);
      return;
    }
  }
}

void TSe_UIHandler::SetModalPanel(bool On, TSe_GrBasic* Panel) {
  if (!On) {
    ModalPanel = nullptr;
    return;
  }
  ActivateWindow(Panel, true);
  ModalPanel = Panel;
}

void TSe_UIHandler::PreRenderAll() {
  // Index walk: a window may register or hide others while it updates.
  for (size_t i = 0; i < Windows.size(); ++i) Windows[i]->PreRender();
}

void TSe_UIHandler::RenderWindow(TSe_Component& Window) {
  if (DrawOnlyStay) {
    if (Window.StayVisible) Window.Render(Input);
    return;
  }
  if (Window.Layer == 0) {
    Window.Render(Input);
  } else if (Window.Layer == 1) {
    SideTargetScope scope;
    if (scope.Active()) Window.Render(Input);
  }
}

void TSe_UIHandler::RenderAll() {
  // A snapshot: a window's render may reorder the list (a press activates, Hide hands the top on)
  // or take a window out, and only then is a window looked up again before it is drawn. Whether a
  // window is a panel is known from the last pass unless the list changed; its Topmost flag is read
  // when it is needed.
  const std::vector<TSe_Component*> order = Windows;
  const std::vector<const TSe_panel*> panels = gPanelKinds.Of(this, order);
  const uint64_t removals = gRemovals;
  const auto registered = [&](const TSe_Component* window) {
    return gRemovals == removals || IndexOf(window) >= 0;
  };
  for (size_t i = 0; i < order.size(); ++i) {
    if (!registered(order[i]) || (panels[i] && panels[i]->Topmost)) continue;
    RenderWindow(*order[i]);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    if (panels[i] && registered(order[i]) && panels[i]->Topmost) order[i]->Render(Input);
  }
  HitPass = THitPass{true, Input.MouseX, Input.MouseY};
  TSe_GrBasic* hovered = Input.FStopObject;
  if (hovered) hovered->DrawHint();
  if (WidgetHooks.UpdateTooltips) WidgetHooks.UpdateTooltips(hovered);
  if (!MouseInfo) return;
  if (const auto* component = dynamic_cast<const TSe_Component*>(hovered)) {
    MouseInfo->SetUICursor(component->CursorKind);
  } else if (hovered) {
    MouseInfo->SetUICursor(-1);
  } else {
    MouseInfo->SetGameCursor(-1);
  }
}

void TSe_UIHandler::HideAllWindows() {
  for (TSe_Component* window : Windows) {
    window->WasVisible = window->Visible;
    window->Visible = false;
  }
}

void TSe_UIHandler::RestoreHiddenWindows() {
  for (TSe_Component* window : Windows) {
    if (!window->WasVisible) continue;
    window->Visible = true;
    window->WasVisible = false;
  }
}

void TSe_UIHandler::ForgetHiddenWindows() {
  for (TSe_Component* window : Windows) window->WasVisible = false;
}

void TSe_UIHandler::SetSkinColor(uint16_t Color) {
  SkinColor = Color;
  for (TSe_Component* window : Windows) window->SetTextColor(Color);
}

bool TSe_UIHandler::CloseTopWindow() {
  for (auto it = Windows.rbegin(); it != Windows.rend(); ++it) {
    TSe_Component* window = *it;
    if (!window->Visible || !window->EscClosable) continue;
    window->Hide();
    PlayWidgetSound("sound\\WA0202.ogg");
    return true;
  }
  return false;
}

void TSe_UIHandler::MoveWindowTo(TSe_Component* Window, int Index) {
  const int from = IndexOf(Window);
  if (from < 0 || Index < 0 || Index >= Count) return;
  Windows.erase(Windows.begin() + from);
  Windows.insert(Windows.begin() + Index, Window);
}

void TSe_UIHandler::ToggleUIHidden() {
  if (WidgetHooks.EventEngineBusy && WidgetHooks.EventEngineBusy()) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("忙碌中無法將介面最小化"), kRefusalMs);
    return;
  }
  if (UIShown && WidgetHooks.CurrentSceneKind && WidgetHooks.CurrentSceneKind() == kActivitySceneKind) {
    if (WidgetHooks.ShowShortMessage)
      WidgetHooks.ShowShortMessage(B5("活動場景無法將介面最小化"), kRefusalMs);
    return;
  }
  if (UIShown) {
    HideAllWindows();
    if (MsgFlash) MsgFlash->Visible = true;  // notices still rise over the bare scene
    if (WidgetHooks.AfterUIHidden) WidgetHooks.AfterUIHidden();
    UIShown = false;
    return;
  }
  ShowMainUI();
  RestoreHiddenWindows();
  if (WidgetHooks.AfterUIRestored) WidgetHooks.AfterUIRestored();
  UIShown = true;
}

void TSe_UIHandler::ShowMainUI() {
  DrawOnlyStay = false;
  if (WidgetHooks.ShowMainWindows) WidgetHooks.ShowMainWindows();
  UIShown = true;
}

void TSe_UIHandler::CloseMenus() {
  auto closeIfMenu = [](TSe_GrBasic* element) {
    if (dynamic_cast<TSe_PopUpMenu*>(element) && element->Visible) element->Visible = false;
  };
  for (TSe_Component* window : Windows) {
    closeIfMenu(window);
    for (TSe_GrBasic* child : window->Children) closeIfMenu(child);
  }
}
