// The platform beneath the run, as the outputs use it: unique files and
// directories, identity through links, the final target of a chain of
// links, and replacing a file. Runs in a directory of its own under the
// test's working directory.
#include "base/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace morv {
namespace {

namespace fs = std::filesystem;
using platform::FileKind;

// Runs the platform calls against the real file system and checks their results, with errno where
// a failure has a particular cause. Each fixture test gets a fresh directory: SetUp stores its
// path in dir_, the helpers resolve names beneath it, and TearDown deletes the whole tree. Tests
// therefore can reuse names such as new.c without meeting each other's files. Checks on errno come
// straight after the failing call, because later calls may overwrite it. The process and name
// tests need no files and stand outside the fixture.
class Platform : public ::testing::Test {
protected:
    void SetUp() override {
        // The call replaces this template in place with the name it made, so dir_ must be set
        // before it and holds the real path after it.
        dir_ = "platform-test-XXXXXX";
        ASSERT_TRUE(platform::create_unique_directory(dir_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that can't be opened also gives an empty string, so compare with non-empty text
        // to prove that a file exists.
        return bytes.str();
    }

    std::string dir_;
};

TEST_F(Platform, UniqueDirectoryIsNewAndNamed) {
    EXPECT_EQ(dir_.find("XXXXXX"), std::string::npos);
    EXPECT_EQ(platform::kind_of(dir_), FileKind::directory);
    std::string other = "platform-test-XXXXXX";
    ASSERT_TRUE(platform::create_unique_directory(other));
    EXPECT_NE(other, dir_);
    // This directory lies beside dir_, not in it, so TearDown would leave it behind.
    fs::remove(other);
}

TEST_F(Platform, NewFileIsBinaryAndNewOnly) {
    const int descriptor = platform::create_new_file(file("new.c"));
    ASSERT_GE(descriptor, 0);
    // Setting the mode on the descriptor makes the later check of 0640 independent of the umask.
    EXPECT_TRUE(platform::set_permissions(descriptor, 0640));
    // The stream takes over the descriptor, and fclose below closes both.
    std::FILE* stream = fdopen(descriptor, "w+b");
    std::fputs("a\nb\r\n", stream);
    // The bytes sit in the stream's buffer until flushed; a sync before this would not cover them.
    std::fflush(stream);
    EXPECT_TRUE(platform::sync_descriptor(descriptor));
    std::fclose(stream);
    EXPECT_EQ(read("new.c"), "a\nb\r\n");
    EXPECT_EQ(platform::permission_bits(file("new.c")), 0640);
    EXPECT_EQ(platform::create_new_file(file("new.c")), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(platform::create_new_file(file("missing/new.c")), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(Platform, IdentityFollowsLinks) {
    write("spec.l", "spec\n");
    write("copy.l", "spec\n");
    fs::create_hard_link(file("spec.l"), file("hard.l"));
    // A relative link target is resolved from the link's own directory, so it is given without
    // dir_.
    fs::create_symlink("spec.l", file("soft.l"));
    const auto spec = platform::file_identity(file("spec.l"));
    ASSERT_TRUE(spec);
    EXPECT_EQ(platform::file_identity(file("hard.l")), spec);
    EXPECT_EQ(platform::file_identity(file("soft.l")), spec);
    EXPECT_NE(platform::file_identity(file("copy.l")), spec);
    EXPECT_FALSE(platform::file_identity(file("missing.l")));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(Platform, KindOfTheNameAndOfWhatItReaches) {
    write("target.c", "");
    fs::create_symlink("target.c", file("link.c"));
    fs::create_symlink("nothing.c", file("dangling.c"));
    // For each name, itself is the kind expected without following a link and behind the kind
    // expected after following it.
    struct Case {
        const char* name;
        FileKind itself;
        FileKind behind;
    };
    for (const Case& c :
         {Case{"target.c", FileKind::regular, FileKind::regular}, Case{"link.c", FileKind::link, FileKind::regular},
          Case{"dangling.c", FileKind::link, FileKind::missing},
          Case{"nothing.c", FileKind::missing, FileKind::missing}}) {
        EXPECT_EQ(platform::kind_of(file(c.name)), c.itself) << c.name;
        EXPECT_EQ(platform::kind_behind(file(c.name)), c.behind) << c.name;
    }
    EXPECT_EQ(platform::kind_of(dir_), FileKind::directory);
    EXPECT_EQ(platform::kind_behind("/dev/null"), FileKind::other);
}

TEST_F(Platform, FinalTargetOfAChain) {
    fs::create_directory(file("sub"));
    write("sub/target.c", "");
    fs::create_symlink("sub/middle.c", file("first.c"));
    // The target is relative to sub: first.c leads to sub/middle.c, which leads to sub/target.c.
    // Resolving it from dir_ would give target.c, which doesn't exist.
    fs::create_symlink("target.c", file("sub/middle.c"));
    fs::create_symlink("gone.c", file("dangling.c"));
    fs::create_symlink("loop.c", file("loop.c"));
    EXPECT_EQ(platform::final_target(file("first.c")), file("sub/target.c"));
    EXPECT_EQ(platform::final_target(file("sub/target.c")), file("sub/target.c"));
    // A chain that ends at a missing file still yields that file's name; only the loop yields an
    // empty string.
    EXPECT_EQ(platform::final_target(file("dangling.c")), file("gone.c"));
    EXPECT_EQ(platform::final_target(file("loop.c")), "");
}

TEST_F(Platform, ReplaceFileTakesTheNameOverAFileOrALink) {
    write("new.c", "new\n");
    write("old.c", "old\n");
    ASSERT_TRUE(platform::replace_file(file("new.c"), file("old.c")));
    EXPECT_EQ(read("old.c"), "new\n");
    EXPECT_EQ(platform::kind_of(file("new.c")), FileKind::missing);

    write("new.c", "newer\n");
    fs::create_symlink("old.c", file("link.c"));
    ASSERT_TRUE(platform::replace_file(file("new.c"), file("link.c")));
    EXPECT_EQ(platform::kind_of(file("link.c")), FileKind::regular);
    // The link itself was replaced, so its former target keeps the earlier bytes.
    EXPECT_EQ(read("old.c"), "new\n");
    EXPECT_FALSE(platform::replace_file(file("none.c"), file("old.c")));
}

TEST_F(Platform, DirectoriesRecordsAndHardLinks) {
    EXPECT_TRUE(platform::make_directory(file("sub")));
    EXPECT_FALSE(platform::make_directory(file("sub")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(platform::owned_by_this_user(file("sub")));
    const int record = platform::create_record_file(file("sub/owner"));
    ASSERT_GE(record, 0);
    platform::close_descriptor(record);
    EXPECT_EQ(platform::create_record_file(file("sub/owner")), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(platform::make_hard_link(file("sub/owner"), file("sub/aside")));
    EXPECT_EQ(platform::file_identity(file("sub/aside")), platform::file_identity(file("sub/owner")));
    std::vector<std::string> names = platform::directory_entries(file("sub"));
    // Directory entries come in no fixed order, so they are sorted before comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"aside", "owner"}));
    EXPECT_GT(platform::modified_time(file("sub/owner")), 0);
    EXPECT_EQ(platform::modified_time(file("sub/none")), -1);
    // Removal fails while owner and aside are inside, and succeeds below once both names are gone.
    EXPECT_FALSE(platform::remove_directory(file("sub")));
    EXPECT_TRUE(platform::remove_file(file("sub/owner")) && platform::remove_file(file("sub/aside")));
    EXPECT_FALSE(platform::remove_file(file("sub/owner")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(platform::remove_directory(file("sub")));
    EXPECT_TRUE(platform::directory_entries(file("sub")).empty());
}

TEST(PlatformProcess, ThisProcessRunsAndHasAStart) {
    const long self = platform::process_id();
    EXPECT_TRUE(platform::process_running(self));
    EXPECT_NE(platform::process_start(self), 0u);
    EXPECT_EQ(platform::process_start(self), platform::process_start(self));
    // In POSIX kill, process 0 means the caller's own group, so a bare signal probe would report
    // it as running.
    EXPECT_FALSE(platform::process_running(0));
    EXPECT_FALSE(platform::host_name().empty());
}

// On POSIX a backslash is a character of the name and no name has a drive.
TEST(PlatformNames, PosixNamesStayAsTheyAre) {
    EXPECT_EQ(platform::forward_slashes("C:\\dir\\spec.l"), "C:\\dir\\spec.l");
    EXPECT_EQ(platform::drive_length("C:/dir/spec.l"), 0u);
    EXPECT_TRUE(platform::is_separator('/'));
    EXPECT_FALSE(platform::is_separator('\\'));
}

}  // namespace
}  // namespace morv
