/*
 * Assembles a preview window from a figure and three buttons whose handlers act directly on the
 * figure or the window.
 */
#include "items/PreviewWindow.h"

#include "items/ItemButton.h"
#include "widgets/LH_Form.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Button.h"

TLH_RoleImage* BuildPreviewWindow(TLH_Form& Window, int32_t X, int32_t Y) {
  constexpr int32_t kWidth = 222, kHeight = 277;
  Window.SetupPicture("Form_Hairdye2", 0, 0, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Window.SetTitlePicture("icon_Hairdye");
  auto* figure = new TLH_RoleImage(&Window);
  figure->SetPosition(X, Y);
  figure->SetSize(66, 105);
  auto* left = ItemButton(&Window, "Btn_RL", kWidth / 2 - 55, 200, 17, 21);
  // The handlers keep the raw figure pointer, so the figure must live as long as both turn
  // buttons.
  left->OnLeftUp = [figure] { figure->TurnLeft(); };
  auto* right = ItemButton(&Window, "Btn_RR", kWidth / 2 + 38, 200, 17, 21);
  right->OnLeftUp = [figure] { figure->TurnRight(); };
  auto* close = ItemButton(&Window, "btn_close", kWidth / 2 - 36, kHeight - 36, 72, 25);
  // Window is captured by reference and must outlive this button.
  close->OnLeftUp = [&Window] { Window.Hide(); };
  return figure;
}
