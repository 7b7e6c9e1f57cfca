#pragma once
#include <cstdint>

class TLH_Form;
class TLH_RoleImage;

// The frame of the two try-on previews ("Form_Hairdye2", 222 x 277, title "icon_Hairdye"): the
// figure at (X, Y), its two turn buttons and the close button. Returns the figure.
TLH_RoleImage* BuildPreviewWindow(TLH_Form& Window, int32_t X, int32_t Y);
