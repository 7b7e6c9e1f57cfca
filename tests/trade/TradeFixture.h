#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "items/ItemFixture.h"
#include "render/Se_CachePicDB.h"
#include "shell/TradeWiring.h"
#include "support/PictureFixtures.h"
#include "support/PictureScreen.h"
#include "tables/FSceneSet.h"
#include "trade/CY_TradeImage.h"
#include "trade/CY_TradeMenu.h"
#include "trade/TradeCommon.h"
#include "trade/TradeFNpcManage.h"
#include "trade/TradeManage.h"
#include "trade/TradePlusManage.h"
#include "trade/TradeSeams.h"
#include "widgets/CL_TalkMsgForm.h"

namespace trade_test {

using items_test::S;
using items_test::U32;

// The item fixture with the trade managers wired, the item trade window built, the local player
// (id 10) and other players on the map; family-25 messages go through the routes.
class TradeTest : public items_test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireTrade(*FConnect);
    CY_TradeMenu = std::make_unique<TCY_TradeMenu>();
    Player->SetId(10);
    Player->Name = "Me";
    character_seams::HudHooks.CursorMode = [this] { return cursor; };
  }
  void TearDown() override {
    trade_seams::TradeHooks = {};
    CY_TradeMenu.reset();
    TradeManage.reset();
    TradeFNpcManage.reset();
    TradePlusManage.reset();
    TeamQuestionBox.reset();
    FSceneSet.reset();
    ItemTest::TearDown();
  }
  TPlayers& Other(int32_t id, const std::string& name, uint16_t level = 40) {
    TPlayers* p = HumManage->ShowPlayer(id);
    p->Name = name;
    p->Level = level;
    return *p;
  }
  void Click(const TPlayers& p) {
    HumManage->ClickKind = kKindPlayer;
    HumManage->ClickSlot = HumManage->FindHumanSlot(p.Id);
  }
  void Scene(uint8_t rules) {
    FSceneSet = std::make_unique<TFSceneSet>();
    std::string record = tables_test::Record(table_rows::kSceneSet, 1001);
    tables_test::PutU16(record, 34, 1001);
    record[44] = char(rules);
    FSceneSet->LoadFromBytes(tables_test::WriteFile(table_rows::kSceneSet, {record}));
    Player->SceneNumber = 1001;
  }
  void Trade(const std::string& payload) { FConnect->RevMsg(25, payload); }
  TCY_TradeImage& Own(int n) { return *CY_TradeMenu->OwnIcons[size_t(n)]; }
  TCY_TradeImage& Partner(int n) { return *CY_TradeMenu->PartnerIcons[size_t(n)]; }
  // Opens the window with the partner 20 through 25/1.
  void OpenWith(int32_t id = 20) {
    Other(id, "Ann");
    Trade("\x01" + U32(uint32_t(id)));
  }
  void Press(TCY_TradeImage& icon) { icon.LeftMouseDown(0, icon.X, icon.Y); }

  uint8_t cursor = 0;
};

// A black Width x Height screen that the picture cache draws on, from solid pictures written into a
// temporary skin folder; the cache goes with it.
class PictureScreen {
 public:
  struct Solid {
    std::string name;
    int w, h;
    pictures_test::Rgb colour;
  };
  PictureScreen(int Width, int Height, const std::vector<Solid>& Pictures)
      : screen_(Width, Height, Write(folder_, Pictures)), pixels(screen_.pixels) {}
  uint16_t At(int x, int y) const { return screen_.At(x, y); }

 private:
  static const pictures_test::TempFolder& Write(pictures_test::TempFolder& Folder,
                                                const std::vector<Solid>& Pictures) {
    for (const Solid& p : Pictures)
      Folder.Write("menu/skins/default/" + p.name + ".bmp", pictures_test::SolidBmp24(p.w, p.h, p.colour));
    return Folder;
  }
  pictures_test::TempFolder folder_;
  testsupport::PictureScreen screen_;

 public:
  std::vector<uint16_t>& pixels;
};

// Confirming latches a trade window's button until the window is shown for the next trade.
template <class Window>
void ExpectConfirmLatchesUntilTheNextTrade(Window& Menu) {
  EXPECT_FALSE(Menu.TradeButton->Latched);
  Menu.ConfirmTrade();
  EXPECT_TRUE(Menu.TradeButton->Latched);
  Menu.Show();
  EXPECT_FALSE(Menu.TradeButton->Latched);
}

// The hint of the first child of the window that covers (X, Y) and has one.
inline std::string HintAt(const TSe_GrBasic& Window, int32_t X, int32_t Y) {
  for (const TSe_GrBasic* c : Window.Children)
    if (c->Visible && X >= c->X && X < c->X + c->Width && Y >= c->Y && Y < c->Y + c->Height &&
        !c->GetHintText().empty())
      return c->GetHintText();
  return {};
}

}  // namespace trade_test
