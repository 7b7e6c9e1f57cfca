#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TCY_ModifyMemo;
class TSe_FixedButton;
class TSe_ScrollButton;
class TSe_panel;

// The charter editor: the army's charter, edited within 200 bytes and published (39/9); a published
// charter (39/11) reaches the army window and the chat log.
class TSe_ChangeDeclareForm : public TSe_Form {
 public:
  TSe_ChangeDeclareForm();

  void Show() override;
  void Paint() override;
  void Publish();
  // 39/11: a charter was published.
  void RevCharter(std::string_view Payload);
  // The memo's text as it stands (line breaks included).
  const std::string& Text() const;
  // Fills the memo with a text of its own (the new army's help text).
  void SetText(const std::string& Text);

  TSe_panel* MemoPanel = nullptr;
  TCY_ModifyMemo* Memo = nullptr;
  TSe_ScrollButton* Scroll = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  int32_t TitlePicture = -1;
};

inline std::unique_ptr<TSe_ChangeDeclareForm> Se_ChangeDeclareForm;
