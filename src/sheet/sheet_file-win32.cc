// The file system side of a sheet on Windows. Paths arrive as UTF-8 and go to
// the wide-character calls, so a name typed in any script names its file as
// typed. The sheet goes through the C runtime's text mode, which writes each
// line feed as CR LF, the line end Windows editors expect.
#include "sheet/sheet_file.h"

#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <wchar.h>

#include "console/utf8.h"

namespace {

// The temporary file being written; fixed storage, like everything here.
// The interrupt handler runs on a thread of its own, so the lock keeps it
// from removing the file in the middle of a write or a rename.
SRWLOCK sheet_lock = SRWLOCK_INIT;
wchar_t temporary_path[MAX_PATH];
int temporary_fd = -1;

// Converts a UTF-8 path; false when it is not valid UTF-8 or too long.
bool to_wide(const char* path, wchar_t* wide, int capacity) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide, capacity) > 0;
}

// A device's name: Windows opens the device for a file name that is one of
// these before its first dot, whatever follows.
bool is_device_name(const char* name, size_t length) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : kDevices)
    if (length == strlen(device) && _strnicmp(name, device, length) == 0) return true;
  // COM and LPT with one digit, superscripts (UTF-8's C2 B9, C2 B2, C2 B3) included
  if (length < 4 || (_strnicmp(name, "COM", 3) != 0 && _strnicmp(name, "LPT", 3) != 0))
    return false;
  if (length == 4) return name[3] >= '0' && name[3] <= '9';
  return length == 5 && name[3] == '\xc2' && strchr("\xb9\xb2\xb3", name[4]) != nullptr;
}

// Where a device's name ends in `name`: at its first dot, less the spaces
// before it ("NUL .txt" is NUL as well). Without a dot there is no device.
size_t device_part(const char* name) {
  size_t base = strcspn(name, ".");
  if (name[base] != '.') return 0;
  while (base > 0 && name[base - 1] == ' ') --base;
  return base;
}

// Whether the last component of `path` names a file of that name, not a
// stream of another file (a colon) or a device. Windows itself refuses
// < > " | ? *.
bool names_a_plain_file(const char* path) {
  const char* name = path;  // the last component
  for (const char* c = path; *c != '\0'; ++c)
    if (*c == '/' || *c == '\\') name = c + 1;
  if (strchr(name, ':')) return false;
  return !is_device_name(name, device_part(name));
}

bool write_all(int fd, const char* text, size_t size) {
  while (size > 0) {
    unsigned chunk = size > 0x10000000 ? 0x10000000u : static_cast<unsigned>(size);
    int written = _write(fd, text, chunk);
    if (written <= 0) return false;
    text += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Closes and deletes the temporary file; the caller holds the lock.
void remove_temporary_locked() {
  if (temporary_fd >= 0) {
    _close(temporary_fd);
    temporary_fd = -1;
  }
  if (temporary_path[0] != L'\0') {
    DeleteFileW(temporary_path);
    temporary_path[0] = L'\0';
  }
}

}  // namespace

void adapt_file_name(char* name, size_t size) {
  size_t length = strlen(name);
  for (size_t i = 0; i < length;) {
    size_t character = utf8_character_length(name + i, length - i);
    if (character == 0 || (character == 1 && strchr("<>:\"|?*", name[i]) != nullptr)) {
      name[i++] = '_';
      continue;
    }
    i += character;
  }
  size_t device = device_part(name);
  if (is_device_name(name, device) && length + 1 < size) {
    size_t dot = strcspn(name, ".");
    memmove(name + dot + 1, name + dot, length - dot + 1);
    name[dot] = '_';
  }
}

bool create_sheet_directory(const char* directory) {
  wchar_t wide[MAX_PATH];
  if (!to_wide(directory, wide, MAX_PATH)) return false;
  return CreateDirectoryW(wide, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool open_temporary_sheet(const char* path) {
  wchar_t wide_path[MAX_PATH];
  if (!names_a_plain_file(path) || !to_wide(path, wide_path, MAX_PATH)) return false;
  AcquireSRWLockExclusive(&sheet_lock);
  remove_temporary_locked();
  // A new name of our own: the process id and a count, tried until one is
  // free, as mkstemp does.
  static unsigned attempt = 0;
  for (int tries = 0; tries < 100 && temporary_fd < 0; ++tries) {
    int length = _snwprintf(temporary_path, MAX_PATH, L"%ls.%lu-%u.tmp", wide_path,
                            GetCurrentProcessId(), attempt++);
    if (length < 0 || length >= MAX_PATH) break;
    temporary_fd = _wopen(temporary_path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (temporary_fd < 0 && errno != EEXIST) break;
  }
  if (temporary_fd < 0) temporary_path[0] = L'\0';
  bool opened = temporary_fd >= 0;
  ReleaseSRWLockExclusive(&sheet_lock);
  return opened;
}

bool commit_temporary_sheet(const char* text, size_t size, const char* path) {
  wchar_t wide_path[MAX_PATH];
  bool named = to_wide(path, wide_path, MAX_PATH);
  AcquireSRWLockExclusive(&sheet_lock);
  bool ok = false;
  if (temporary_fd >= 0) {
    // _commit flushes the file to the disk (FlushFileBuffers).
    ok = named && write_all(temporary_fd, text, size) && _commit(temporary_fd) == 0;
    ok = _close(temporary_fd) == 0 && ok;
    temporary_fd = -1;
    // Write-through: the rename itself is on disk before the call returns.
    if (ok && MoveFileExW(temporary_path, wide_path,
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      temporary_path[0] = L'\0';
    } else {
      ok = false;
      remove_temporary_locked();
    }
  }
  ReleaseSRWLockExclusive(&sheet_lock);
  return ok;
}

void remove_temporary_sheet() {
  AcquireSRWLockExclusive(&sheet_lock);
  remove_temporary_locked();
  ReleaseSRWLockExclusive(&sheet_lock);
}
