// Avatar names that file systems differ on, and the file in chara_name that
// this platform names the sheet of each. One file per platform:
// file_names-posix.cc and file_names-win32.cc.
#ifndef QUORVANE_TESTS_SHEET_FILE_NAMES_H_
#define QUORVANE_TESTS_SHEET_FILE_NAMES_H_

#include <span>

struct PlatformFileName {
  const char* name;
  const char* file;
};

extern const std::span<const PlatformFileName> kPlatformFileNames;

#endif  // QUORVANE_TESTS_SHEET_FILE_NAMES_H_
