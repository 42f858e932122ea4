// The backup folder and the backup copy (see BackupCopy.h).
#include "files/BackupCopy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/AutoSave.h"
#include "files/ModelFile.h"
#include "model/EditSteps.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Registry.h"
#include "platform/SiblingTemporary.h"
#include "services/Message.h"
#include "services/Settings.h"

namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string FileName(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string WriteThroughTemporary(const std::string& target, const std::function<bool(const std::string&)>& write) {
  std::error_code error;
  fs::create_directories(platform::FileSystemPath(fs::path(target).parent_path().string()), error);
  if (error) return error.message() + ".";
  platform::RemoveStaleTemporaries(target);
  platform::SiblingTemporary temporary(target, 0600);
  if (!temporary.ok()) return std::string(std::strerror(temporary.error())) + ".";
  // The writer opens the temporary by its name: the bytes reach the file the
  // commit syncs and renames.
  errno = 0;
  if (!write(temporary.path()))
    return errno != 0 ? std::string(std::strerror(errno)) + "." : "Not every byte could be written.";
  if (!temporary.Commit()) return std::string(std::strerror(temporary.error())) + ".";
  return {};
}

std::string DefaultBackupFolder() {
  return WithSlash((fs::path(RegistryFilePath()).parent_path() / "backup").string());
}

std::string BackupFolder() {
  const std::string& chosen = ProgramPreferences().backupDirectory;
  return chosen.empty() ? DefaultBackupFolder() : WithSlash(chosen);
}

std::string BackupCopyPath(const std::string& modelPath) {
  const std::string folder = BackupFolder();
  const std::string name = FileName(modelPath);
  const std::size_t longest = platform::LongestNameIn(folder);
  const std::size_t tail = std::strlen(kBackupExtension);
  if (platform::ToFileSystemName(name).size() + tail <= longest) return folder + name + kBackupExtension;
  // A name the folder takes only without ".bak" keeps its extension, so
  // that the copy still reads as a copy of a model; its stem is cut.
  const std::size_t dot = name.find_last_of('.');
  const std::string extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 8 ? name.substr(dot) : "";
  const std::string stem = name.substr(0, name.size() - extension.size());
  return folder + platform::NameCutTo(stem, longest - tail - platform::ToFileSystemName(extension).size()) +
         extension + kBackupExtension;
}

bool KeepBackupCopy(HWND owner, const std::string& path) {
  if (ProgramPreferences().createBackup == 0 || !platform::IsRegularFile(path)) return true;
  const std::string backup = BackupCopyPath(path);
  const std::string failure = WriteThroughTemporary(backup, [&path](const std::string& temporary) {
    std::error_code error;
    const bool copied = fs::copy_file(platform::FileSystemPath(path), platform::FileSystemPath(temporary),
                                      fs::copy_options::overwrite_existing, error) &&
                        !error;
    if (error) errno = error.value();
    return copied;
  });
  if (failure.empty()) return true;
  return MessageBoxDialog(
      owner, "Unable to make the backup copy:\n" + backup + "\n" + failure + "\nDo you want to save without it ?", IDNO);
}

std::optional<std::string> SaveModelFileWithBackup(HWND owner, const std::string& path) {
  // What the save's own action entered first (a line of a list) stands or
  // is refused before it is written.
  if (!SettleActionSoFar(owner)) return std::nullopt;
  // Nothing of a refused save is written, not even its backup copy.
  if (std::string refusal = ModelPathRefusal(path); !refusal.empty()) return refusal;
  if (!KeepBackupCopy(owner, path)) return std::nullopt;
  std::string failure = WriteModelFile(path);
  if (failure.empty()) RemoveAutomaticSave();
  return failure;
}
