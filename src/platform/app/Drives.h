// The kind of drive a folder lies on, in the platform's drive-type numbers, for the rules that accept
// hard disks and removable drives but not network shares.
#pragma once

#include <QString>

namespace app {

enum DriveType : int {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6,
};

// The type of the file system that holds the path (which need not exist yet: its nearest existing
// folder counts). Removable media are those the desktop mounts below /media or /run/media, or whose
// block device says so; network file systems are remote.
int GetDriveType(const QString& path);

} // namespace app
