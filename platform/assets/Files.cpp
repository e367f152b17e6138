/*
 * Answers through stat, which follows links; a path it cannot examine counts as neither folder nor
 * file.
 */
#include "platform/assets/Files.h"

#include <sys/stat.h>

namespace larivex {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace larivex
