#pragma once
#include <QIcon>
#include <QImage>

// The programs' icon (resource 128): a framed picture with a pointer over
// it, drawn by code at 32 x 32 pixels.
QImage ProgramIconImage();
QIcon ProgramIcon();
