/*
 * Classifies the drive under a path by climbing to a folder that exists and asking the file system
 * that holds it.
 */
#include "platform/app/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace app {

namespace {

bool blockDeviceIsRemovable(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    // Drops the "/dev/" prefix: "/dev/sdb1" becomes "sdb1", which has no entry of its own in
    // /sys/block, so the second round asks for "sdb".
    QString name = QString::fromLocal8Bit(device.mid(5));
    // A partition (sdb1, mmcblk0p1) belongs to its disk (sdb, mmcblk0).
    for (const QString& disk : {name, name.left(name.lastIndexOf(QRegularExpression(QStringLiteral("p?\\d+$"))))}) {
        QFile flag(QStringLiteral("/sys/block/%1/removable").arg(disk));
        if (!disk.isEmpty() && flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

int GetDriveType(const QString& path)
{
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).absolutePath();
        // The root is its own parent, so without this stop the climb would never end.
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid())
        return DriveNoRootDir;
    const QByteArray type = storage.fileSystemType().toLower();
    // The network test comes before the mount-point test below, so a share mounted under /media
    // still counts as remote, not removable.
    if (type.startsWith("nfs") || type == "cifs" || type.startsWith("smb") || type == "fuse.sshfs" || type == "9p")
        return DriveRemote;
    if (type == "iso9660" || type == "udf")
        return DriveCdRom;
    if (type == "tmpfs" || type == "ramfs")
        return DriveRamDisk;
    const QString root = storage.rootPath();
    if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")) ||
        blockDeviceIsRemovable(storage.device()))
        return DriveRemovable;
    return DriveFixed;
}

} // namespace app
