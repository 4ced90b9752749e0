// skyglass: the query plan viewer.
#include <windows.h>

#include "dll_search.h"
#include "viewer_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    ViewerUseSafeDllSearch();
    int exitCode = 0;
    // When start-up fails, the code ViewerStart stored in exitCode is returned at once, so neither
    // the message loop nor ViewerFinish runs.
    if (!ViewerStart(instance, previous, commandLine, show, &exitCode)) return exitCode;
    exitCode = ViewerRunLoop();
    ViewerFinish();
    return exitCode;
}
