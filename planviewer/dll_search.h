// The viewer's library search: the program's folder and the system folders,
// never the current directory (a plan file's folder may hold anything).
#pragma once

// Run first thing at start-up. False where the system can only drop the
// current directory from the search.
bool ViewerUseSafeDllSearch();
