// Argument expansion with std::filesystem; reading the files is the pipeline's.
#include "cli/input_list.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/host_files.hpp"

namespace fs = std::filesystem;

namespace {

// The pictures a directory gives: binary pictures and ANSI art, by name.
bool PictureName(const fs::path& name) {
  std::string ext = name.extension().string();
  // Only ASCII letters are lowered, so the result does not depend on the locale and .BIN matches
  // like .bin. A file named just ".bin" has no extension for std::filesystem and is left out.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return ext == ".bin" || ext == ".ans" || ext == ".ice" || ext == ".diz" || ext == ".nfo";
}

// A directory's own path joined with an entry's name, as the user would write it.
std::string Joined(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// Failures become items that carry their words, so one bad directory does not stop the other
// arguments.
void AddDirectory(const std::string& directory, std::vector<InputItem>& items) {
  std::error_code error;
  std::vector<std::string> names;
  fs::directory_iterator it(directory, error);
  // The error code covers both a failed opening and a failed step; either ends the loop and is
  // judged after it.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    // A separate error code keeps one entry whose kind cannot be read from ending the listing;
    // that entry stays in.
    std::error_code kindError;
    if (!PictureName(it->path().filename()) || it->is_directory(kindError)) continue;
    names.push_back(it->path().filename().string());
  }
  // An error midway drops the names already gathered, so a partial listing is never passed on.
  if (error) {
    items.push_back({directory, false, HostErrorText(error.value())});
    return;
  }
  if (names.empty()) {
    items.push_back(
        {directory, false, "no pictures (.BIN, .ANS, .ICE, .DIZ or .NFO files) in this directory"});
    return;
  }
  // Directory order is unspecified, so sorting makes the run repeatable. It goes by character
  // value: B.ANS comes before a.ans.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) items.push_back({Joined(directory, name), false, {}});
}

}  // namespace

std::vector<InputItem> ExpandInputs(const std::vector<std::string>& arguments) {
  std::vector<InputItem> items;
  for (const std::string& argument : arguments) {
    if (argument == "-") {
      items.push_back({{}, true, {}});
      continue;
    }
    std::error_code error;
    // A path that does not exist is no directory either and goes on as a plain item, leaving the
    // failure to whoever reads it.
    if (fs::is_directory(argument, error)) {
      AddDirectory(argument, items);
    } else {
      items.push_back({argument, false, {}});
    }
  }
  return items;
}

// Unlike ExpandInputs this gives exactly one item per argument, in order; a directory becomes an
// item with an error instead of its files.
std::vector<InputItem> FileInputs(const std::vector<std::string>& arguments) {
  std::vector<InputItem> items;
  for (const std::string& argument : arguments) {
    std::error_code error;
    if (argument == "-") {
      items.push_back({{}, true, {}});
    } else if (fs::is_directory(argument, error)) {
      items.push_back({argument, false, "a directory, not a colour file"});
    } else {
      items.push_back({argument, false, {}});
    }
  }
  return items;
}
