#pragma once
// Writes to regular files that fail past a size, as on a full disk, without root: the file-size
// limit of the process, with SIGXFSZ ignored so that a write past it fails with EFBIG ("File too
// large") instead of ending the process. A child started under it inherits both.

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// In a child about to start a program, which keeps both: only async-signal-safe calls.
inline void LimitFileSizeInChild(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// For the life of the object, in this process. Keep its scope to the write under test: the
// test's own output to a log file is limited as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_previous), 0);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = SIG_DFL;
};
