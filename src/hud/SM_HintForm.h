#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/LH_StringList.h"
#include "widgets/Se_panel.h"

// The hint box list widgets paint beside the line under the mouse: one line (ShowText) or several
// lines split at carriage returns (ShowLines). It keeps no state between calls but its lines and
// shows only while a caller paints it.
class TSM_HintForm : public TSe_panel {
 public:
  static constexpr int32_t kLineHeight = 18;
  static constexpr uint32_t kWhite = 0xFFFFFF;

  TSM_HintForm();

  void ShowText(int32_t X, int32_t Y, const std::string& Text);
  void ShowLines(int32_t X, int32_t Y, const std::string& Text);
  // Lines already split, the last one at (X, Y).
  void ShowList(int32_t X, int32_t Y, const TLH_StringList& List);
  void Hide() override;
  void Paint() override;
  int32_t TextWidth() const;

  TLH_StringList Lines;
  uint8_t DrawLayer = 0;  // 1: the side window

 private:
  // Sizes the box for its lines and puts it at (X, Top), flipped at the screen's edges.
  void Place(int32_t X, int32_t Top, int32_t Y);
};

inline std::unique_ptr<TSM_HintForm> SM_HintForm;
