#pragma once

// The window class of the programs' dialogs, registered on first use: the
// dialog manager's window procedure with the room it needs, the programs'
// icon (resource `iconId`), an own device context per window (CS_OWNDC:
// one client-area context for the window's life) and double clicks.
const wchar_t* DialogClassName(int iconId);
