// Family processes from /proc, and the instance folders' lock files.
#include "editing/autosave/process_identity.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>

#include "foundation/files/program_folders.h"
#include "foundation/text/wide_string.h"

namespace {

// One product kind, the code it answers with and up to two names; an unfilled name slot is null,
// and ProductCodeFor passes over it.
struct ProductKind {
    std::int32_t kind;
    std::int32_t code;
    std::array<const char16_t*, 2> names;
};

constexpr ProductKind kProductKinds[] = {
    {kProductKindSelf, kProductCodeSelf, {u"zevadezode", nullptr}},
};

// A process of the family has one of these in its executable's base name.
constexpr const char* kFamilyNames[] = {"zevadezode"};

// The open lock files of this process, by folder.
std::map<std::string, int>& HeldLocks() {
    // Descriptors stay in this map until the process ends. A lock lasts only as long as its
    // descriptor is open, so closing one early would make GetInstanceState in another process
    // answer INSTANCE_GONE for a folder still in use.
    static std::map<std::string, int> locks;
    return locks;
}

std::string LockPath(const CQZ_FilePath& folder) {
    CQZ_FilePath path;
    if (!BuildFilePathInFolder(path, kInstanceLockName, folder)) return {};
    return path.GetPathUtf8();
}

}  // namespace

// The name must match exactly and under the right kind: u"zevadezode" with kind 25 gives 30, the
// same name with any other kind gives 0.
std::int32_t ProductCodeFor(const std::u16string& productName, std::int32_t kind) {
    for (const ProductKind& entry : kProductKinds) {
        if (entry.kind != kind) continue;
        for (const char16_t* name : entry.names) {
            if (name != nullptr && productName == name) return entry.code;
        }
    }
    return 0;
}

std::int32_t IsFamilyProcess(std::uint32_t processId, std::int32_t kind) {
    if (processId == 0) return 0;
    const std::string link = "/proc/" + std::to_string(processId) + "/exe";
    char target[513];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlink(link.c_str(), target, 512);
    if (length <= 0) return 0;
    std::string executable(target, static_cast<std::size_t>(length));
    // Linux adds " (deleted)" to the link target once the running executable has been removed or
    // replaced. Without trimming, a program updated while it runs would fail the exact name match.
    const std::string deleted = " (deleted)";
    if (executable.size() > deleted.size() &&
        executable.compare(executable.size() - deleted.size(), deleted.size(), deleted) == 0) {
        executable.resize(executable.size() - deleted.size());
    }
    const std::string baseName = executable.substr(executable.rfind('/') + 1);
    bool family = false;
    for (const char* name : kFamilyNames)
        family = family || baseName.find(name) != std::string::npos;
    // The substring test is only a first filter: "zevadezode-helper" passes it but still gets 0
    // from the exact comparison in ProductCodeFor.
    if (!family) return 0;
    return ProductCodeFor(CQZ_String::FromUtf8(baseName).ToWString(), kind);
}

bool CollectFamilyProcesses(std::vector<CQZ_MivoProcess*>& out, std::int32_t kind,
                            const std::uint32_t* ids, std::size_t size) {
    // The size counts bytes, so 10 gives two ids and the last two bytes are ignored. A null array
    // appends nothing and still returns true.
    for (std::size_t i = 0; ids != nullptr && i < size / 4; ++i) {
        if (ids[i] == 0) continue;
        const std::int32_t code = IsFamilyProcess(ids[i], kind);
        if (code != 0) out.push_back(new CQZ_MivoProcess(ids[i], code));
    }
    return true;
}

std::uint32_t ProcessIdFromFolderName(const std::u16string& name) {
    // A 32-bit number has at most ten digits, and ten digits cannot overflow the 64-bit sum:
    // "4294967295" is accepted, "4294967296" gives 0.
    if (name.empty() || name.size() > 10) return 0;
    std::uint64_t value = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9') return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    return value > 0xffffffffu ? 0 : static_cast<std::uint32_t>(value);
}

bool LockInstanceFolder(const CQZ_FilePath& instanceFolder) {
    if (instanceFolder.IsEmpty()) return false;
    const std::string folder = instanceFolder.GetPathUtf8();
    // flock treats a second open of the same file as a rival even within one process, so without
    // this check a repeated call would fail against its own lock.
    if (HeldLocks().count(folder) != 0) return true;
    const std::string path = LockPath(instanceFolder);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    HeldLocks()[folder] = fd;
    return true;
}

CQZ_InstanceState GetInstanceState(const CQZ_FilePath& instanceFolder, std::uint32_t processId) {
    if (processId == static_cast<std::uint32_t>(::getpid())) return INSTANCE_RUNNING;
    if (HeldLocks().count(instanceFolder.GetPathUtf8()) != 0) return INSTANCE_RUNNING;
    const std::string path = LockPath(instanceFolder);
    if (path.empty()) return INSTANCE_UNKNOWN;
    // Opened without O_CREAT, so a probe leaves no lock file behind. A symbolic link fails with an
    // error other than ENOENT and therefore counts as unknown.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) return INSTANCE_UNKNOWN;
        // No lock file: an instance may be between making its folder and
        // locking it, so any process with the id keeps the folder.
        if (processId > 0x7fffffffu) return INSTANCE_UNKNOWN;
        // Signal 0 only tests for existence, and EPERM also proves that a process is there. Larger
        // ids were turned away first because they would become negative as a pid_t, which kill
        // does not read as a single process.
        if (::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM) {
            return INSTANCE_RUNNING;
        }
        return errno == ESRCH ? INSTANCE_GONE : INSTANCE_UNKNOWN;
    }
    CQZ_InstanceState state = INSTANCE_UNKNOWN;
    // A shared lock collides with the owner's exclusive one but not with another probe's, so two
    // instances probing together do not take each other for the owner.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        state = INSTANCE_GONE;
    } else if (errno == EWOULDBLOCK) {
        state = INSTANCE_RUNNING;
    }
    ::close(fd);
    return state;
}
