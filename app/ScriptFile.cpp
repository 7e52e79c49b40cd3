#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  // Not blocking, so that opening a pipe without a writer returns at once; what it is, is then
  // asked of the opened file itself, which cannot be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kMostScriptBytes) {
    error = path + " is larger than " + std::to_string(kMostScriptBytes) + " bytes";
  } else {
    // Read to the cap and one byte more: a file that grows meanwhile is still caught.
    std::string buffer(kMostScriptBytes + 1, '\0');
    size_t got = 0;
    while (got < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got > kMostScriptBytes) {
      error = path + " is larger than " + std::to_string(kMostScriptBytes) + " bytes";
    } else {
      buffer.resize(got);
      text = std::move(buffer);
    }
  }
  ::close(fd);
  return text;
}

}  // namespace app
