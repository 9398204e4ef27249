#pragma once
class QWidget;

// On X, Qt names a window whose title is empty after the application, so a
// window manager would show "menurun" where the caption is meant to be
// empty. From now on, whenever the window exists with an empty title (once
// created, and after every later title change), its X title properties
// are made empty again. Other platforms are left as Qt makes them.
void KeepEmptyTitleEmpty(QWidget& window);
