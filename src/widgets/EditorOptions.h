#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "widgets/Se_Editor.h"

// Options the login and combo boxes set on an editor, applied as far as the editor in this build
// offers them (its least form keeps only text, limit and Enter).
namespace editor_options {

template <class Editor>
void SetPassword(Editor& e, bool on) {
  if constexpr (requires { e.PasswordMode = on; }) e.PasswordMode = on;
}

template <class Editor>
void SetPaste(Editor& e, bool on) {
  if constexpr (requires { e.PasteAllowed = on; }) e.PasteAllowed = on;
}

template <class Editor, class Event>
void SetOnTab(Editor& e, Event event) {
  if constexpr (requires { e.OnTab = std::move(event); }) e.OnTab = std::move(event);
}

// Lays the text out again after the editor moved to x.
template <class Editor>
void PlaceText(Editor& e, int32_t x) {
  if constexpr (requires {
                  e.SetLeft(x);
                  e.UpdateLayout();
                }) {
    e.SetLeft(x);
    e.UpdateLayout();
  }
}

template <class Editor>
int32_t TextBytes(const Editor& e) {
  return static_cast<int32_t>(e.Text.size());
}

}  // namespace editor_options
