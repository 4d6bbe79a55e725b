#include "engine/base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileText Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer before it could be refused.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0) return Refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat facts {};
    if (::fstat(file.fd, &facts) != 0)
        return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(facts.st_mode)) return Refused("is a folder");
    if (!S_ISREG(facts.st_mode)) return Refused("is not a regular file");
    const std::string tooLarge = "is larger than " + SizeText(maxBytes);
    if (static_cast<unsigned long long>(facts.st_size) > maxBytes) return Refused(tooLarge);
    // The size a file claims is not always what it holds (the kernel's files claim 0): read to
    // its end, one byte past the bound at most.
    std::string text;
    char buffer[65536];
    for (;;) {
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t got = ::read(file.fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() > maxBytes) return Refused(tooLarge);
    }
    return {std::move(text), ""};
}

}  // namespace engine
