#pragma once
// Whether a process id stands for a running program of the family, and the
// lock file by which a running instance marks its folder below the undo
// root, so that a reused process id is never taken for the folder's owner.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

// The product kind of this program and the code the test answers for it.
constexpr std::int32_t kProductKindSelf = 25;
constexpr std::int32_t kProductCodeSelf = 30;

struct CQZ_MivoProcess {
    CQZ_MivoProcess(std::uint32_t id, std::int32_t code) : processId(id), productCode(code) {}
    virtual ~CQZ_MivoProcess() = default;
    std::uint32_t processId = 0;
    std::int32_t productCode = 0;
};

// The kind's code when the name is one of its product names; 0 otherwise.
std::int32_t ProductCodeFor(const std::u16string& productName, std::int32_t kind);
// The product code of the running process for the kind; 0 when the process
// is gone, cannot be inspected, or is not that program. On Linux the
// executable's base name is its product name.
std::int32_t IsFamilyProcess(std::uint32_t processId, std::int32_t kind);
// Appends a record for every nonzero id (size / 4 of them) of a running
// program of the kind. The caller owns the records.
bool CollectFamilyProcesses(std::vector<CQZ_MivoProcess*>& out, std::int32_t kind,
                            const std::uint32_t* ids, std::size_t size);

// The process id an instance folder is named after: a whole decimal number
// that fits 32 bits; 0 for any other name.
std::uint32_t ProcessIdFromFolderName(const std::u16string& name);

// The name of the lock file inside an instance folder.
constexpr const char16_t* kInstanceLockName = u"instance.lock";

// Takes (once per folder, for the life of the process) an exclusive lock
// on the instance folder's lock file. False when it cannot be had.
bool LockInstanceFolder(const CQZ_FilePath& instanceFolder);

enum CQZ_InstanceState : std::int32_t {
    INSTANCE_GONE = 0,     // nobody holds the folder: it may be taken over
    INSTANCE_RUNNING = 1,  // a live process holds it
    INSTANCE_UNKNOWN = 2,  // it could not be told: leave the folder alone
};
// The state of the instance folder named after the process id. A held lock
// means running; a free lock means gone, whatever now runs under the id; a
// folder without a lock file counts as running while any process has the id.
CQZ_InstanceState GetInstanceState(const CQZ_FilePath& instanceFolder, std::uint32_t processId);
