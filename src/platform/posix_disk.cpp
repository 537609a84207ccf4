#include "platform/posix_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

constexpr const char* kTemporaryPrefix = ".rm640-";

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

// Every save holds a shared lock on its directory from before it creates its temporary
// file until the file is renamed or removed. Whoever holds the lock alone knows that no
// save of ours is under way there, so a temporary file of ours it finds is what a killed
// save left behind, and removes it.
class SaveLock {
 public:
  explicit SaveLock(const std::string& dir) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) RemoveStaleTemporaries();
    // Another instance may hold the lock alone for the moment of its sweep; a stopped
    // one must not stop this save, which then goes ahead unlocked.
    for (int tries = 0; tries < 50; ++tries) {
      if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      ::usleep(2000);
    }
  }
  ~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  int fd() const { return fd_; }

 private:
  void RemoveStaleTemporaries() {
    int copy = ::dup(fd_);
    if (copy < 0) return;
    DIR* d = ::fdopendir(copy);
    if (!d) {
      ::close(copy);
      return;
    }
    while (struct dirent* e = ::readdir(d)) {
      if (!IsTemporaryFileName(e->d_name)) continue;
      struct stat st;
      if (::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(fd_, e->d_name, 0);
    }
    ::closedir(d);
  }

  int fd_ = -1;
};

// Replaces path by the file a chain of symbolic links ends at (a link that points
// nowhere yet gives the file it names), so that a save replaces that file, in its own
// directory, and leaves the links as they are. Returns 0 or an errno.
int FollowLinks(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n < 0) return errno;
    if (static_cast<size_t>(n) >= sizeof buf) return ENAMETOOLONG;
    std::string link(buf, static_cast<size_t>(n));
    path = link[0] == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  return ELOOP;
}

// Creates a new temporary file of ours in dir with mode (less the umask) and names it in
// tmp; the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& dir, mode_t mode, std::string& tmp) {
  static constexpr char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int tries = 0; tries < 100; ++tries) {
    uint8_t bytes[6];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
      if (errno == EINTR) continue;
      return -1;
    }
    tmp = dir + "/" + kTemporaryPrefix;
    for (uint8_t b : bytes) tmp += kLetters[b % (sizeof kLetters - 1)];
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool IsTemporaryFileName(const std::string& name) {
  const size_t prefix = std::strlen(kTemporaryPrefix);
  if (name.size() != prefix + 6 || name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
  for (size_t i = prefix; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

DiskResult PosixDisk::ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  FlushBeforeBlocking(display_);
  out.clear();
  // Without O_NONBLOCK a FIFO in the file's place would hang the open until a writer came.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return Fail(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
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

namespace {

// Gives tmp the name target unless something already has it (EEXIST).
int RenameNoReplace(const std::string& tmp, const std::string& target) {
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link claims the name just as surely.
  if (::link(tmp.c_str(), target.c_str()) != 0) return errno;
  ::unlink(tmp.c_str());
  return 0;
}

}  // namespace

DiskResult PosixDisk::WriteFileAtomic(const std::string& path, const uint8_t* data, size_t size) {
  return Save(path, data, size, true);
}

DiskResult PosixDisk::CreateFileExclusive(const std::string& path, const uint8_t* data, size_t size) {
  return Save(path, data, size, false);
}

DiskResult PosixDisk::Save(const std::string& path, const uint8_t* data, size_t size, bool replace) {
  FlushBeforeBlocking(display_);
  std::string target = path;
  if (int err = FollowLinks(target)) return Fail(err);
  const std::string dir = DirectoryOf(target);
  SaveLock lock(dir);

  // A file replaced keeps its mode; anything else (a FIFO, a device, no file at all)
  // gives way to a new file with the usual mode, which the kernel works out from the
  // umask as it creates the file. The umask is never changed, not even to read it: it
  // belongs to the whole process, and other threads create files too.
  bool keepMode = false;
  mode_t oldMode = 0;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    keepMode = true;
    oldMode = old.st_mode & 07777;
  }

  if (int err = InjectedFault(SaveStep::CreateTemporary, path)) return Fail(err);
  std::string tmp;
  // Never more open than the old file was, not even before the fchmod below.
  int fd = CreateTemporary(dir, keepMode ? (oldMode & 0777) : 0666, tmp);
  if (fd < 0) return Fail(errno);
  // What the umask took from the old mode is given back.
  if (keepMode) ::fchmod(fd, oldMode);
  int err = InjectedFault(SaveStep::Write, path);
  if (err == 0 && !WriteAll(fd, data, size)) err = errno;
  if (err == 0) err = InjectedFault(SaveStep::SyncFile, path);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) err = InjectedFault(SaveStep::Rename, path);
  if (err == 0 && replace && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err == 0 && !replace) err = RenameNoReplace(tmp, target);
  if (err != 0) {
    ::unlink(tmp.c_str());
    return Fail(err);
  }
  // Until the directory is on the disk too, a power cut can still lose the new name.
  err = InjectedFault(SaveStep::SyncDirectory, path);
  if (err == 0 && lock.fd() >= 0 && ::fsync(lock.fd()) != 0 && errno != EINVAL) err = errno;
  if (err != 0) return Fail(err);
  return {};
}

DiskResult PosixDisk::Remove(const std::string& path) {
  FlushBeforeBlocking(display_);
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

DiskResult PosixDisk::MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return {};
  const int err = errno;
  struct stat st;
  if (err == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
  return Fail(err == EEXIST ? ENOTDIR : err);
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
