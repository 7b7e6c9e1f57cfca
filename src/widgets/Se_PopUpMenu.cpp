/*
 * Wraps one selectable list in a panel and keeps one handler per list line, matched by index.
 * AddItem grows both and refits the height; a click on a line comes back through ItemChosen, which
 * runs its handler and then hides the panel.
 */
#include "widgets/Se_PopUpMenu.h"

#include <cmath>

#include "widgets/Se_HInputDevice.h"

TSe_PopUpMenu::TSe_PopUpMenu(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  Name = "PopUpMemu";
  ItemList = new TMR_SelectText(this);
  ItemList->OnLineClick = [this](int32_t Index) { ItemChosen(Index); };
}

void TSe_PopUpMenu::SetListBounds(int32_t ListX, int32_t ListY, int32_t ListWidth, int32_t ListHeight) {
  ItemList->SetBounds(ListX, ListY, ListWidth, ListHeight);
}

void TSe_PopUpMenu::AddItem(const std::string& Caption, TNotifyEvent OnSelect) {
  // Without this return the list would skip the empty caption and the new handler would replace
  // the last line's.
  if (Caption.empty()) return;
  ItemList->AddLine(Caption);
  Handlers.resize(static_cast<size_t>(ItemList->LineCount()));
  Handlers.back() = std::move(OnSelect);
  Relayout();
}

void TSe_PopUpMenu::Clear() {
  ItemList->Clear();
  Handlers.clear();
  ChosenIndex = -1;
}

void TSe_PopUpMenu::Relayout() {
  // Three rows of 20 in a list at Y 10 give 60 + 12 = 72, plus ExtraHeight.
  const int32_t listHeight = ItemList->LineCount() * ItemList->RowHeight;
  // Halves round to even, as the window layout always has.
  Height = listHeight + static_cast<int32_t>(std::nearbyint(ItemList->Y * 1.2)) + ExtraHeight;
  ItemList->SetHeight(listHeight);
}

void TSe_PopUpMenu::ItemChosen(int32_t Index) {
  ChosenIndex = Index;
  if (Index >= 0 && static_cast<size_t>(Index) < Handlers.size()) {
    const TNotifyEvent handler = Handlers[static_cast<size_t>(Index)];  // it may refill the menu
    Fire(handler);
  }
  Visible = false;
}

void TSe_PopUpMenu::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
  if (Visible && CloseOnLeave && !HitTest(Input.MouseX, Input.MouseY)) Hide();
}
