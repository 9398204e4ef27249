#pragma once
class QStyle;

// The style of the dialogs' check boxes and radio buttons. The templates
// leave room for a 13 px box or circle and a gap of a few pixels before the
// text, less than widget styles take, so these controls draw with that
// indicator and gap on top of the application's style. One instance serves
// every dialog; the application owns it. A click anywhere in such a
// control's rectangle toggles it.
QStyle* DialogButtonStyle();
