#pragma once
#include <memory>
#include <string>

#include "widgets/LH_Form.h"

class TSe_Button;
class TSe_Memo;
class TSe_ScrollButton;

// The program folder help texts are read below; the executable's folder while empty.
inline std::string HelpTextRoot;

// A standard dialog with a read-only scrolling text: the help and rule texts read from files.
class TLH_DirectionForm : public TLH_Form {
 public:
  TLH_DirectionForm();

  // Adds the lines of Folder\FileName below the program folder, each behind Indent (four blanks
  // unless given); the memo is not cleared first. A missing file adds nothing.
  void LoadTextFile(const std::string& Folder, const std::string& FileName,
                    const std::string& Indent = "    ");
  void LayoutControls();

  void SetupPicture(const std::string& Name, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    bool UseSourceRect, int32_t SrcX = 0, int32_t SrcY = 0, int32_t SrcWidth = 0,
                    int32_t SrcHeight = 0) override;
  void SetSize(int32_t NewWidth, int32_t NewHeight) override;

  TSe_Memo* Memo = nullptr;
  TSe_ScrollButton* ScrollBar = nullptr;
  TSe_Button* LineUpButton = nullptr;
  TSe_Button* LineDownButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;
};

inline std::unique_ptr<TLH_DirectionForm> LH_DirectionForm;
