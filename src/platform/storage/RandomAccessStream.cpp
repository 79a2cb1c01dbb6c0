/*
 * Hands out read and write positions over one shared StreamFile and forwards size changes and
 * closing to it. CanRead and CanWrite accept an empty file pointer; GetOutputStreamAt and the size
 * and close calls dereference it.
 */
#include "platform/storage/RandomAccessStream.h"

#include "platform/core/Error.h"
#include "platform/storage/StreamFile.h"

namespace platform {

bool RandomAccessStream::CanRead() const noexcept { return static_cast<bool>(_file); }

bool RandomAccessStream::CanWrite() const noexcept { return _file && _file->Writable(); }

std::uint64_t RandomAccessStream::Size() const { return _file->Size(); }

void RandomAccessStream::SetSize(std::uint64_t size) { _file->SetSize(size); }

InputStream RandomAccessStream::GetInputStreamAt(std::uint64_t position) const { return InputStream(_file, position); }

OutputStream RandomAccessStream::GetOutputStreamAt(std::uint64_t position) const {
    // Refused here, so a read-only file never yields an OutputStream.
    if (!_file->Writable()) throw Error(ErrorKind::Io, "Stream of \"" + _file->Path() + "\" is read-only");
    return OutputStream(_file, position);
}

void RandomAccessStream::Close() noexcept { _file->Close(); }

}  // namespace platform
