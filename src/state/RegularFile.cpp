/*
 * Tells, in words for the user, whether a path names a regular file, and reads such a file whole
 * within a byte limit, with one branch for Windows and one for POSIX. read first checks the path
 * for a precise reason, then opens it and checks kind and size again on the opened handle or
 * descriptor, since the path can change in between. Both readers ask for one byte more than the
 * reported size and refuse any total other than that size. On any failure the output block is
 * emptied; readText wraps read for text.
 */
#include "state/RegularFile.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <cerrno>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace RegularFile
{
    namespace
    {
        juce::String tooLarge (juce::int64 size, juce::int64 largestBytes)
        {
            return "it is too large: " + juce::String (size) + " bytes, over the limit of " + juce::String (largestBytes);
        }

       #if JUCE_WINDOWS
        juce::String whyNotRegularWindows (const juce::File& file)
        {
            // Any failure to look up the path gives INVALID_FILE_ATTRIBUTES, reported as no such
            // file.
            const auto attributes = GetFileAttributesW (file.getFullPathName().toWideCharPointer());
            if (attributes == INVALID_FILE_ATTRIBUTES)
                return "there is no such file";
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                return "it is a folder";
            if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
                return "it is a device, not a file";
            return {};
        }

        /** Reads from an opened handle, refusing what is not a file on a disk. */
        juce::Result readHandle (HANDLE handle, juce::MemoryBlock& data, juce::int64 largestBytes)
        {
            // Rechecked on the handle: a path that passed the attribute test may still open as a
            // pipe or a character device.
            if (GetFileType (handle) != FILE_TYPE_DISK)
                return juce::Result::fail ("it is not a file on a disk");

            LARGE_INTEGER size {};
            if (! GetFileSizeEx (handle, &size))
                return juce::Result::fail ("its size cannot be read");
            if (size.QuadPart > largestBytes)
                return juce::Result::fail (tooLarge (size.QuadPart, largestBytes));

            // One byte more than the size shows a file that grew meanwhile.
            data.setSize ((size_t) size.QuadPart + 1);
            size_t total = 0;
            for (;;)
            {
                DWORD got = 0;
                // Each call asks only for the room left, so a short read continues where the last
                // one stopped.
                if (! ReadFile (handle, static_cast<char*> (data.getData()) + total, (DWORD) (data.getSize() - total), &got, nullptr))
                    return juce::Result::fail ("it cannot be read");
                // The loop ends at end of file or once the buffer is full. For example, a size of
                // 10 gives an 11-byte buffer: a file that grew fills all 11, one that shrank to 8
                // stops at 8, and both totals differ from 10 and are refused.
                if (got == 0 || (total += got) == data.getSize())
                    break;
            }

            if (total != (size_t) size.QuadPart)
                return juce::Result::fail ("it changed while it was read");
            data.setSize (total);
            return juce::Result::ok();
        }
       #else
        juce::String describeKind (mode_t mode)
        {
            if (S_ISDIR (mode))  return "it is a folder";
            if (S_ISFIFO (mode)) return "it is a FIFO (named pipe), not a file";
            if (S_ISSOCK (mode)) return "it is a socket, not a file";
            if (S_ISCHR (mode) || S_ISBLK (mode)) return "it is a device, not a file";
            return S_ISREG (mode) ? juce::String() : juce::String ("it is not a regular file");
        }

        juce::String describeError (const char* path, int error)
        {
            struct stat link {};
            // stat follows links, so ENOENT on a path that lstat still finds as a link means the
            // link's target is missing.
            if (error == ENOENT && lstat (path, &link) == 0 && S_ISLNK (link.st_mode))
                return "it is a symbolic link to nothing";
            if (error == ENOENT)
                return "there is no such file";
            if (error == EACCES)
                return "it cannot be read (permission denied)";
            // Any other errno is shown with the system's own text for it.
            return "it cannot be opened (" + juce::String (std::strerror (error)) + ")";
        }

        juce::Result readDescriptor (int descriptor, juce::MemoryBlock& data, juce::int64 largestBytes)
        {
            // Checked again on what was opened: the path may have been replaced meanwhile.
            struct stat status {};
            if (fstat (descriptor, &status) != 0)
                return juce::Result::fail ("it cannot be read");
            if (const auto kind = describeKind (status.st_mode); kind.isNotEmpty())
                return juce::Result::fail (kind);
            if ((juce::int64) status.st_size > largestBytes)
                return juce::Result::fail (tooLarge ((juce::int64) status.st_size, largestBytes));

            // One byte more than the size shows a file that grew meanwhile.
            data.setSize ((size_t) status.st_size + 1);
            size_t total = 0;
            while (total < data.getSize())
            {
                // read may return fewer bytes than asked, so the loop runs until end of file or a
                // full buffer; a call interrupted by a signal (EINTR) is simply retried.
                const auto got = ::read (descriptor, static_cast<char*> (data.getData()) + total, data.getSize() - total);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    return juce::Result::fail ("it cannot be read (" + juce::String (std::strerror (errno)) + ")");
                if (got == 0)
                    break;
                total += (size_t) got;
            }

            // As on Windows, a total that differs from the fstat size in either direction means
            // the file changed and is refused.
            if (total != (size_t) status.st_size)
                return juce::Result::fail ("it changed while it was read");
            data.setSize (total);
            return juce::Result::ok();
        }
       #endif
    }

    juce::String whyNotRegular (const juce::File& file)
    {
       #if JUCE_WINDOWS
        return whyNotRegularWindows (file);
       #else
        // stat follows symbolic links, so a link to a regular file counts as regular, and a
        // dangling one is described by describeError.
        const auto* path = file.getFullPathName().toRawUTF8();
        struct stat status {};
        if (stat (path, &status) != 0)
            return describeError (path, errno);
        return describeKind (status.st_mode);
       #endif
    }

    juce::Result read (const juce::File& file, juce::MemoryBlock& data, juce::int64 largestBytes)
    {
        // The path check comes first for its precise reasons; readHandle or readDescriptor checks
        // the opened object again.
        if (const auto reason = whyNotRegular (file); reason.isNotEmpty())
            return juce::Result::fail (reason);

       #if JUCE_WINDOWS
        // Sharing read and write lets the file open while another program holds it for writing; a
        // change made during the read is caught by the size check.
        const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return juce::Result::fail (GetLastError() == ERROR_ACCESS_DENIED ? "it cannot be read (permission denied)"
                                                                             : "it cannot be opened");
        const auto result = readHandle (handle, data, largestBytes);
        CloseHandle (handle);
       #else
        // Non-blocking, so that a FIFO put in place after the check cannot hang the open.
        const auto* path = file.getFullPathName().toRawUTF8();
        // O_CLOEXEC keeps the descriptor from passing to a program started through exec.
        const int descriptor = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            return juce::Result::fail (describeError (path, errno));
        const auto result = readDescriptor (descriptor, data, largestBytes);
        ::close (descriptor);
       #endif

        // A failed read leaves no partial content in data.
        if (result.failed())
            data.reset();
        return result;
    }

    juce::Result readText (const juce::File& file, juce::String& text, juce::int64 largestBytes)
    {
        juce::MemoryBlock data;
        const auto result = read (file, data, largestBytes);
        // On failure text is emptied as well, so a caller never keeps stale or partial text.
        text = result.wasOk() ? data.toString() : juce::String();
        return result;
    }

    bool isMarkedReadOnly (const juce::File& file)
    {
       #if JUCE_WINDOWS
        // Only an existing file that cannot be written counts; a folder or a missing path is not
        // read-only.
        return file.existsAsFile() && ! file.hasWriteAccess();
       #else
        struct stat status {};
        // Only a regular file with all three write bits clear counts. This reads the mode bits,
        // not whether the current user may write, so a file writable by its owner alone is not
        // marked read-only.
        return stat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISREG (status.st_mode)
               && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
       #endif
    }
}
