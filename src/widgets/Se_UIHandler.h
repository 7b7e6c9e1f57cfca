#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/Se_Component.h"
#include "widgets/Se_HInputDevice.h"

// The window registry: z-order (index 0 at the bottom), the per-frame pass, activation, the modal
// panel, Esc, and hiding the game interface. Windows are owned by whoever built them; a window
// that is freed leaves the registry on its own.
class TSe_UIHandler {
 public:
  explicit TSe_UIHandler(TSe_HInputDevice& Input);
  ~TSe_UIHandler();
  TSe_UIHandler(const TSe_UIHandler&) = delete;
  TSe_UIHandler& operator=(const TSe_UIHandler&) = delete;

  void AddWindow(TSe_Component* Window);
  void RemoveWindow(TSe_Component* Window);
  void ActivateWindow(TSe_GrBasic* Window, bool Active);
  void SetModalPanel(bool On, TSe_GrBasic* Panel);
  void PreRenderAll();
  void RenderAll();
  void SetDrawOnlyStay(bool Value) { DrawOnlyStay = Value; }
  void HideAllWindows();
  void RestoreHiddenWindows();
  void ForgetHiddenWindows();
  void SetSkinColor(uint16_t Color);
  bool CloseTopWindow();
  void MoveWindowTo(TSe_Component* Window, int Index);
  void ToggleUIHidden();
  void ShowMainUI();
  void CloseMenus();
  int IndexOf(const TSe_GrBasic* Window) const;

  std::vector<TSe_Component*> Windows;
  int32_t Count = 0;
  TSe_GrBasic* ModalPanel = nullptr;
  bool DrawOnlyStay = false;
  bool UIShown = true;
  TSe_HInputDevice& Input;
  uint16_t SkinColor = 0;

 private:
  void RenderWindow(TSe_Component& Window);
};

inline std::unique_ptr<TSe_UIHandler> Se_UIHandler;
