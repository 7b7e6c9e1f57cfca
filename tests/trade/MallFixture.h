/*
 * Provides the shared ground of the mall tests: it installs hooks that record notices and opened
 * addresses, builds the mall's windows and tables as globals and connects them to FConnect's
 * routes. The helpers put goods in the catalogue, items in the box or bag and typed counts in a
 * dialog. The base fixture is set up first and torn down last, because the mall objects work on
 * its connection, player and logs.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "shell/MallWiring.h"
#include "tables/MallLimit.h"
#include "tables/RoleCountRd.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/CC_QuickBuyPopForm.h"
#include "trade/FDiscountItemData.h"
#include "trade/FGoodsSale.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/MallSeams.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallItemImg.h"
#include "trade/SM_MallItemPanel.h"
#include "trade/SM_MallPopForm.h"
#include "trade/StoreValueUI.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"

namespace mall_test {

using items_test::S;
using items_test::U16;
using items_test::U32;

// The trade fixture with the mall's windows and tables built; rising notices are recorded as
// "notice<size>:" and the page and gift addresses opened as "open:".
class MallTest : public trade_test::TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    namespace ms = mall_seams;
    ms::MallHooks.Notice = [this](const std::string& t, uint8_t size, uint32_t) {
      shown.push_back("notice" + std::to_string(size) + ":" + t);
    };
    // The switches are read through this at each call, so a test can change mallOn, fiveZhuOn or
    // slotGame halfway through.
    ms::MallHooks.MallOn = [this] { return mallOn; };
    ms::MallHooks.FiveZhuOn = [this] { return fiveZhuOn; };
    ms::MallHooks.SlotGameShown = [this] { return slotGame; };
    ms::MallHooks.OpenAddress = [this](const std::string& a) { shown.push_back("open:" + a); };
    FGoodsSale = std::make_unique<TFGoodsSale>();
    FDiscountItemData = std::make_unique<TFDiscountItemData>();
    SM_MallForm = std::make_unique<TSM_MallForm>();
    SM_MallPopForm = std::make_unique<TSM_MallPopForm>();
    CC_QuickBuyForm = std::make_unique<TCC_QuickBuyForm>();
    CC_QuickBuyPopForm = std::make_unique<TCC_QuickBuyPopForm>();
    SM_GSFillForm = std::make_unique<TSM_GSFillForm>();
    StoreValueUI = std::make_unique<TStoreValueUI>();
    MS_OpportunityAndFateForm = std::make_unique<TMS_OpportunityAndFateForm>();
    SteamHttpManager = std::make_unique<TSteamHttpManager>();
    // Comes after the windows are built, so that packets fed to FConnect find their receivers.
    WireMallRoutes(FConnect->Routes());
  }
  void TearDown() override {
    // The hooks hold a pointer to this fixture, so they are cleared before anything else and
    // cannot be called once it is gone.
    mall_seams::MallHooks = {};
    // The objects go in the reverse order of their creation. MallLimit and RoleCountRd are made
    // only by tests that need them, and resetting an empty pointer does nothing.
    SteamHttpManager.reset();
    MS_OpportunityAndFateForm.reset();
    StoreValueUI.reset();
    SM_GSFillForm.reset();
    CC_QuickBuyPopForm.reset();
    CC_QuickBuyForm.reset();
    SM_MallPopForm.reset();
    SM_MallForm.reset();
    FDiscountItemData.reset();
    FGoodsSale.reset();
    MallLimit.reset();
    RoleCountRd.reset();
    TradeTest::TearDown();
  }

  static rGoodsSale Goods(uint8_t category, uint8_t position, uint16_t item, uint16_t silver = 10,
                          uint8_t quantity = 1, uint16_t fiveZhu = 5) {
    rGoodsSale g;
    g.Category = category;
    g.Position = position;
    g.ItemId = item;
    g.PriceSilver = silver;
    g.PriceFiveZhu = fiveZhu;
    g.Quantity = quantity;
    return g;
  }
  // The catalogue from record 1 on, in the order given.
  void Catalogue(const std::vector<rGoodsSale>& goods) {
    // Record 0 is an empty placeholder, since goods count from 1. The count passed on leaves it
    // out.
    std::vector<rGoodsSale> records(1);
    records.insert(records.end(), goods.begin(), goods.end());
    FGoodsSale->LoadCatalogue(TFGoodsSale::PackMessage(records, uint16_t(goods.size())));
  }
  // The box slots 1..n filled with item 501.
  void FillBox(int n) {
    // Clears the 50 slots first, so a smaller n than before really frees room. An item id is
    // stored low byte first: 0xF5 + 1 * 256 = 501.
    for (int i = 1; i <= 50; ++i) Player->MallBoxes[size_t(i)] = {};
    for (int i = 1; i <= n; ++i)
      Player->MallBoxes[size_t(i)].Bytes[0] = 0xF5, Player->MallBoxes[size_t(i)].Bytes[1] = 1;
  }
  void FillBag(int n) {
    for (int i = 1; i <= 25; ++i) Player->BagItems[size_t(i)].Record = {};
    for (int i = 1; i <= n; ++i) Carry(i, Item(501, 1));
  }
  void Type(TSM_MallPopForm& pop, TSe_Editor& box, const std::string& text) {
    box.SetText(text);
    // The caps are applied by the change handler, so it is called by hand after the text is set.
    pop.CountChanged(box);
  }

  bool mallOn = true, fiveZhuOn = true, slotGame = false;
};

}  // namespace mall_test
