#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TCL_ComboBox;
class TSe_Editor;
class TSe_FixedButton;
class TSe_GrBasic;

// Pieces the chat-room windows share.
namespace chat_room {

inline constexpr uint32_t kEditorText = 0xF6F6F6, kOutline = 0x1E2F40, kLabel = 0x91EBF4;

TSe_FixedButton* Button(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                        std::function<void()> Action, const char* HintUtf8 = nullptr);
// A framed editor; a password editor shows "*" and takes letters, digits and two-byte characters.
TSe_Editor* Editor(TSe_GrBasic* Parent, int32_t X, int32_t Y, int32_t MaxBytes, bool Password);
// A category box that cannot be typed into, holding the eight categories, the first chosen.
TCL_ComboBox* CategoryBox(TSe_GrBasic* Parent, int32_t X, int32_t Y, uint32_t TextColor);
void CentreOnScreen(TSe_GrBasic& Window);
// The short message box for 2000 ms.
void Box(const std::string& Big5Text);
void Box(const char* Utf8);

}  // namespace chat_room
