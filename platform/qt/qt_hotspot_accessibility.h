#pragma once

class DialogWindow;

// Assistive technology's view of a dialog window: its controls as Qt shows
// them, then each client target as a button named by the target, with the
// window's caption as its own name.

// Installs the accessibility factory of dialog windows, once.
void InstallHotspotAccessibility();
// Tells assistive technology that the window's targets were replaced, and
// that one of them has the focus now.
void ClientTargetsChanged(DialogWindow& window);
void ClientTargetFocused(DialogWindow& window, int index);
