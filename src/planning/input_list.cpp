// Argument and list expansion with std::filesystem and the host's list
// reader; reading the files is the pipeline's.
#include "planning/input_list.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/host/host_files.hpp"
#include "reading/container_kinds.hpp"
#include "reading/image_acceptance.hpp"

namespace fs = std::filesystem;

namespace {

// The files a directory gives: pictures (the containers' too), or for
// --decode colour files and ANSI art.
bool KindName(const fs::path& name, bool decode) {
  const std::string file = name.filename().string();
  if (AnsiArtName(file)) return true;
  if (!decode && ContainerNamed(file)) return true;
  const std::string ext = NameExtension(file);
  return ext == (decode ? ".col" : ".bin");
}

// A directory's own path joined with an entry's name, as the user would write it.
std::string Joined(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// The directory's entries of the kinds, to be taken sorted, or why there are none.
std::string ReadDirectory(const std::string& directory, bool decode, SortedNames& names) {
  std::error_code error;
  fs::directory_iterator it(directory, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code kindError;
    if (!KindName(it->path().filename(), decode) || it->is_directory(kindError)) continue;
    names.Add(it->path().filename().string());
  }
  if (error) return HostErrorText(error.value());
  if (names.Count() == 0) {
    return decode ? "no colour files (.COL, .ANS, .ICE, .DIZ or .NFO files) in this directory"
                  : "no pictures (.BIN, .ANS, .ICE, .DIZ, .NFO, .XB, .ADF, .IDF, .TND or .PCB "
                    "files) in "
                    "this directory";
  }
  names.Seal();
  return {};
}

}  // namespace

InputSource::InputSource(const InputNames& names, bool openListed)
    : names_(names),
      relistable_(names.FilesFrom.empty() ||
                  (names.FilesFrom != "-" && HostIsRegularFile(names.FilesFrom))),
      openListed_(openListed) {}

InputSource::~InputSource() = default;

// One name of the arguments or the list: a file, standard input, or a
// directory whose entries come next.
bool InputSource::FromName(const std::string& name, bool inList, InputItem& item) {
  if (name == "-") {
    item = inList ? InputItem{name, false, "standard input is named only as an argument"}
                  : InputItem{{}, true, {}};
    return true;
  }
  if (openListed_) {
    // The open that tells a file from a directory is the read's own: no look
    // at the name besides, and a name that cannot be read is known at once.
    auto opened = std::make_shared<HostOpenedFile>(name);
    if (!opened->Directory()) {
      item = {name, false, {}, !inList, std::move(opened)};
      return true;
    }
  } else if (std::error_code error; !fs::is_directory(name, error)) {
    item = {name, false, {}, !inList};
    return true;
  }
  directory_ = std::make_unique<SortedNames>();
  std::string why = ReadDirectory(name, names_.Decode, *directory_);
  if (!why.empty()) {
    directory_.reset();
    item = {name, false, std::move(why)};
    return true;
  }
  directoryPath_ = name;
  return false;
}

bool InputSource::Next(InputItem& item) {
  for (;;) {
    if (directory_) {
      std::string entry;
      if (directory_->Next(entry)) {
        item = {Joined(directoryPath_, entry), false, {}};
        break;
      }
      const int error = directory_->Error();
      directory_.reset();
      if (error != 0) {
        item = {directoryPath_, false, HostErrorText(error)};
        break;
      }
    }
    if (argument_ < names_.Arguments.size()) {
      if (FromName(names_.Arguments[argument_++], false, item)) break;
      continue;
    }
    if (names_.FilesFrom.empty() || listDone_) return false;
    if (!list_)
      list_ = std::make_unique<HostListReader>(names_.FilesFrom, names_.NulSeparated ? '\0' : '\n');
    std::string name;
    if (!list_->Next(name)) {
      listDone_ = true;
      if (list_->Error() == 0) return false;
      item = {names_.FilesFrom, false, HostErrorText(list_->Error())};
      break;
    }
    if (FromName(name, true, item)) break;
  }
  ++given_;
  return true;
}

bool InputSource::Ready(int waitMs) {
  if (directory_ || argument_ < names_.Arguments.size() || !list_ || listDone_) return true;
  return list_->Ready(waitMs);
}

std::vector<InputItem> ListInputs(const InputNames& names) {
  InputSource source(names);
  std::vector<InputItem> items;
  for (InputItem item; source.Next(item);) items.push_back(item);
  return items;
}

std::vector<InputItem> ExpandInputs(const std::vector<std::string>& arguments) {
  const InputNames names{arguments, {}, false, false};
  return ListInputs(names);
}
