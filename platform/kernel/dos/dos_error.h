// The DOS error codes the machine reports; the numbers are the ones DOS programs test for.
#pragma once

#include <cstdint>
#include <utility>

namespace platform {

enum class DosError : uint16_t {
    None = 0,
    InvalidFunction = 1,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidAccess = 12,
    InvalidDrive = 15,
    CurrentDirectory = 16,
    NotSameDevice = 17,
    NoMoreFiles = 18,
    DriveNotReady = 21,
    SeekError = 25,
    WriteFault = 29,
    ReadFault = 30,
    FileExists = 80,
};

constexpr int dos_code(DosError error) {
    return static_cast<int>(error);
}

// A value or the DOS error that prevented it.
template <typename T>
class DosResult {
  public:
    DosResult(T value) : value_(std::move(value)) {}
    DosResult(DosError error) : error_(error) {}

    bool ok() const { return error_ == DosError::None; }
    DosError error() const { return error_; }
    T& value() { return value_; }
    const T& value() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_{};
    DosError error_ = DosError::None;
};

}  // namespace platform
