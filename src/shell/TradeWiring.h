#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the trade managers: their family-25 routes, the trade clicks on another player and the
// feature switches' trade level.
void WireTrade(TFConnect& Connect);
// The item trade window, built with the game windows.
TSe_Component* BuildTradeMenu(TForm1& Form);
// The official-silver market window.
TSe_Component* BuildCreditTradeForm(TForm1& Form);
// The auction house, its put-up dialog and its rules window.
TSe_Component* BuildAuctionForm(TForm1& Form);
TSe_Component* BuildAuctionSaleForm(TForm1& Form);
TSe_Component* BuildHelpForm(TForm1& Form);
// The general trade window.
TSe_Component* BuildTradeFNpcMenu(TForm1& Form);
// The combined trade window.
TSe_Component* BuildTradePlusMenu(TForm1& Form);
