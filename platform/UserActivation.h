// The layer's own (no Windows name): what waits for the user to come back
// to the program. `message` (wParam and lParam 0) is posted to `window`
// once, the next time the screen reports that the user activated a window
// of the program (a click, a manager's or a taskbar's choice), whichever
// thread's; what the program activates itself does not count. Asked again
// before then, it still goes once.
#pragma once

#include "platform/Types.h"

void PostOnUserActivation(HWND window, UINT message);
