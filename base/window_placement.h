#pragma once

// Where a program's main window goes and how its client area is shown: a
// setting of the project (its stored words are in common/project_format.h)
// and what the dialog host is asked to do (platform/window_placement.h).
enum class WindowPlacement { TopLeft, Center, FullScreen, FullScreenScaled };
