// The file system side of writing a sheet, one implementation file per
// platform. A sheet is first written to a temporary file beside its final
// place and renamed over it only once it is completely on disk, so that an
// earlier sheet of the same name is never lost to a half-written one.
#ifndef QUORVANE_SHEET_SHEET_FILE_H_
#define QUORVANE_SHEET_SHEET_FILE_H_

#include <cstddef>

/// Makes `name`, a name free of slashes, backslashes and control bytes, one
/// that this platform's file system keeps as a file of that name when
/// "_stats.txt" follows it; in place, in a buffer of `size` bytes with room
/// for one byte more than the name. POSIX takes every such name as it is.
/// Windows refuses some characters, takes a colon for a stream of another
/// file and a device's name before a dot for the device: those characters,
/// and bytes that are not UTF-8 (a Windows file name is Unicode), become
/// "_", and a "_" goes before the dot that follows a device's name
/// ("NUL.x" names "NUL_.x_stats.txt").
void adapt_file_name(char* name, size_t size);

/// Creates `directory`; true when it exists afterwards or existed already
/// (also when the existing name is not a directory: opening the file in it
/// then fails and says so).
bool create_sheet_directory(const char* directory);

/// Opens the directory of `path` and creates a new, empty temporary file in
/// it, named after the sheet; false when either cannot be done. A name that
/// the file system refuses therefore fails here, before anything is written,
/// and so does a directory that is another user's symbolic link, where the
/// platform has such links. The file's existence and the record that lets
/// remove_temporary_sheet find it begin together, as a signal sees them.
bool open_temporary_sheet(const char* path);

/// Writes `size` bytes to the temporary file, makes them durable, renames
/// the file to `path` and makes the rename durable. On a failure up to the
/// rename the temporary file is removed, an earlier file at `path` is left as
/// it was, and false is returned. When only the directory cannot be synced,
/// the new file is in place but not known to be on disk: false as well.
bool commit_temporary_sheet(const char* text, size_t size, const char* path);

/// Removes a temporary file that has not been committed. Safe to call from a
/// signal handler.
void remove_temporary_sheet();

#endif  // QUORVANE_SHEET_SHEET_FILE_H_
