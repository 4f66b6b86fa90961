// Sheet failures that only POSIX limits and permissions can bring about,
// each checked in a child process that may change its limits and identity.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "avatar/avatar.h"
#include "console/platform.h"
#include "sheet/sheet.h"
#include "test_support.h"

namespace {

class SheetFaultTest : public ConsoleTest {
 protected:
  ScratchDirectory scratch_;
};

// Runs `check` in a child process, whose identity and limits it may change
// freely; true when the check held there.
template <typename Check>
bool holds_in_child(Check check) {
  pid_t child = fork();
  if (child == 0) _exit(check() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SheetFaultTest, AFullDiskLeavesTheEarlierSheetAsItWas) {
  save_character_info_to_file("Kell", 1, "Stocky Build", 1, 3, 4);
  const std::string earlier = read_file("chara_name/Kell_stats.txt");
  output();
  output_.text.clear();
  avatar_stats.values[0] = 99;  // a sheet that differs from the earlier one
  EXPECT_TRUE(holds_in_child([this] {
    platform_console_setup();           // as at the start of the program
    const rlimit limit = {1024, 1024};  // the disk is full after 1 KB
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    save_character_info_to_file("Kell", 1, "Stocky Build", 1, 3, 4);
    return output() ==
           "Debug: character_name = Kell\n"
           "Debug: character_Gender = 1\n"
           "Debug: adv_body_type = Stocky Build\n"
           "Debug: eye_Type = 1\n"
           "Debug: chara_Form_Height = 3\n"
           "Debug: weapon_Type = 4\n"
           "Debug: getCharacterFormHeight called with value: 3\n"
           "Error: Could not write file chara_name/Kell_stats.txt.\n";
  }));
  EXPECT_EQ(read_file("chara_name/Kell_stats.txt"), earlier);
  EXPECT_EQ(directory_entries("chara_name"), std::vector<std::string>{"Kell_stats.txt"});
}

// Permissions bind only ordinary users, so the check runs as one.
constexpr uid_t kPlayer = 65534;
template <typename Check>
bool holds_as_unprivileged_user(Check check) {
  return holds_in_child([&check] {
    if (geteuid() == 0 && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) return false;
    return check();
  });
}

TEST_F(SheetFaultTest, ADirectoryThatCannotBeCreatedOrWritten) {
  ASSERT_EQ(chmod(".", 0555), 0);
  EXPECT_TRUE(holds_as_unprivileged_user([this] {
    save_character_info_to_file("Ayla", 2, "Big Jugs", 2, 2, 2);
    return output().find("Error: Could not create directory chara_name.\n") != std::string::npos;
  }));
  ASSERT_EQ(chmod(".", 0777), 0);
  ASSERT_EQ(mkdir("chara_name", 0555), 0);
  EXPECT_TRUE(holds_as_unprivileged_user([this] {
    save_character_info_to_file("Ayla", 2, "Big Jugs", 2, 2, 2);
    return output().find("Error: Could not open file chara_name/Ayla_stats.txt for writing.\n") !=
           std::string::npos;
  }));
  EXPECT_FALSE(file_exists("chara_name/Ayla_stats.txt"));
}

// In a shared working directory (world-writable and sticky, as /tmp is)
// anyone may make chara_name a link to a directory of their own. The sheet
// follows a link of the player's or root's only, whatever the kernel's
// protected-symlinks setting; another user's link is an unusable chara_name.
TEST_F(SheetFaultTest, AChara_nameLinkIsFollowedOnlyWhenThePlayerOrRootOwnsIt) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other owners need root to make";
  struct LinkCase {
    const char* owner;
    uid_t uid;
    bool followed;
  };
  // clang-format off
  const LinkCase kCases[] = {
      // owner         uid           followed
      {"the player",   kPlayer,      true},
      {"root",         0,            true},
      {"another user", kPlayer - 1,  false},
  };
  // clang-format on
  ASSERT_EQ(chmod(".", 01777), 0);
  ASSERT_EQ(mkdir("elsewhere", 0777), 0);
  ASSERT_EQ(chmod("elsewhere", 0777), 0);  // whatever the umask: the player may write there
  ASSERT_EQ(symlink("elsewhere", "chara_name"), 0);
  for (const LinkCase& c : kCases) {
    SCOPED_TRACE(c.owner);
    ASSERT_EQ(lchown("chara_name", c.uid, c.uid), 0);
    EXPECT_TRUE(holds_as_unprivileged_user([this, &c] {
      save_character_info_to_file("Ayla", 2, "Big Jugs", 2, 2, 2);
      const std::string said = c.followed
                                   ? "Character information saved to chara_name/Ayla_stats.txt\n"
                                   : "Error: Could not open file chara_name/Ayla_stats.txt for "
                                     "writing.\n";
      return output().find(said) != std::string::npos;
    }));
    EXPECT_EQ(directory_entries("elsewhere"),
              c.followed ? std::vector<std::string>{"Ayla_stats.txt"} : std::vector<std::string>{});
    unlink("elsewhere/Ayla_stats.txt");
  }
}

}  // namespace
