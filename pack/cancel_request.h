#pragma once

// Interrupting the pack (Ctrl-C, the editor's Cancel, a closed terminal)
// asks it to stop: it takes back what it wrote before it ends.

// From now on SIGINT, SIGTERM and SIGHUP are requests, and a closed pipe
// on the standard output no longer ends the program.
void WatchForCancelRequests();

// The signal that asked to stop, or 0 while none has.
int CancelRequest();
