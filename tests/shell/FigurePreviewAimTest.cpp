// The started client answers whether the mouse is over a figure a skill may be aimed at: the
// equipment window's or the status window's.
#include <gtest/gtest.h>

#include "characters/Human.h"
#include "hud/Se_StatusInfoForm.h"
#include "items/SM_EquipForm.h"
#include "support/ShellFixture.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetHooks.h"

namespace {

class FigurePreviewAim : public testsupport::ShellFixture {};

TEST_F(FigurePreviewAim, EitherWindowsFigureKeepsTheAim) {
  StartUp();
  ASSERT_TRUE(SM_EquipForm && SM_EquipForm->Preview && Se_StatusInfoForm && Se_HInputDevice);
  // The hook must have been filled during start-up, because the loop below calls it directly.
  ASSERT_TRUE(WidgetHooks.IsOverFigurePreview);
  const struct {
    const char* what;
    bool equipShown, overEquipFigure, statusShown, overStatusFigure, over;
  } cases[] = {
      {"the equipment window's figure", true, true, false, false, true},
      {"the status window's figure", false, false, true, true, true},
      {"the equipment window beside its figure", true, false, false, false, false},
      {"a hidden status window", false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SM_EquipForm->SetVisible(c.equipShown);
    // The two figures report the mouse differently: the equipment figure counts as hovered when it
    // is the input device's stop object, the status figure when its own MouseOver is set. The last
    // case sets MouseOver in a hidden window and must still answer false.
    Se_HInputDevice->FStopObject = c.overEquipFigure ? SM_EquipForm->Preview : nullptr;
    Se_StatusInfoForm->SetVisible(c.statusShown);
    Se_StatusInfoForm->PreviewFigure().MouseOver = c.overStatusFigure ? 1 : 0;
    EXPECT_EQ(WidgetHooks.IsOverFigurePreview(), c.over);
  }
  // The input device is a global, so the pointer to the preview is not left behind in it.
  Se_HInputDevice->FStopObject = nullptr;
}

}  // namespace
