/*
 * Moves data through open handles and keeps their positions, lengths and time stamps. Small writes
 * gather in one write-behind block shared by the whole machine, while each handle open for reading
 * has its own read-ahead block, checked against the file's version. Whatever looks at a file's
 * contents, size or stamp must therefore call write_out first. A flush that fails is remembered by
 * file and reported by the next write to that file or by its close.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kernel/dos/dos_machine.h"
#include "kernel/dos/host_mode.h"

namespace platform {

namespace {

// DOS offsets have 32 bits. A write stops at this position and a seek may go no further.
constexpr uint64_t max_dos_offset = 0xFFFFFFFF;

// The range is half open, and an empty one counts as one byte. With a fault at offset 100, a
// transfer of 10 bytes from 90 passes, one of 11 is hit, and an empty one at 100 is hit.
bool reaches(const std::optional<FaultPlan::Fault>& fault, uint64_t position, uint64_t count) {
    return fault && position <= fault->offset &&
           fault->offset < position + std::max<uint64_t>(count, 1);
}

}  // namespace

DosResult<uint32_t> DosMachine::read(int handle, std::span<std::byte> buffer) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    if (!file->can_read()) {
        return DosError::AccessDenied;
    }
    // The pending bytes may have come through another handle of the same file, so the check goes
    // by file identity and not by handle.
    write_out(file->id);
    auto fault = faults_.fault(FaultKind::Read, file->dos_path);
    // A fault anywhere in the requested range fails the whole read and leaves the position alone;
    // an empty read is never hit.
    if (!buffer.empty() && reaches(fault, file->position, buffer.size())) {
        return fault->error;
    }
    // Reading ahead is for small requests on handles that cannot write. The block is filled again
    // when it does not cover the request or the file's version has moved on.
    if (file->access == FileAccess::Read && buffer.size() < ReadAhead::block_size) {
        uint64_t version = versions_.version(file->id);
        if (!file->ahead.holds(file->position, buffer.size(), version) &&
            !file->ahead.fill(file->host.fd(), file->position, version)) {
            return DosError::ReadFault;
        }
        size_t served = file->ahead.copy(file->position, buffer);
        file->position += served;
        return static_cast<uint32_t>(served);
    }
    size_t done = 0;
    while (done < buffer.size()) {
        ssize_t got = ::pread(file->host.fd(), buffer.data() + done, buffer.size() - done,
                              static_cast<off_t>(file->position + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return DosError::ReadFault;
        }
        // The end of the file gives a short count, down to 0, not an error.
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    file->position += done;
    return static_cast<uint32_t>(done);
}

// Gives how many of count bytes may be written at the file's position: the smallest of the
// request, the room on the simulated disk, the planned budget and the distance to the highest DOS
// offset. The caller then makes a short write, not a failed one.
uint64_t DosMachine::writable_bytes(const OpenDosFile& file, Drive& drive, uint64_t size,
                                    uint64_t count) const {
    uint64_t allowed = count;
    if (drive.disk) {
        allowed = std::min(allowed, drive.disk->bytes_that_fit(size, file.position, count));
    }
    if (std::optional<uint64_t> budget = faults_.disk_budget(drive.settings.letter)) {
        // The budget pays for growth, not for overwriting. With size 1000 and budget 200 the limit
        // is 1200: writing 300 bytes at 1100 is cut to 100, and at 1300 nothing fits.
        uint64_t limit = size + *budget;
        if (file.position + allowed > limit) {
            allowed = limit > file.position ? std::min(allowed, limit - file.position) : 0;
        }
    }
    // The inner min keeps the unsigned subtraction from wrapping when the position lies beyond the
    // limit.
    return std::min(allowed, max_dos_offset - std::min(max_dos_offset, file.position));
}

// The simulated disk follows a size both up and down, but the planned budget is spent by growth
// and not refunded when a file shrinks.
void DosMachine::note_growth(Drive& drive, uint64_t old_size, uint64_t new_size) {
    if (drive.disk) {
        drive.disk->resize(old_size, new_size);
    }
    if (new_size > old_size) {
        faults_.spend_disk_budget(drive.settings.letter, new_size - old_size);
    }
}

// An empty write sets the file's length to the current position, as DOS does. Otherwise the data
// is either collected or written straight to the host, and the returned count may be smaller than
// asked when space runs out.
DosResult<uint32_t> DosMachine::write(int handle, std::span<const std::byte> data) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    if (!file->can_write()) {
        return DosError::AccessDenied;
    }
    Drive* drive = drives_.find(file->drive());
    if (!drive) {
        return DosError::WriteFault;
    }
    auto fault = faults_.fault(FaultKind::Write, file->dos_path);
    if (reaches(fault, file->position, data.size())) {
        return fault->error;
    }
    // The file's size matters only where free space is counted (a simulated disk, a planned
    // full disk) and for a cut; an ordinary write costs no status call.
    bool counts_space = drive->disk || faults_.disk_budget(drive->settings.letter);
    // Where free space is counted, writes go straight to the host, which keeps the count.
    if (data.empty() || counts_space ||
        !behind_.continues(file->id, file->position, data.size())) {
        // This flushes the pending block whichever file it belongs to, so collect finds either a
        // block this write continues or none at all.
        write_out();
    }
    // The flush just above may have failed for this same file. The error stands for earlier bytes,
    // and nothing of the new data is written.
    if (lost_write(file->id)) {
        return DosError::WriteFault;
    }
    // Collected data is reported as written before the host has it; a later failure comes back
    // through lost_write.
    if (!counts_space && collect(*file, data)) {
        return static_cast<uint32_t>(data.size());
    }
    // Without counted space the size is not used below, so 0 stands in for it and the status call
    // is saved.
    uint64_t size = counts_space || data.empty() ? host_file_size(file->host.fd()) : 0;
    versions_.changed(file->id);
    if (data.empty()) {
        // This can cut or extend: at position 300, a file of 1000 bytes shrinks to 300 and one of
        // 100 grows to 300.
        if (::ftruncate(file->host.fd(), static_cast<off_t>(file->position)) != 0) {
            return DosError::WriteFault;
        }
        note_growth(*drive, size, file->position);
        file->written = true;
        return 0u;
    }
    uint64_t allowed = writable_bytes(*file, *drive, size, data.size());
    uint64_t done = 0;
    while (done < allowed) {
        ssize_t put = ::pwrite(file->host.fd(), data.data() + done, allowed - done,
                               static_cast<off_t>(file->position + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A full host disk shows as a short count, which may be 0, and an error after some bytes
        // have gone out returns those bytes. Other errors before the first byte fail the write.
        if (put <= 0) {
            if (done == 0 && errno != ENOSPC) {
                return DosError::WriteFault;
            }
            break;
        }
        done += static_cast<uint64_t>(put);
    }
    if (counts_space) {
        // Overwriting costs no space. With size 1000 and position 900, 50 bytes leave the size at
        // 1000, while 300 bytes make it 1200, a growth of 200.
        note_growth(*drive, size, std::max(size, file->position + done));
    }
    file->position += done;
    file->written = true;
    attributes_.add(file->host_path.native(), attr_archive);
    return static_cast<uint32_t>(done);
}

// Takes a small write into the shared block, or returns false so that the caller writes directly.
// The caller must first have flushed a block this write does not continue, since append is given
// no position.
bool DosMachine::collect(OpenDosFile& file, std::span<const std::byte> data) {
    if (data.empty() || data.size() >= WriteBehind::block_size ||
        file.position + data.size() > max_dos_offset) {
        return false;
    }
    if (!behind_.holds(file.id) && !behind_.begin(file.host.fd(), file.id, file.position)) {
        return false;
    }
    versions_.changed(file.id);
    behind_.append(data);
    // The position moves at once although the host file has not grown yet, which is why size and
    // stamp queries flush first.
    file.position += data.size();
    file.written = true;
    attributes_.add(file.host_path.native(), attr_archive);
    return true;
}

void DosMachine::write_out() {
    // The id is read before the flush so that a failure is charged to the file whose bytes were
    // lost.
    HostFileId id = behind_.file();
    if (!behind_.flush()) {
        lost_writes_.push_back(id);
    }
}

void DosMachine::write_out(HostFileId id) {
    if (behind_.holds(id)) {
        write_out();
    }
}

// Asking also removes the record, so each failed flush is reported once, by whichever of write or
// close asks first.
bool DosMachine::lost_write(HostFileId id) {
    auto it = std::find(lost_writes_.begin(), lost_writes_.end(), id);
    if (it == lost_writes_.end()) {
        return false;
    }
    lost_writes_.erase(it);
    return true;
}

DosResult<uint32_t> DosMachine::seek(int handle, int32_t offset, SeekOrigin origin) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    if (auto fault = faults_.fault(FaultKind::Seek, file->dos_path)) {
        return fault->error;
    }
    int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Start:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = static_cast<int64_t>(file->position);
            break;
        case SeekOrigin::End:
            // Pending bytes may extend the file, so the end is not known until they are on the
            // host.
            write_out(file->id);
            base = static_cast<int64_t>(host_file_size(file->host.fd()));
            break;
    }
    // The sum is made in 64 bits, so it cannot wrap: from position 10 an offset of -20 gives -10
    // and is refused with the position unchanged. A target past the end of the file is allowed.
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(max_dos_offset)) {
        return DosError::SeekError;
    }
    file->position = static_cast<uint64_t>(target);
    return static_cast<uint32_t>(target);
}

DosResult<uint32_t> DosMachine::file_length(int handle) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    write_out(file->id);
    // A longer host file is reported as 0xFFFFFFFF; without the cap the cast would keep just the
    // low 32 bits.
    return static_cast<uint32_t>(std::min(max_dos_offset, host_file_size(file->host.fd())));
}

// A stamp set through the handle wins over the current time, and is applied again here because
// writes made after it was set have moved the host's time. A file that was neither written nor
// stamped keeps its time.
void DosMachine::finish_file(OpenDosFile& file) {
    if (file.written || file.stamp) {
        DosStamp stamp = file.stamp ? *file.stamp : dos_stamp(local_time());
        set_host_stamp(file.host_path, stamp);
    }
}

// The flush comes first, as the pending block writes through this file's descriptor, and the stamp
// comes after it, as writing would change the time. The handle is freed even when WriteFault is
// returned, so the caller must not close it again.
DosError DosMachine::close(int handle) {
    OpenDosFile* open = open_file(handle);
    if (!open) {
        return DosError::InvalidHandle;
    }
    write_out(open->id);
    bool lost = lost_write(open->id);
    std::optional<OpenDosFile> file = state().files.remove(handle);
    finish_file(*file);
    return lost ? DosError::WriteFault : DosError::None;
}

DosResult<DosStamp> DosMachine::file_stamp(int handle) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    write_out(file->id);
    // The stamp set through this handle is answered ahead of the host's time, which later writes
    // may have moved.
    if (file->stamp) {
        return *file->stamp;
    }
    std::optional<DosStamp> stamp = host_stamp(file->host_path);
    return stamp ? DosResult<DosStamp>(*stamp) : DosResult<DosStamp>(DosError::AccessDenied);
}

DosError DosMachine::set_file_stamp(int handle, DosStamp stamp) {
    OpenDosFile* file = open_file(handle);
    if (!file) {
        return DosError::InvalidHandle;
    }
    // Flushing after the stamp was set would move the host's time again. The stamp is also kept in
    // the handle for finish_file.
    write_out(file->id);
    file->stamp = stamp;
    return set_host_stamp(file->host_path, stamp) ? DosError::None : DosError::AccessDenied;
}

}  // namespace platform
