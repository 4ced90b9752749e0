// The display's dots per inch as a window sees them, and lengths designed
// at 96 dpi scaled to it.
#pragma once
#include <windows.h>

// The window's dpi (GetDpiForWindow where the system has it), else the
// screen's; 96 when neither answers.
int windowDpi(HWND window);

// A length designed at 96 dpi at the window's dpi, rounded.
int scaleToWindow(int length, HWND window);
