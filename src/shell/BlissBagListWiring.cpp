/*
 * Creates the lucky-bag list and installs the hooks that fill, show, query and hide it. Both show
 * hooks load the content before showing the window, and all of them tolerate a window that has
 * been freed.
 */
#include "shell/BlissBagListWiring.h"

#include "items/LH_BlissBagList.h"
#include "tables/FBlissBag.h"
#include "widgets/ItemHooks.h"
#include "widgets/WindowKinds.h"

TSe_Component* BuildBlissBagList(TForm1&) {
  if (!LH_BlissBagList) LH_BlissBagList = std::make_unique<TLH_BlissBagList>();
  ItemHooks.ShowLuckyBag = [](uint16_t bag) {
    if (!LH_BlissBagList) return;
    LH_BlissBagList->ShowBag(bag);
    LH_BlissBagList->Show();
  };
  ItemHooks.ShowSelectablePack = [](uint16_t item) {
    if (!LH_BlissBagList) return;
    LH_BlissBagList->ShowChoiceItem(item);
    // Shown only if ShowChoiceItem left this item as the current one; otherwise the window stays
    // as it was.
    if (LH_BlissBagList->Current == item) LH_BlissBagList->Show();
  };
  BlissBagListHooks.IsShown = [] { return LH_BlissBagList && LH_BlissBagList->Visible; };
  BlissBagListHooks.Hide = [] {
    if (LH_BlissBagList) LH_BlissBagList->Hide();
  };
  WindowKinds().Register("TLH_BlissBagList", [] { return static_cast<TSe_GrBasic*>(LH_BlissBagList.get()); });
  return LH_BlissBagList.get();
}

void FreeBlissBagList() {
  WindowKinds().Unregister("TLH_BlissBagList");
  LH_BlissBagList.reset();
}
