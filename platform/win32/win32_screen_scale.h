#pragma once

// The screen's scale against the classic 96 dpi (1.5 at 144 dpi, 2 at
// 192), read once. The programs declare themselves aware of the screen's
// resolution (their manifest), so the system scales nothing for them: the
// windows show the programs' pixels at this scale themselves, as the
// desktops of other systems do at a device pixel ratio.
double ScreenScale();
