// What other Paradox programs leave in a plan directory and the read-only case. Paradox
// programs keep "Pdoxusrs.lck" and "Paradox.lck" while they run; a crashed program leaves
// them behind, and they then block others. This engine takes no locks of its own, so the
// files only need removing. A directory that cannot be written (a CD, a share without write
// rights) is opened read-only: the database refuses changes instead of failing halfway.
#pragma once

#include <filesystem>

namespace lhx::tables {

class Database;

// Deletes "Pdoxusrs.lck" and "Paradox.lck" (any case) when present in `directory`, in the
// directory "PHS" beside it (its parent + "PHS") and in `program_directory` / "ciselnik".
// Files that cannot be deleted are left; the function never throws.
void RemoveParadoxLocks(const std::filesystem::path& directory,
                        const std::filesystem::path& program_directory);

// Writes a small test file ("testZapi.pok") into the directory and deletes it again; true
// when both worked.
bool IsWritableDirectory(const std::filesystem::path& directory);

// Makes the database read-only. When its directory is not writable it also tries to leave
// the marker "PARADOX.DRO" there, which tells other Paradox programs that the directory is
// read-only; a failure of that attempt is ignored, as the marker is only a courtesy.
void OpenParadoxReadOnly(Database& database);

}  // namespace lhx::tables
