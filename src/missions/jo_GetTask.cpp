/*
 * Builds a small form with three number fields and two buttons that raise or lower a mission's
 * count in Player. AddClick and SubClick read the fields at the moment of the click, so no parsed
 * value is kept between clicks. Both do nothing without a Player.
 */
#include "missions/jo_GetTask.h"

#include <cstdlib>

#include "characters/Player.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_panel.h"

namespace {

int Number(const TSe_Editor* Editor) {
  // atoi gives 0 for text that does not start with a number.
  return std::atoi(Editor->GetText().c_str());
}

}  // namespace

Tjo_GetTask::Tjo_GetTask() {
  Name = "Tjo_GetTask";
  SetupPicture("form_module", 221, 130, 220, 150, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  const char* labels[3] = {"任務ID", "新增步驟", "完成標記"};
  const char* values[3] = {"10001", "0", "0"};
  for (size_t i = 0; i < 3; ++i) {
    auto* label = new TSe_panel(this);
    label->SetPosition(10, 25 + 25 * int32_t(i));
    label->SetSize(70, 20);
    label->Caption = B5(labels[i]);
    label->TextColor = 0x0000FFFF;
    Editors[i] = new TSe_Editor(this);
    Editors[i]->SetupPicture("editorBG", 85, 35 + 25 * int32_t(i), 60, 20, false);
    Editors[i]->TextColor = 0x0000FFFF;
    Editors[i]->SetText(values[i]);
  }
  const auto button = [this](const char* text, int32_t x, int32_t y) {
    auto* b = new TSe_Button(this);
    b->SetupPicture("btn_module", x, y, 60, 30, true, 0, 0, 0, 0);
    b->SetMargins(10, 10, 10, 10);
    b->SetCaption(B5(text));
    return b;
  };
  button("增加", 150, 30)->OnLeftUp = [this] { AddClick(); };
  button("減少", 150, 65)->OnLeftUp = [this] { SubClick(); };
  button("關閉", (Width - 60) / 2, 110)->OnLeftUp = [this] { CloseClick(); };
  Visible = false;
}

void Tjo_GetTask::AddClick() {
  if (!Player) return;
  // The casts keep ids up to 65535 and amounts up to 255; a 300 in the second field becomes 44.
  Player->AddQuestCount(uint16_t(Number(Editors[0])), uint8_t(Number(Editors[1])));
  // The third field is itself the number of the mark to set, not a yes or no; 0, the starting
  // value, leaves the marks alone.
  if (const int mark = Number(Editors[2]); mark > 0) Player->SetQuestDone(uint16_t(mark), 1);
}

void Tjo_GetTask::SubClick() {
  if (!Player) return;
  Player->SubQuestCount(uint16_t(Number(Editors[0])), uint8_t(Number(Editors[1])));
  if (const int mark = Number(Editors[2]); mark > 0) Player->SetQuestDone(uint16_t(mark), 0);
}
