/*
 * Checks where the program looks for its gear, configuration and temporary files. The folder tests
 * set environment variables through ScopedEnv, which restores them at the end of its scope, so the
 * cases do not affect each other or later tests. The temporary-file test works on the real file
 * system and checks owner, permissions and names there.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or with null, removes) one environment variable and puts the old value back afterwards.
class ScopedEnv
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object; string literals
    // do. The old value is copied before the change, because setenv may invalidate what getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the end of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(Paths, GearAndConfigFoldersFollowTheEnvironment)
{
    ScopedEnv home("HOME", "/home/rigger");
    struct Case { const char* gearDir; const char* dataHome; const char* configHome; const char* gear; const char* config; };
    // KELVANE_GEAR_DIR wins for the gear folder, and an empty value counts as unset. Next comes
    // XDG_DATA_HOME, then .local/share under HOME. A relative or empty XDG value is passed over,
    // and a trailing slash is dropped.
    const Case cases[] = {
        {"/srv/gear/", "/d", "/c", "/srv/gear", "/c/Quoril/Kelvane"},
        {nullptr, "/d/", "/c/", "/d/Quoril/Kelvane/Gear", "/c/Quoril/Kelvane"},
        {nullptr, nullptr, nullptr, "/home/rigger/.local/share/Quoril/Kelvane/Gear", "/home/rigger/.config/Quoril/Kelvane"},
        {nullptr, "relative", "", "/home/rigger/.local/share/Quoril/Kelvane/Gear", "/home/rigger/.config/Quoril/Kelvane"},
        {"", "/d", "/c", "/d/Quoril/Kelvane/Gear", "/c/Quoril/Kelvane"},
    };
    for (const Case& c : cases)
    {
        ScopedEnv gear("KELVANE_GEAR_DIR", c.gearDir);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(GetGearFolder(), c.gear) << (c.gearDir ? c.gearDir : "-") << " " << (c.dataHome ? c.dataHome : "-");
        EXPECT_EQ(GetUserConfigFolder(), c.config) << (c.configHome ? c.configHome : "-");
    }

    // A relative gear folder is taken from the working folder.
    ScopedEnv gear("KELVANE_GEAR_DIR", "rel/gear");
    EXPECT_EQ(GetGearFolder(), wxString::FromUTF8((std::filesystem::current_path() / "rel/gear").string()));
}

TEST(Paths, ProgramFolderHoldsTheRunningProgram)
{
    const std::filesystem::path folder(GetProgramFolder().utf8_string());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(folder / "test_platform"));
}

TEST(Paths, PrivateTempFolderAndExclusiveFiles)
{
    const std::string folder = GetPrivateTempFolder().utf8_string();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(GetPrivateTempFolder().utf8_string(), folder);
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder would fail the S_ISDIR check.
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());

    std::set<std::string> names;
    for (int i = 0; i < 20; ++i)
    {
        const std::string file = CreatePrivateTempFile("~Zt-ReadToPointer-", ".png").utf8_string();
        ASSERT_FALSE(file.empty());
        const std::filesystem::path p(file);
        EXPECT_EQ(p.parent_path().string(), folder);
        EXPECT_EQ(p.filename().string().rfind("~Zt-ReadToPointer-", 0), 0u) << file;
        EXPECT_EQ(p.extension(), ".png");
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        names.insert(file);
    }
    // The files are not removed between calls, so 20 different names show that none was handed out
    // twice.
    EXPECT_EQ(names.size(), 20u);

    // A slash in the prefix or the suffix could lead out of the private folder. Such a call
    // returns an empty path.
    for (const char* prefix : {"../escape", "a/b"})
        EXPECT_TRUE(CreatePrivateTempFile(prefix, "").empty()) << prefix;
    EXPECT_TRUE(CreatePrivateTempFile("~Zt", "/x").empty());

    // A cleaner that removes the folder does not break later files.
    std::filesystem::remove_all(folder);
    // The folder is made again on demand, with the same 0700 permissions as before.
    const std::string again = CreatePrivateTempFile("~Zt", "").utf8_string();
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(std::filesystem::exists(again));
    ASSERT_EQ(lstat(GetPrivateTempFolder().utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}
