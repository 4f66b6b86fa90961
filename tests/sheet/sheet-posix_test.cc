// Sheet failures that only POSIX permissions can bring about.
#include "sheet/sheet.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace {

class SheetPermissionTest : public ConsoleTest {
 protected:
  ScratchDirectory scratch_;
};

// Permissions bind only ordinary users, so the check runs as one.
template <typename Check>
bool holds_as_unprivileged_user(Check check) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SheetPermissionTest, ADirectoryThatCannotBeCreatedOrWritten) {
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

}  // namespace
