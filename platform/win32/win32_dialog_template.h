#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/resource_types.h"

// A dialog template as the system's dialog manager reads it from memory
// (DLGTEMPLATE followed by its items), built from the program's template:
// the same dialog units, font and control styles, the styles translated
// into the system's WS_, ES_, BS_, SS_ and CBS_ bits. The dialog is made
// hidden (it is shown after OnInitDialog) and of the window class named
// `className`. Controls come in template order, which is the tab order.
class Win32DialogTemplate {
 public:
  Win32DialogTemplate(const DialogTemplate& dialogTemplate, const wchar_t* className);
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(std::uint16_t value) { words_.push_back(value); }
  void DoubleWord(std::uint32_t value);
  void Text(const std::wstring& text);
  void AlignToDoubleWord();

  std::vector<std::uint16_t> words_;
};

// The window styles of the dialog and of one control.
DWORD DialogWindowStyle(const DialogTemplate& dialogTemplate);
DWORD ControlWindowStyle(const ControlTemplate& control);
