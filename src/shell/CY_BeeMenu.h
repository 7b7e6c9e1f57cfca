#pragma once

// The three stop confirmations of the main window, shown in the message box.
class TCY_BeeMenu {
 public:
  static void AskStopWander();
  static void AskStopFeathers();
  static void AskStopProduction();
  static void CloseBox();
};
