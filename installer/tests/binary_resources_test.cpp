// Every binary of ours carries the product version and the two programs the
// application manifest. Checks the build's folder (beside this program), or
// with VIGIL_BINARY_DIR set an installed folder: there the installed files
// must be present and the others absent.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vigil_version.h"

namespace {

// One binary to check; its two flags decide what each test expects of it.
struct Binary {
    const char* file;
    bool installed;     // part of the MSI
    bool hasManifest;   // a program with the application manifest
};

// In the build folder every entry must exist. In an installed folder, entries with installed false
// must be absent and get no further checks. OriginalFilename is compared with these names without
// regard to case, so upper-case names still match.
const Binary kBinaries[] = {
    {"vigilkit.exe", true, true},        {"skyglass.exe", true, true},
    {"VIGILKIT.DLL", true, false},       {"lexicord.dll", true, false},
    {"keyhh.exe", true, false},          {"prismdsp.dll", true, false},
    {"gantry32.dll", false, false},      {"partial_utils.dll", false, false},
    {"wincmd.exe", false, false},        {"qpfwrite.exe", false, false},
    {"vigilkit_gui_tests.exe", false, true}, {"skyglass_gui_tests.exe", false, true},
};

// The folder of the running test program: its module path cut before the last backslash or slash.
// A path with neither separator comes back whole, because substr up to npos keeps everything.
std::string ownFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/"));
}

// The folder under test, and whether it is an installed one.
std::string folder(bool* installed)
{
    // An empty variable counts as unset, so the build folder is tested.
    const char* dir = std::getenv("VIGIL_BINARY_DIR");
    *installed = dir && *dir;
    return *installed ? std::string(dir) : ownFolder();
}

// Any file system entry counts, including a folder of that name.
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Reads one string of the version block under the first language and code page in its translation
// table. Language 0x1234 with code page 0x00ab gives the key \StringFileInfo\123400ab\<name>.
// Failures come back as texts beginning with '<', which the check on the descriptive strings
// relies on. The reported size counts the terminating NUL, which is dropped from the result.
std::string stringValue(const std::vector<char>& block, const char* name)
{
    struct Translation { WORD language, codePage; };
    Translation* t = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&t), &size) ||
        size < sizeof(Translation))
        return "<no translation>";
    char key[128];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", t->language, t->codePage, name);
    char* text = nullptr;
    if (!VerQueryValueA(block.data(), key, reinterpret_cast<void**>(&text), &size) || !text) return "<missing>";
    return std::string(text, size > 0 && text[size - 1] == '\0' ? size - 1 : size);
}

std::string manifestOf(const std::string& path)
{
    // Maps the file as data only, so none of its code runs. Manifest resource 1 must be copied
    // before FreeLibrary unmaps the bytes that LockResource points into. A file that cannot be
    // loaded, or has no such resource, gives an empty text.
    HMODULE m = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!m) return "";
    std::string text;
    HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    if (r) {
        HGLOBAL g = LoadResource(m, r);
        const char* data = g ? static_cast<const char*>(LockResource(g)) : nullptr;
        if (data) text.assign(data, SizeofResource(m, r));
    }
    FreeLibrary(m);
    return text;
}

TEST(BinaryResources, EveryBinaryCarriesTheProductVersion)
{
    bool installed = false;
    const std::string dir = folder(&installed);
    for (const Binary& b : kBinaries) {
        const std::string path = dir + "\\" + b.file;
        if (installed && !b.installed) {
            EXPECT_FALSE(exists(path)) << b.file << " must not be in the installed folder " << dir;
            continue;
        }
        // ASSERT ends the whole test here, so binaries listed after a missing one go unchecked in
        // that run.
        ASSERT_TRUE(exists(path)) << "expected " << path;
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << b.file << ": no VERSIONINFO (error " << GetLastError() << ")";
        std::vector<char> block(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data())) << b.file;

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) &&
                    fixedSize >= sizeof(VS_FIXEDFILEINFO)) << b.file << ": no fixed version part";
        // MAKELONG puts the minor number in the low word and the major number in the high word, so
        // 10.30 gives 0x000A001E. HIWORD and LOWORD print it back as major.minor. The low words,
        // build and revision, must both be 0.
        const DWORD wantMS = MAKELONG(VIGIL_VERSION_MINOR, VIGIL_VERSION_MAJOR);
        EXPECT_EQ(fixed->dwFileVersionMS, wantMS) << b.file << ": file version "
            << HIWORD(fixed->dwFileVersionMS) << "." << LOWORD(fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwFileVersionLS, 0u) << b.file;
        EXPECT_EQ(fixed->dwProductVersionMS, wantMS) << b.file << ": product version "
            << HIWORD(fixed->dwProductVersionMS) << "." << LOWORD(fixed->dwProductVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, 0u) << b.file;

        // The product version text is held both to a fixed text and to the header's text, so the
        // two must agree.
        EXPECT_EQ(stringValue(block, "ProductVersion"), "10.30") << b.file;
        EXPECT_EQ(stringValue(block, "ProductVersion"), VIGIL_VERSION_TEXT) << b.file;
        EXPECT_EQ(stringValue(block, "CompanyName"), VIGIL_COMPANY_NAME) << b.file;
        EXPECT_EQ(lstrcmpiA(stringValue(block, "OriginalFilename").c_str(), b.file), 0)
            << b.file << ": OriginalFilename " << stringValue(block, "OriginalFilename");
        for (const char* name : {"FileDescription", "ProductName", "FileVersion"}) {
            const std::string v = stringValue(block, name);
            // An empty value, or a failure marker from stringValue, fails the check.
            EXPECT_FALSE(v.empty() || v[0] == '<') << b.file << ": " << name << " is '" << v << "'";
        }
    }
}

TEST(BinaryResources, ProgramsCarryTheApplicationManifest)
{
    bool installed = false;
    const std::string dir = folder(&installed);
    // Each entry is searched for as an exact substring of the manifest text, so quoting and
    // spacing must match exactly; their order is free.
    const char* const kEntries[] = {
        "name=\"Microsoft.Windows.Common-Controls\"",
        "version=\"6.0.0.0\"",
        "publicKeyToken=\"6595b64144ccf1df\"",
        ">true/pm</dpiAware>",
        ">PerMonitorV2, PerMonitor</dpiAwareness>",
        "level=\"asInvoker\"",
    };
    for (const Binary& b : kBinaries) {
        // Programs without the manifest are skipped, and so are binaries that are not installed
        // when an installed folder is checked.
        if (!b.hasManifest || (installed && !b.installed)) continue;
        const std::string text = manifestOf(dir + "\\" + b.file);
        ASSERT_FALSE(text.empty()) << b.file << ": no RT_MANIFEST resource 1";
        for (const char* entry : kEntries)
            EXPECT_NE(text.find(entry), std::string::npos) << b.file << ": manifest lacks " << entry;
    }
}

} // namespace
