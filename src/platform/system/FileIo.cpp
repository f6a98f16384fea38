// Whole-file reads and writes with the POSIX calls, so that the file checked is the file
// read (fstat on the open descriptor) and a full disk is seen at write, fsync or close.
#include "platform/system/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace nw {

namespace {

void say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string byteSize(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string* why) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        say(why,
            errno == ENOENT ? "not found" : std::string("unreadable: ") + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) {
        say(why, std::string("unreadable: ") + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        say(why, "not a regular file");
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        say(why, "larger than " + byteSize(maxBytes));
        return std::nullopt;
    }
    // Read up to the bound and one byte past it, not by the size fstat gave: the file may
    // grow meanwhile.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(in.fd, text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            say(why, std::string("unreadable: ") + std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (have > maxBytes) {
        say(why, "larger than " + byteSize(maxBytes));
        return std::nullopt;
    }
    text.resize(have);
    return text;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* why) {
    // Only a regular file (or a link to one) is replaced: a rename over /dev/full or a FIFO
    // would put a plain file in the place of the device.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        say(why, "not a regular file");
        return false;
    }
    // A name no other writer uses, made with the usual mode (0666 less the umask), where
    // mkstemp would make every file private.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    Fd out;
    for (int tries = 0; out.fd < 0; ++tries) {
        temp = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out.fd < 0 && (errno != EEXIST || tries > 100)) {
            say(why, std::strerror(errno));
            return false;
        }
    }
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        say(why, std::strerror(err));
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(out.fd) != 0) return fail(errno);
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
#ifdef __EMSCRIPTEN__
    // A ghost or a saved replay in the data folder reaches the browser's storage as a
    // commit of the store does, with the next copy.
    web::markStoreChanged();
#endif
    return true;
}

}  // namespace nw
