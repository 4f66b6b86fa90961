#include "sheet/sheet_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// The sheet is written relative to one open descriptor of its directory,
// from the temporary file's creation to the directory's sync, so that the
// directory cannot be swapped for another one in between.
//
// A signal handler may remove the temporary file at any moment, so its state
// is kept where the handler can read it safely: the name in fixed storage,
// trusted only while `temporary_exists` is set (from the moment the file
// exists until it has been renamed or removed).
volatile sig_atomic_t directory_fd = -1;
char temporary_name[256];
volatile sig_atomic_t temporary_exists = 0;
volatile sig_atomic_t temporary_fd = -1;

// Holds back every signal for its lifetime: what happens meanwhile is one
// step as the interrupt handler sees it.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// The last component of `path`: the name of the sheet in its directory.
const char* file_name_of(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Opens the directory `name` (a name in the working directory). Where the
// working directory is shared, another user could put a symbolic link there
// and collect the sheet wherever it leads, so a link is followed only when
// the player or root owns it, whatever the kernel's own protected-symlinks
// setting. The link is read through a descriptor of its own: the one whose
// owner was checked is the one followed.
int open_directory(const char* name) {
  int entry = open(name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (entry < 0) return -1;
  int fd = -1;
  struct stat status;
  if (fstat(entry, &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      fd = openat(entry, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else if (S_ISLNK(status.st_mode) && (status.st_uid == geteuid() || status.st_uid == 0)) {
      char target[PATH_MAX];
      ssize_t length = readlinkat(entry, "", target, sizeof target);
      if (length > 0 && static_cast<size_t>(length) < sizeof target) {
        target[length] = '\0';
        fd = open(target, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      }
    }
  }
  close(entry);
  return fd;
}

// Six letters or digits that another process is unlikely to choose, as
// mkstemp's are; the clock stands in where the kernel has no random bytes.
void make_unique_suffix(char* suffix) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    bits = (static_cast<uint64_t>(now.tv_nsec) * 0x9e3779b97f4a7c15u) ^
           (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_sec);
  }
  for (int i = 0; i < 6; ++i, bits /= sizeof kAlphabet - 1)
    suffix[i] = kAlphabet[bits % (sizeof kAlphabet - 1)];
  suffix[6] = '\0';
}

void close_directory() {
  int fd = directory_fd;
  directory_fd = -1;
  if (fd >= 0) close(fd);
}

bool write_all(int fd, const char* text, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, text, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// A POSIX file name is any bytes but the slash and NUL.
void adapt_file_name(char*, size_t) {}

bool create_sheet_directory(const char* directory) {
  return mkdir(directory, 0777) == 0 || errno == EEXIST;
}

bool open_temporary_sheet(const char* path) {
  remove_temporary_sheet();
  const char* file_name = file_name_of(path);
  if (file_name == path) {
    directory_fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else {
    char directory[256];
    int length =
        snprintf(directory, sizeof directory, "%.*s", static_cast<int>(file_name - 1 - path), path);
    if (length < 0 || static_cast<size_t>(length) >= sizeof directory) return false;
    directory_fd = open_directory(directory);
  }
  if (directory_fd < 0) return false;
  // A few tries, should another file have the name already.
  for (int attempt = 0; attempt < 10; ++attempt) {
    char suffix[7];
    make_unique_suffix(suffix);
    SignalsHeld held;  // the file and its record come into being together
    int length = snprintf(temporary_name, sizeof temporary_name, "%s.%s", file_name, suffix);
    if (length < 0 || static_cast<size_t>(length) >= sizeof temporary_name) break;
    // The mode a new file of the player's gets (the umask applies): a sheet
    // is an ordinary file that they edit.
    int fd = openat(directory_fd, temporary_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporary_fd = fd;
      temporary_exists = 1;
      return true;
    }
    if (errno != EEXIST) break;
  }
  close_directory();
  return false;
}

bool commit_temporary_sheet(const char* text, size_t size, const char* path) {
  if (!temporary_exists || temporary_fd < 0) return false;
  int fd = temporary_fd;
  bool ok = write_all(fd, text, size) && fsync(fd) == 0;
  temporary_fd = -1;
  ok = close(fd) == 0 && ok;
  if (ok) {
    SignalsHeld held;  // the sheet takes its place and the temporary file is gone in one step
    if (renameat(directory_fd, temporary_name, directory_fd, file_name_of(path)) == 0)
      temporary_exists = 0;
  }
  if (temporary_exists) {
    remove_temporary_sheet();
    return false;
  }
  // Makes the rename itself durable. A file system that cannot sync a
  // directory answers EINVAL; there the rename is as durable as it gets.
  bool synced = fsync(directory_fd) == 0 || errno == EINVAL;
  close_directory();
  return synced;
}

void remove_temporary_sheet() {
  SignalsHeld held;  // the handler's own call as well: sigprocmask is safe there
  int fd = temporary_fd;
  if (fd >= 0) {
    temporary_fd = -1;
    close(fd);
  }
  if (temporary_exists) {
    unlinkat(directory_fd, temporary_name, 0);
    temporary_exists = 0;
  }
  close_directory();
}
