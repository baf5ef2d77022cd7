#pragma once
// The new contents of a file, written beside it in the same directory and put in its place only
// once complete.
//
// Where the file system allows it the new file has no name while it is written (O_TMPFILE): a
// process that dies then leaves nothing behind. It is named ".NAME.teshcfg-NNNNNN" just before it
// takes its place, or from the start where the file system has no unnamed files. Its writer
// holds a lock on it (flock) for as long as it has it open, so that a later save can tell a file
// of that pattern left by a process that died from one being written.

#include <string>
#include <string_view>
#include <system_error>

#include "posix/file_descriptor.h"

class TTemporaryFile {
public:
    // Creates the file in the open directory Dir, for the file Name there, readable and
    // writable by the user alone, as File; Unnamed: without a name where the file system allows
    // it. On a failure File is empty and the error says why.
    static std::error_code Create(int Dir, const std::string &Name, bool Unnamed,
                                  TTemporaryFile &File);
    TTemporaryFile() = default;
    TTemporaryFile(TTemporaryFile &&Other) noexcept;
    TTemporaryFile &operator=(TTemporaryFile &&Other) noexcept;
    TTemporaryFile(const TTemporaryFile &) = delete;
    TTemporaryFile &operator=(const TTemporaryFile &) = delete;
    // Removes the file's name if it was not put in place.
    ~TTemporaryFile();

    explicit operator bool() const { return static_cast<bool>(Fd); }
    int Get() const { return Fd.Get(); }

    // Each of these gives the error of a failure, empty on success.
    // Gives the complete file its temporary name, if it has none yet.
    std::error_code GiveName();
    std::error_code Close();
    // Once named and closed: renames the file over Name (whatever Name holds is replaced,
    // never opened).
    std::error_code Replace();
    // Once named and closed: gives the file the name Name, which must not exist (EEXIST when
    // it does).
    std::error_code LinkAsNew();
    // Removes the file, if it has a name.
    void Discard();

private:
    int Dir = -1;
    std::string Name;
    std::string TemporaryName; // empty while unnamed
    TFileDescriptor Fd;
};

// The start of every temporary name of the file Name: ".NAME.teshcfg-".
std::string TemporaryPrefix(const std::string &Name);
// Whether Entry is a temporary name that begins with Prefix (of one file), also with the
// shorter numbers of older runs.
bool IsTemporaryOf(std::string_view Entry, std::string_view Prefix);
// Whether Entry is a temporary name of any file's.
bool IsTemporaryName(std::string_view Entry);
