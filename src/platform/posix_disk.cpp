#include "platform/posix_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rm {

DiskClass ClassifyErrno(int err) {
  switch (err) {
    case 0:
    case ENOENT:
    case ENOTDIR:
      return DiskClass::None;
    case EROFS:
    case EACCES:
    case EPERM:
      return DiskClass::WriteProtect;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return DiskClass::NotReady;
    default:
      return DiskClass::Other;
  }
}

namespace {

DiskResult Fail(int err) {
  DiskResult r;
  r.ok = false;
  r.err = err;
  r.error = ClassifyErrno(err);
  return r;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

DiskResult PosixDisk::ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Fail(EISDIR);
  }
  uint8_t buf[8192];
  while (out.size() < maxBytes) {
    size_t want = std::min(sizeof buf, maxBytes - out.size());
    ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return Fail(err);
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return {};
}

DiskResult PosixDisk::WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) {
  std::string tmp = DirectoryOf(path) + "/.rm640-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return Fail(errno);
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat old;
  if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
  ::fchmod(fd, mode);
  if (!WriteAll(fd, data, size) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return Fail(err);
  }
  // Make the rename itself durable.
  int dfd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

DiskResult PosixDisk::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return Fail(errno);
  return {};
}

bool PosixDisk::IsDirectory(const std::string& path, DiskResult* res) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (res) *res = Fail(errno);
    return false;
  }
  if (res) *res = {};
  return S_ISDIR(st.st_mode);
}

bool PosixDisk::FileExists(const std::string& path, DiskResult* res) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (res) *res = Fail(errno);
    return false;
  }
  if (res) *res = {};
  return S_ISREG(st.st_mode);
}

bool PosixDisk::PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

DiskResult PosixDisk::FreeSpace(const std::string& dir, uint64_t& bytes) {
  struct statvfs vfs;
  if (::statvfs(dir.c_str(), &vfs) != 0) return Fail(errno);
  bytes = static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
  return {};
}

DiskResult PosixDisk::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return Fail(errno);
  while (struct dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    std::string full = dir + "/" + name;
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
  }
  ::closedir(d);
  return {};
}

}  // namespace rm
