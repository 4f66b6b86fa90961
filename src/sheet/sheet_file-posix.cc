#include "sheet/sheet_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file being written. A signal handler may remove it at any
// moment, so its state is kept where the handler can read it safely: the
// path in fixed storage, trusted only while `temporary_exists` is set (from
// the moment the file exists until it has been renamed or removed).
char temporary_path[256];
volatile sig_atomic_t temporary_exists = 0;
volatile sig_atomic_t temporary_fd = -1;
// The sheet's directory, to make the rename durable.
char directory_path[256];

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

// Makes the rename itself durable. A file system that cannot sync a
// directory answers EINVAL; there the rename is as durable as it gets.
bool sync_directory() {
  int fd = open(directory_path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool synced = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return synced;
}

}  // namespace

bool create_sheet_directory(const char* directory) {
  return mkdir(directory, 0777) == 0 || errno == EEXIST;
}

bool open_temporary_sheet(const char* path) {
  remove_temporary_sheet();
  int length = snprintf(temporary_path, sizeof temporary_path, "%s.XXXXXX", path);
  if (length < 0 || static_cast<size_t>(length) >= sizeof temporary_path) return false;
  const char* slash = strrchr(path, '/');
  snprintf(directory_path, sizeof directory_path, "%.*s",
           slash ? static_cast<int>(slash - path) : 1, slash ? path : ".");
  int fd = mkstemp(temporary_path);
  if (fd < 0) return false;
  temporary_fd = fd;
  temporary_exists = 1;
  // mkstemp makes the file private; a sheet is an ordinary file the player
  // edits, so it gets the permissions any new file of theirs would.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return true;
}

bool commit_temporary_sheet(const char* text, size_t size, const char* path) {
  if (!temporary_exists || temporary_fd < 0) return false;
  int fd = temporary_fd;
  bool ok = write_all(fd, text, size) && fsync(fd) == 0;
  temporary_fd = -1;
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temporary_path, path) != 0) {
    remove_temporary_sheet();
    return false;
  }
  temporary_exists = 0;
  return sync_directory();
}

void remove_temporary_sheet() {
  int fd = temporary_fd;
  if (fd >= 0) {
    temporary_fd = -1;
    close(fd);
  }
  if (temporary_exists) {
    unlink(temporary_path);
    temporary_exists = 0;
  }
}
