#pragma once
// A real full disk: a 16 KiB tmpfs mounted on a folder of the test and filled to the last block
// once its files are in place, or made read-only. Mounting takes root; where it is not permitted, Mounted() is false
// and the test skips with the reason.

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/mount.h>

class FullDisk {
public:
    explicit FullDisk(const QString& path) : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=16k") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path() const { return m_path; }

    // Mounts the disk again read-only, so the next write fails with EROFS.
    void MakeReadOnly() const
    {
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k"), 0);
    }

    // Takes every block left, so the next write that needs one fails with ENOSPC.
    void Fill() const
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString m_path;
    bool m_mounted = false;
};
