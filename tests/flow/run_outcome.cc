/*
 * Checks what a creation run left in chara_name, relative to the working directory, against its
 * exit status. judge_run_outcome checks the directory's existence first, then hands each entry to
 * judge_sheet. written_sheet returns the first entry's path, and remove_run_leftovers deletes the
 * directory so the next run starts empty.
 */
#include "flow/run_outcome.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path kDirectory = "chara_name";

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A sheet is 120 lines: 119 line feeds, and the last line has none.
std::string judge_sheet(const fs::path& path) {
  if (!ends_with(path.filename().string(), "_stats.txt"))
    return "an unexpected file in chara_name: " + path.filename().string();
  std::error_code error;
  std::string text(fs::file_size(path, error), '\0');
  std::ifstream(path, std::ios::binary)
      .read(text.data(), static_cast<std::streamsize>(text.size()));
  if (text.rfind("Character Name: ", 0) != 0) return "the sheet does not start with the name";
  if (std::count(text.begin(), text.end(), '\n') != 119) return "the sheet is not 120 lines";
  if (!ends_with(text, "\nExpect lots on the main project (^_*)")) return "the sheet is cut short";
  return "";
}

}  // namespace

std::string judge_run_outcome(int status) {
  std::error_code error;
  bool directory = fs::exists(kDirectory, error);
  // Status 1 is settled by existence alone, so even an empty chara_name counts as a fault.
  if (status == 1) return directory ? "the input ended, yet chara_name was created" : "";
  if (status != 0) return "exit status " + std::to_string(status);
  if (!directory) return "a finished run wrote no sheet";
  int sheets = 0;
  // If the directory cannot be read, the iterator is empty and sheets stays 0.
  for (const fs::directory_entry& entry : fs::directory_iterator(kDirectory, error)) {
    // A second entry is reported before it is judged; the first entry's own fault returns earlier.
    if (++sheets > 1) return "more than one file in chara_name";
    std::string fault = judge_sheet(entry.path());
    if (!fault.empty()) return fault;
  }
  return sheets == 1 ? "" : "a finished run left chara_name empty";
}

std::string written_sheet() {
  std::error_code error;
  // Iteration order is unspecified, but a judged finished run holds only one entry.
  for (const fs::directory_entry& entry : fs::directory_iterator(kDirectory, error))
    return entry.path().generic_string();  // with '/', as the program names it
  return "";
}

void remove_run_leftovers() {
  std::error_code error;
  fs::remove_all(kDirectory, error);
}
