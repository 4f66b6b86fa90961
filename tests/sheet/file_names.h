// Avatar names that file systems differ on, and what this platform makes of
// each: the sheet's file in chara_name, or none where the file system
// refuses the name. One file per platform: file_names-posix.cc and
// file_names-win32.cc.
#ifndef QUORVANE_TESTS_SHEET_FILE_NAMES_H_
#define QUORVANE_TESTS_SHEET_FILE_NAMES_H_

#include <span>

struct PlatformFileName {
  const char* name;
  const char* file;  // nullptr: refused, so the sheet cannot be opened
};

extern const std::span<const PlatformFileName> kPlatformFileNames;

#endif  // QUORVANE_TESTS_SHEET_FILE_NAMES_H_
