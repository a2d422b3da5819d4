// Owning wrappers for every handle the program opens: one template that
// closes a handle the way its kind must be closed, and scopes for what is
// borrowed for a while (a paint or window DC, a selected GDI object, the
// clipboard, a locked global block).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <type_traits>
#include <utility>

namespace orv::win {

/// Owns one handle; `Traits` says what an empty handle is and how one is
/// closed (`close` returns false when the system refused).
template <class Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(Type h) : h_(h) {}
  ~UniqueHandle() { close(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }

  explicit operator bool() const { return Traits::valid(h_); }
  Type get() const { return h_; }
  /// For the APIs that hand a new handle out through a pointer.
  Type* out() {
    close();
    return &h_;
  }
  /// Gives up ownership without closing.
  Type release() { return std::exchange(h_, Traits::empty()); }
  void reset(Type h = Traits::empty()) {
    close();
    h_ = h;
  }
  /// Closes now; false when the system refused (the handle is given up either way).
  bool close() {
    if (!Traits::valid(h_)) return true;
    return Traits::close(std::exchange(h_, Traits::empty()));
  }

 private:
  Type h_ = Traits::empty();
};

// Kernel objects come back as INVALID_HANDLE_VALUE from CreateFileW but as
// null from most other calls; neither is closed.
struct KernelHandleTraits {
  using Type = HANDLE;
  static Type empty() { return INVALID_HANDLE_VALUE; }
  static bool valid(Type h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static bool close(Type h) { return CloseHandle(h) != FALSE; }
};

template <class T, auto Close, class Result = decltype(Close(T{}))>
struct NullEmptyTraits {
  using Type = T;
  static Type empty() { return nullptr; }
  static bool valid(Type h) { return h != nullptr; }
  static bool close(Type h) {
    if constexpr (std::is_same_v<Result, HGLOBAL>) {
      return Close(h) == nullptr;  // GlobalFree returns null on success
    } else if constexpr (std::is_same_v<Result, LONG>) {
      return Close(h) == ERROR_SUCCESS;  // registry calls return an error code
    } else {
      return Close(h) != 0;
    }
  }
};

inline BOOL deleteGdiObject(HGDIOBJ h) { return DeleteObject(h); }

using Handle = UniqueHandle<KernelHandleTraits>;
using PrinterHandle = UniqueHandle<NullEmptyTraits<HANDLE, &ClosePrinter>>;
using DcHandle = UniqueHandle<NullEmptyTraits<HDC, &DeleteDC>>;
using KeyHandle = UniqueHandle<NullEmptyTraits<HKEY, &RegCloseKey>>;
using GlobalMemory = UniqueHandle<NullEmptyTraits<HGLOBAL, &GlobalFree>>;
using ImageList = UniqueHandle<NullEmptyTraits<HIMAGELIST, &ImageList_Destroy>>;
using IconHandle = UniqueHandle<NullEmptyTraits<HICON, &DestroyIcon>>;
using AcceleratorTable = UniqueHandle<NullEmptyTraits<HACCEL, &DestroyAcceleratorTable>>;
using MenuHandle = UniqueHandle<NullEmptyTraits<HMENU, &DestroyMenu>>;
template <class T>
using GdiObject = UniqueHandle<NullEmptyTraits<T, &deleteGdiObject>>;

/// A memory DC compatible with another DC, deleted at the end of the scope.
class MemoryDc : public DcHandle {
 public:
  explicit MemoryDc(HDC compatibleWith) : DcHandle(CreateCompatibleDC(compatibleWith)) {}
};

/// BeginPaint .. EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC get() const { return dc_; }
  const PAINTSTRUCT& paint() const { return ps_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

/// GetDC .. ReleaseDC (null window: the screen).
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  explicit operator bool() const { return dc_ != nullptr; }
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

/// The vertical DPI of a window's DC; 96 when it reports none.
inline int dpiOf(HWND hwnd) {
  WindowDc dc(hwnd);
  const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

/// A GDI object selected into a DC for a scope.
class SelectObjectScope {
 public:
  SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~SelectObjectScope() { SelectObject(dc_, old_); }
  SelectObjectScope(const SelectObjectScope&) = delete;
  SelectObjectScope& operator=(const SelectObjectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

/// The clipboard, open for a scope; `opened()` is false when another program holds it.
class Clipboard {
 public:
  explicit Clipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~Clipboard() {
    if (open_) CloseClipboard();
  }
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  bool opened() const { return open_; }

 private:
  bool open_;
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
