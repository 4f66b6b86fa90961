/*
 * Backs the shared test fixtures. ConsoleTest reads back what the memory console printed, played
 * and left unread. ScratchDirectory makes a fresh temporary directory the working directory and
 * removes it again. The free helpers count, strip, split and read text and files, and paths cross
 * into std::filesystem as UTF-8 both ways.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "console/input.h"

std::string ConsoleTest::output() {
  flush_output();
  return output_.text;
}

std::string ConsoleTest::tones() const {
  std::string text;
  for (size_t i = 0; i < recorder_.count(); ++i) {
    // A blank goes only between entries, so two tones and a pause read "440/100 660/50 0/20".
    if (!text.empty()) text += ' ';
    text +=
        std::to_string(recorder_[i].frequency_hz) + "/" + std::to_string(recorder_[i].duration_ms);
  }
  return text;
}

std::string ConsoleTest::unread() {
  // What the reader holds plus what the source has not handed over yet.
  std::string rest;
  for (;;) {
    // The two-byte buffer keeps each read small, and the loop keeps reading until end_of_input, so
    // a line of any length is drained piece by piece.
    char buffer[2];
    LineRead got = read_line(buffer, sizeof buffer);
    if (got == LineRead::end_of_input) break;
    rest += buffer;
  }
  return rest;
}

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  std::random_device random;
  fs::path path;
  // A new random name is tried until create_directory reports that it made the directory, so an
  // existing directory is never reused.
  do {
    path = fs::temp_directory_path() / ("quorvane-test-" + std::to_string(random()));
  } while (!fs::create_directory(path));
  // reachable by the unprivileged checks
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  path_ = path.string();
  previous_ = fs::current_path().string();
  fs::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
  // Errors go through error_code because a destructor must not throw; failing to return to the
  // previous directory or to remove the scratch one aborts the run.
  std::error_code error;
  fs::current_path(previous_, error);
  if (error) std::abort();
  // Tests may leave read-only directories behind.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  for (fs::recursive_directory_iterator entry(path_, error), end; !error && entry != end;
       entry.increment(error))
    fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
  if (error) std::abort();
}

int count_of(const std::string& text, const std::string& piece) {
  int count = 0;
  // The search resumes past the whole match, so "aaa" holds "aa" once.
  for (size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

std::string without_blanks(const std::string& row) {
  std::string letters;
  for (char c : row)
    if (c != ' ') letters += c;
  return letters;
}

namespace {
// Paths are UTF-8 in the tests as in the program, whatever the platform's
// narrow character set (Windows' code page).
fs::path from_utf8(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}
std::string to_utf8(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

// Text mode: where a platform ends its lines with CR LF, they read as LF.
std::string read_file(const std::string& path) {
  std::ifstream file(from_utf8(path));
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

bool file_exists(const std::string& path) {
  std::error_code error;
  return fs::exists(from_utf8(path), error);
}

std::vector<std::string> directory_entries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(from_utf8(path), error))
    names.push_back(to_utf8(entry.path().filename()));
  // Sorted because directory_iterator gives no fixed order; an error leaves the list empty.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream stream(text);
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}
