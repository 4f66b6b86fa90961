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
#include <sys/stat.h>
#include <wchar.h>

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
bool is_device_name(const wchar_t* name, size_t length) {
  static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices)
    if (length == wcslen(device) && _wcsnicmp(name, device, length) == 0) return true;
  // COM and LPT with one digit, superscripts included
  bool port = _wcsnicmp(name, L"COM", 3) == 0 || _wcsnicmp(name, L"LPT", 3) == 0;
  return length == 4 && port && wcschr(L"0123456789\u00b9\u00b2\u00b3", name[3]) != nullptr;
}

// Windows refuses < > " | ? * in a file name by itself, but takes a colon as
// the start of a stream of another file and a device's name as the device:
// the sheet would go somewhere else entirely, so those names are refused here.
bool names_a_plain_file(const wchar_t* path) {
  const wchar_t* name = path;  // the last component
  for (const wchar_t* c = path; *c != L'\0'; ++c)
    if (*c == L'/' || *c == L'\\') name = c + 1;
  if (wcschr(name, L':')) return false;
  size_t base = wcscspn(name, L".");
  while (base > 0 && name[base - 1] == L' ') --base;  // "NUL .txt" is NUL as well
  return !is_device_name(name, base);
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

bool create_sheet_directory(const char* directory) {
  wchar_t wide[MAX_PATH];
  if (!to_wide(directory, wide, MAX_PATH)) return false;
  return CreateDirectoryW(wide, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool open_temporary_sheet(const char* path) {
  wchar_t wide_path[MAX_PATH];
  if (!to_wide(path, wide_path, MAX_PATH) || !names_a_plain_file(wide_path)) return false;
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
