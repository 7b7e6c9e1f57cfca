/*
 * Implements one radio-button window and derives two choosers from it that differ in name, size,
 * row spacing and labels. The owner connects it through two hooks: CurrentMode is read when the
 * window opens, and OnSelect receives each valid choice. The form stores no mode of its own.
 */
#include "hud/CC_FlagForm.h"

#include "runtime/Big5Text.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Button.h"

namespace {

constexpr uint32_t kLabelText = 0x11233B;
constexpr uint32_t kLabelOutline = 0x79BCCA;

// The order is the meaning: the label at index k belongs to mode k + 1, so reordering the texts
// changes what a choice selects.
constexpr const char* kLabelsA[6] = {"1.全部顯示",       "2.不顯示其他玩家的團徽", "3.只顯示自己",
                                     "4.同一隊伍才顯示", "5.顯示自己及隊長",       "6.只顯示同軍團玩家"};
constexpr const char* kLabelsB[6] = {"1.全部顯示",
                                     "2.不顯示其他玩家的武將及姓名",
                                     "3.不顯示其他玩家武將的姓名",
                                     "4.不顯示所有玩家武將的姓名",
                                     "5.不顯示其他玩家的武將及自己武將的姓名",
                                     "6.全部不顯示"};

}  // namespace

TCC_FlagForm::TCC_FlagForm(const char* name, int32_t width, int32_t height, int32_t rowStep,
                           const char* const (&labels)[6]) {
  Name = name;
  SetupPicture("form_module", 0, 0, width, height, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  SetCloseButtonPos(Width - 25, 4);
  Panel = new TSe_panel(this);
  Panel->SetPosition(20, 45);
  Panel->SetSize(202, 148);
  Panel->StateRows = false;
  for (int k = 0; k < 6; ++k) {
    auto* radio = new TLH_RadioBox(Panel);
    radio->SetPosition(10, 10 + rowStep * k);
    radio->SetSize(16, 16);
    radio->SetLabel(B5(labels[k]), kLabelText, kLabelOutline, 1);
    // Tags start at 1 to match the mode numbers that SelectMode accepts and Show compares with.
    radio->Tag = k + 1;
    radio->OnLeftUpTag = [this](int32_t mode) { SelectMode(mode); };
    Radios[size_t(k)] = radio;
  }
  BottomCloseButton = new TSe_Button(this);
  // The row step also tells the two layouts apart: 233 in the 272 high window and 203 in the 242
  // high one both leave 39 pixels to the bottom edge.
  BottomCloseButton->SetupPicture("btn_close", Width / 2 - 36, rowStep == 28 ? 233 : 203, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TCC_FlagForm::Show() {
  TSe_Form::Show();
  // Without a hook mode 1 is marked; a mode outside 1 to 6 leaves all six unmarked.
  const int mode = CurrentMode ? CurrentMode() : 1;
  for (int k = 0; k < 6; ++k) Radios[size_t(k)]->Checked = k + 1 == mode;
}

void TCC_FlagForm::SelectMode(int mode) {
  if (mode < 1 || mode > 6) return;
  if (OnSelect) OnSelect(mode);
}

TCC_FlagAForm::TCC_FlagAForm() : TCC_FlagForm("TCC_FlagAForm", 262, 272, 28, kLabelsA) {}

TCC_FlagBForm::TCC_FlagBForm() : TCC_FlagForm("TCC_FlagBForm", 377, 242, 23, kLabelsB) {}
