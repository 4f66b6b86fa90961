#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/input.h"

long StringInput::read(char* buffer, size_t capacity) {
  size_t count = std::min({capacity, chunk, data.size() - position});
  std::memcpy(buffer, data.data() + position, count);
  position += count;
  if (count == 0) ++ends_reported;
  return static_cast<long>(count);
}

void ConsoleTest::SetUp() {
  set_output_sink(&output_);
  set_input_source(&input_);
  set_tone_output(&recorder_);
}

void ConsoleTest::TearDown() {
  set_output_sink(nullptr);
  set_input_source(nullptr);
  set_tone_output(nullptr);
}

std::string ConsoleTest::output() {
  flush_output();
  return output_.text;
}

std::string ConsoleTest::tones() const {
  std::string text;
  for (size_t i = 0; i < recorder_.count(); ++i) {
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
    char buffer[2];
    LineRead got = read_line(buffer, sizeof buffer);
    if (got == LineRead::end_of_input) break;
    rest += buffer;
  }
  return rest;
}

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/quorvane-test-XXXXXX";
  path_ = mkdtemp(pattern);
  chmod(path_.c_str(), 0755);  // reachable by the unprivileged checks
  char here[4096];
  previous_ = getcwd(here, sizeof here);
  if (chdir(path_.c_str()) != 0) std::abort();
}

ScratchDirectory::~ScratchDirectory() {
  if (chdir(previous_.c_str()) != 0) std::abort();
  std::string command = "chmod -R u+rwx '" + path_ + "' && rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) std::abort();
}

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::vector<std::string> directory_entries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error))
    names.push_back(entry.path().filename().string());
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
