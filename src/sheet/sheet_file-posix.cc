#include "sheet/sheet_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file being written; fixed storage, so that a signal handler
// can remove it without touching anything that might be half changed.
char temporary_path[256];
int temporary_fd = -1;
// The directory, to make the rename durable.
char directory_path[128];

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

void sync_directory() {
  int fd = open(directory_path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool create_sheet_directory(const char* directory) {
  return mkdir(directory, 0777) == 0 || errno == EEXIST;
}

bool open_temporary_sheet(const char* directory) {
  remove_temporary_sheet();
  int length = snprintf(temporary_path, sizeof temporary_path, "%s/.sheet-XXXXXX", directory);
  if (length < 0 || static_cast<size_t>(length) >= sizeof temporary_path) return false;
  snprintf(directory_path, sizeof directory_path, "%s", directory);
  int fd = mkstemp(temporary_path);
  if (fd < 0) {
    temporary_path[0] = '\0';
    return false;
  }
  // mkstemp makes the file private; a sheet is an ordinary file the player
  // edits, so it gets the permissions any new file of theirs would.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  temporary_fd = fd;
  return true;
}

bool commit_temporary_sheet(const char* text, size_t size, const char* path) {
  if (temporary_fd < 0) return false;
  bool ok = write_all(temporary_fd, text, size) && fsync(temporary_fd) == 0;
  ok = close(temporary_fd) == 0 && ok;
  temporary_fd = -1;
  if (ok && rename(temporary_path, path) == 0) {
    temporary_path[0] = '\0';
    sync_directory();
    return true;
  }
  remove_temporary_sheet();
  return false;
}

void remove_temporary_sheet() {
  if (temporary_fd >= 0) {
    close(temporary_fd);
    temporary_fd = -1;
  }
  if (temporary_path[0] != '\0') {
    unlink(temporary_path);
    temporary_path[0] = '\0';
  }
}
