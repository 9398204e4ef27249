#pragma once
#include <QFont>

#include "platform/resource_types.h"

// The font of a dialog's controls. The templates' geometry is in the dialog
// units of their font (MS Sans Serif 8: an average letter 6 px wide, a line
// 13 px high, 1.5 x 1.625 px a unit), so the font is that very face, a
// metric-compatible copy of it that the package depends on and a hand-on
// copy carries; found by its family, or loaded from the file the package
// installs. A machine without it gets the largest default sans face whose
// letters are no wider on average, so that every text still fits.
QFont DialogFont(const DialogTemplate& dialogTemplate);

// The dialog units a font gives, as the system computes them from the
// average width of the alphabet and the line height.
struct DialogBaseUnits {
  int width = 0;
  int height = 0;
};
DialogBaseUnits BaseUnitsOf(const QFont& font);
