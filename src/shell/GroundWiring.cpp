/*
 * Joins the ground-item manager to the server's routes, the falling-item effect and the message
 * box. The closures look the global manager up when they run, so wiring may come before it is
 * created, and a reply that finds no manager is dropped.
 */
#include "shell/GroundWiring.h"

#include "items/GdThingManage.h"
#include "map/FT_EffectManage.h"
#include "net/FConnect.h"
#include "widgets/MsgBoxHooks.h"

void WireGround(TFConnect& Connect) {
  using THandler = void (TGdThingManage::*)(std::string_view);
  const struct {
    const char* Name;
    THandler Handler;
  } rows[] = {
      {"TGdThingManage.RevGroundRemove", &TGdThingManage::RevGroundRemove},
      {"TGdThingManage.RevGroundAdd", &TGdThingManage::RevGroundAdd},
      {"TGdThingManage.RevGroundList", &TGdThingManage::RevGroundList},
      {"TGdThingManage.RevGroundMoney", &TGdThingManage::RevGroundMoney},
      {"inline 23/25", &TGdThingManage::RevPickUpRefused},
      {"inline 23/36", &TGdThingManage::RevPickUpSound},
  };
  // The handler pointer is copied into the closure, because the table is a local that is gone once
  // WireGround returns.
  for (const auto& row : rows)
    Connect.Routes().Register(row.Name, [handler = row.Handler](const TRouteCall& call) {
      if (GdThingManage) (GdThingManage.get()->*handler)(call.Text);
    });
  EffectHooks.ItemLanded = [](int32_t index) {
    if (GdThingManage) GdThingManage->ShowAt(index);
  };
  MsgBoxHooks.IsGroundItem = [](const TSe_GrBasic* element) {
    return GdThingManage && GdThingManage->IsGroundItem(element);
  };
}
