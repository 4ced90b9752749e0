// The run-time binding of the utilities library: where it is looked for,
// what a missing library or export answers, and unloading.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/utils_binding.h"
#include "support/sim_control.h"
#include "zapp/seams.h"

namespace {

// Install keys under HKEY_LOCAL_MACHINE whose InstallDir value the binding reads to find the
// library under <dir>\bin. ExpandStringInstallDirIsSkipped relies on the client key being looked
// at before the workgroup key.
const char kClientKey[] = "SOFTWARE\\Orvanel Software\\Products\\Orvanel.SQL Client\\InstallInfo";
const char kWorkgroupKey[] = "SOFTWARE\\Orvanel Software\\Products\\Orvanel.SQL Workgroup\\InstallInfo";
const char kServerKey[] = "SOFTWARE\\Orvanel Software\\Products\\Orvanel.SQL NT Server\\InstallInfo";

// Folder of the running test program, taken as the module path cut at its last backslash. The
// simulated engine gantry32.dll sits here, and makeInstallTree copies it from this folder.
std::string exeDir()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\'));
}

std::string moduleFile(void* module)
{
    // The buffer is zeroed first, so a failed lookup returns an empty string. With a null module
    // the call reports the executable's own path.
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(static_cast<HMODULE>(module), path, MAX_PATH);
    return path;
}

// Writes dir as the InstallDir value, with its terminating NUL counted in the size. type lets a
// test store the same text as REG_EXPAND_SZ. RegCreateKeyExA opens the key or creates the whole
// path.
void setInstallDir(const char* key, const std::string& dir, DWORD type = REG_SZ)
{
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(k, "InstallDir", 0, type, reinterpret_cast<const BYTE*>(dir.c_str()),
                   static_cast<DWORD>(dir.size() + 1));
    RegCloseKey(k);
}

// An install tree <temp>\<name>\bin\<file> holding a copy of the simulated
// engine under the given file name.
std::string makeInstallTree(const std::string& name, const std::string& file)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string root = std::string(temp) + name;
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\bin").c_str(), nullptr);
    // Creating a directory that already exists just fails, and CopyFileA with FALSE overwrites, so
    // a rerun reuses and refreshes the same tree.
    CopyFileA((exeDir() + "\\gantry32.dll").c_str(), (root + "\\bin\\" + file).c_str(), FALSE);
    return root;
}

class Binding : public ::testing::Test {
protected:
    // Each test starts with none of the three install keys, so only the keys a test writes can
    // steer the search.
    void SetUp() override { clearKeys(); }
    void TearDown() override
    {
        // Passing null restores the default library name, so a name set by one test does not carry
        // into the next.
        setUtilsLibraryFileName(nullptr);
        clearKeys();
    }
    static void clearKeys()
    {
        for (const char* key : {kClientKey, kWorkgroupKey, kServerKey})
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    }
    // Holds the message boxes raised during a test in boxes, which the tests count and inspect.
    zapp::SeamRecorder seams;
};

} // namespace

TEST_F(Binding, InstallDirWithAndWithoutTrailingBackslash)
{
    // Each case has its own file name and tree, so the module bound in the first case cannot
    // satisfy the second. Both cases must resolve to root\bin\file.
    static const struct { const char* file; const char* suffix; } cases[] = {
        {"gantry_a.dll", ""},
        {"gantry_b.dll", "\\"},
    };
    for (const auto& t : cases) {
        const std::string root = makeInstallTree(std::string("vigil_bind_") + t.file, t.file);
        setInstallDir(kClientKey, root + t.suffix);
        setUtilsLibraryFileName(t.file);
        unsigned char record[20];
        // The first call into the library binds it. Every test here calls it with handle -1 and a
        // 20-byte record.
        EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 0) << t.file;
        ASSERT_TRUE(utilsLibraryLoaded()) << t.file;
        EXPECT_STRCASEEQ(moduleFile(utilsLibraryModule()).c_str(),
                         (root + "\\bin\\" + t.file).c_str())
            << "install dir '" << root << t.suffix << "'";
    }
    EXPECT_TRUE(seams.boxes.empty()) << "no box when the library is found";
}

TEST_F(Binding, ExpandStringInstallDirIsSkipped)
{
    const std::string skipped = makeInstallTree("vigil_bind_expand", "gantry_c.dll");
    const std::string used = makeInstallTree("vigil_bind_next", "gantry_c.dll");
    // The client key points at a valid tree but is stored as REG_EXPAND_SZ. The workgroup tree
    // holds the same file name, so only the loaded path shows which key was taken.
    setInstallDir(kClientKey, skipped, REG_EXPAND_SZ);
    setInstallDir(kWorkgroupKey, used);
    setUtilsLibraryFileName("gantry_c.dll");
    unsigned char record[20];
    EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 0);
    EXPECT_STRCASEEQ(moduleFile(utilsLibraryModule()).c_str(), (used + "\\bin\\gantry_c.dll").c_str())
        << "the REG_EXPAND_SZ key must be passed over for the next one";
}

TEST_F(Binding, MissingLibraryShowsBoxOnEveryCall)
{
    // No file by this name exists, so binding fails on each call. The test expects 8005 and a new
    // task-modal, ownerless box per call rather than one remembered failure.
    setUtilsLibraryFileName("no_such_utils.dll");
    unsigned char record[20];
    EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 8005);
    EXPECT_EQ(DBUStart(nullptr), 8005);
    EXPECT_FALSE(utilsLibraryLoaded());
    ASSERT_EQ(seams.boxes.size(), 2u) << "one box per call while the library is missing";
    for (const auto& box : seams.boxes) {
        EXPECT_EQ(box.caption, "VIZ");
        EXPECT_EQ(box.text, "UtilsIfc: Returning Status: 0");
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_TRUE(box.flags & MB_TASKMODAL) << "flags " << box.flags;
    }
}

TEST_F(Binding, MissingExportAnswers8005WithoutBox)
{
    // This library is found but lacks some exports. The test expects present exports to run and
    // missing ones to answer 8005 without a box.
    setUtilsLibraryFileName("partial_utils.dll");
    unsigned char record[20];
    EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 0) << "present export is called";
    unsigned char out[68];
    EXPECT_EQ(DBUGetInfo(-1, 5, 15, 0, nullptr, sizeof out, out), 8005);
    int32_t handle = 0;
    EXPECT_EQ(DBUConnect("srv", "u", "p", &handle), 8005);
    EXPECT_TRUE(seams.boxes.empty()) << "a missing export shows no box";
}

TEST_F(Binding, StopUnloadsTheLibrary)
{
    // No name is set, so Start binds the default library, gantry32.dll, which the check below
    // looks up by that name.
    ASSERT_EQ(DBUStart(nullptr), 0);
    ASSERT_TRUE(utilsLibraryLoaded());
    HMODULE module = static_cast<HMODULE>(utilsLibraryModule());
    EXPECT_EQ(DBUStop(nullptr), 0);
    EXPECT_FALSE(utilsLibraryLoaded());
    // GetModuleHandleA returns null only once no reference to the module is left, so this shows
    // Stop released every load the binding made.
    EXPECT_EQ(GetModuleHandleA("gantry32.dll"), nullptr) << "module " << module << " still loaded";
    // The next call binds it again.
    unsigned char record[20];
    EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 0);
    EXPECT_TRUE(utilsLibraryLoaded());
}

TEST_F(Binding, FailedStopKeepsTheLibrary)
{
    SimControl sim;
    sim.load(R"({"local": {"components": {"0": {"kind": 1, "major": 1}}}})");
    ASSERT_EQ(DBUStart(nullptr), 0);
    // The next Stop of the simulated engine fails with 4051. The library must stay bound, and the
    // following Stop, which succeeds, must unload it.
    sim.fail(SimOp::Stop, -1, 4051);
    EXPECT_EQ(DBUStop(nullptr), 4051);
    EXPECT_TRUE(utilsLibraryLoaded()) << "only a successful stop lowers the count";
    EXPECT_EQ(DBUStop(nullptr), 0);
    EXPECT_FALSE(utilsLibraryLoaded());
}

// Under the safe search a library in the current directory is not found by
// plain name, while the install keys and the program's folder still are.
TEST_F(Binding, SafeSearchSkipsTheCurrentDirectory)
{
    // A copy of the engine under a name that only this directory holds, so a successful plain-name
    // load could only have come from the current directory.
    const std::string probeDir = makeInstallTree("vigil_cwd_probe", "vigil_cwd_probe.dll") + "\\bin";
    const std::string keyed = makeInstallTree("vigil_safe_keyed", "gantry_s.dll");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);

    // Expected to succeed before the plain-name load below, which must then pass over the current
    // directory set on the next line.
    EXPECT_TRUE(useSafeDllSearch()) << "the default directories can be set here";
    ASSERT_TRUE(SetCurrentDirectoryA(probeDir.c_str())) << probeDir;
    HMODULE fromCwd = LoadLibraryA("vigil_cwd_probe.dll");
    EXPECT_EQ(fromCwd, nullptr) << "loaded from the current directory: " << moduleFile(fromCwd);
    if (fromCwd) FreeLibrary(fromCwd);

    // One name is reachable only through the client key. The default name, with no key set, is
    // found only in the program's folder. clearKeys at the top of each pass drops the key left by
    // the previous one.
    static const struct { const char* file; bool keyed; std::string expected; } cases[] = {
        {"gantry_s.dll", true, keyed + "\\bin\\gantry_s.dll"},
        {"gantry32.dll", false, exeDir() + "\\gantry32.dll"},
    };
    for (const auto& t : cases) {
        clearKeys();
        if (t.keyed) setInstallDir(kClientKey, keyed);
        setUtilsLibraryFileName(t.file);
        unsigned char record[20];
        EXPECT_EQ(DBUGetVersion(-1, 0, 0, sizeof record, record), 0) << t.file;
        ASSERT_TRUE(utilsLibraryLoaded()) << t.file;
        EXPECT_STRCASEEQ(moduleFile(utilsLibraryModule()).c_str(), t.expected.c_str()) << t.file;
    }
    // Restores the directory saved above so later tests run from their usual current directory.
    SetCurrentDirectoryA(previous);
    EXPECT_TRUE(seams.boxes.empty()) << "no box when the library is found";
}
