// The program from start to end, as the entry point runs it: saved files, window setup, the
// main loop, then "play.url" handed to the desktop. Backends are chosen before the call.
#pragma once

/// Returns the process exit code (0). Main thread only; may run again once it has returned.
int RunApplication();
