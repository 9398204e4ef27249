#pragma once

// Whether standard error is a terminal, where progress is shown on one
// line that is written over.
bool StandardErrorIsTerminal();
