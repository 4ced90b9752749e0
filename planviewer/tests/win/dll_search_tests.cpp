// The viewer's library search: a plan file's folder, made current by the
// open dialog, must not supply libraries.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dll_search.h"

namespace {

// The running test program's folder, cut at the last backslash. The test expects prismdsp.dll to
// sit there.
std::string programFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

// Gives "" for a null module, so a failed load adds nothing to a message.
std::string moduleFile(HMODULE module)
{
    char path[MAX_PATH] = {0};
    if (module) GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

} // namespace

// A copy of a library under a new name is placed in a temporary folder that is then made current.
// Loading that name must fail, while the program folder's own library must still load from there.
TEST(ViewerDllSearch, CurrentDirectoryIsNotSearched)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "skyglass_cwd_probe";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((programFolder() + "\\prismdsp.dll").c_str(),
                          (folder + "\\skyglass_probe.dll").c_str(), FALSE))
        << "copy into " << folder;
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);

    // Called before the directory change, so both loads below run under the search order it sets.
    EXPECT_TRUE(ViewerUseSafeDllSearch()) << "the default directories can be set here";
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str())) << folder;
    HMODULE probe = LoadLibraryA("skyglass_probe.dll");
    EXPECT_EQ(probe, nullptr) << "loaded from the current directory: " << moduleFile(probe);
    if (probe) FreeLibrary(probe);
    HMODULE own = LoadLibraryA("prismdsp.dll");
    EXPECT_STRCASEEQ(moduleFile(own).c_str(), (programFolder() + "\\prismdsp.dll").c_str())
        << "the program's folder is still searched";
    if (own) FreeLibrary(own);

    // The directory is restored first, because Windows will not remove a folder that is a
    // process's current directory.
    SetCurrentDirectoryA(previous);
    DeleteFileA((folder + "\\skyglass_probe.dll").c_str());
    RemoveDirectoryA(folder.c_str());
}
