// Owning wrappers for the print system's handles: a printer, a device
// context and a movable global block (the print dialog's DEVMODE/DEVNAMES).
#pragma once

#include <windows.h>

namespace orv::win {

class PrinterHandle {
 public:
  PrinterHandle() = default;
  ~PrinterHandle() { reset(); }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  explicit operator bool() const { return h_ != nullptr; }
  HANDLE get() const { return h_; }
  HANDLE* out() {
    reset();
    return &h_;
  }
  /// Closes now; false when the spooler refused.
  bool close() {
    if (!h_) return true;
    bool ok = ClosePrinter(h_) != FALSE;
    h_ = nullptr;
    return ok;
  }
  void reset() { close(); }

 private:
  HANDLE h_ = nullptr;
};

class DcHandle {
 public:
  explicit DcHandle(HDC dc = nullptr) : dc_(dc) {}
  ~DcHandle() { reset(); }
  DcHandle(const DcHandle&) = delete;
  DcHandle& operator=(const DcHandle&) = delete;
  DcHandle(DcHandle&& o) noexcept : dc_(o.dc_) { o.dc_ = nullptr; }
  explicit operator bool() const { return dc_ != nullptr; }
  HDC get() const { return dc_; }
  void reset(HDC dc = nullptr) {
    if (dc_) DeleteDC(dc_);
    dc_ = dc;
  }

 private:
  HDC dc_;
};

class GlobalMemory {
 public:
  explicit GlobalMemory(HGLOBAL h = nullptr) : h_(h) {}
  ~GlobalMemory() {
    if (h_) GlobalFree(h_);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;
  HGLOBAL get() const { return h_; }
  /// Hands the block to someone who frees it (the print dialog).
  HGLOBAL release() {
    HGLOBAL h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  HGLOBAL h_;
};

/// A global block locked for a scope.
template <class T>
class GlobalLock_ {
 public:
  explicit GlobalLock_(HGLOBAL h) : h_(h), p_(h ? static_cast<T*>(GlobalLock(h)) : nullptr) {}
  ~GlobalLock_() {
    if (p_) GlobalUnlock(h_);
  }
  GlobalLock_(const GlobalLock_&) = delete;
  GlobalLock_& operator=(const GlobalLock_&) = delete;
  T* get() const { return p_; }

 private:
  HGLOBAL h_;
  T* p_;
};

}  // namespace orv::win
