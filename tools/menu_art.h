#pragma once
// The demo's pictures, drawn by code: menus in their normal and lit look,
// the editor's start-up picture and the frames of the clips.
#include <QImage>

#include "tools/demo_layout.h"

// A menu picture of kMenuWidth x kMenuHeight. The lit copy differs only
// inside the hotspot rectangles, where the buttons glow.
QImage PaintMenu(const DemoMenu& menu, bool lit);

// The picture the editor shows before a menu is opened.
QImage PaintEditorSplash();

// Frame `index` of a clip, in the clip's size.
QImage PaintClipFrame(const DemoClip& clip, int index);
