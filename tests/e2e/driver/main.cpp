// uidriver: drives the program's windows for the end-to-end scenarios.
//
//   uidriver COMMAND [ARG...] [--opt=value] [--flag]   one command, one JSON line
//   uidriver serve                                      JSON arrays of strings on stdin,
//                                                       one JSON object per line on stdout
//
// Every answer has "ok"; failures carry "error". A "--" ends the options, so
// program arguments that start with "--" pass through `launch` untouched.
#include <cstdio>
#include <map>
#include <stdexcept>
#include "json.h"
#include "uia.h"

using namespace uia;

namespace {

// Thrown by commands and helpers; run turns it into the {"ok":false,"error":...} answer.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// UTF-8 for error texts that quote names or keys; the driver's JSON itself is built by
// json::quote.
std::string narrow(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), s.data(), n, nullptr, nullptr);
  return s;
}

// Parsed arguments: positional words in order and "--" options by name.
struct Args {
  std::vector<std::wstring> pos;
  std::map<std::wstring, std::wstring> opt;

  bool has(const wchar_t* k) const { return opt.count(k) != 0; }
  std::wstring get(const wchar_t* k, const std::wstring& def = L"") const {
    auto it = opt.find(k);
    return it == opt.end() ? def : it->second;
  }
  // Base 0 lets a number be given in hex with 0x, as window handles often are; text that is not a
  // number gives 0.
  long long num(const wchar_t* k, long long def) const {
    auto it = opt.find(k);
    return it == opt.end() ? def : wcstoll(it->second.c_str(), nullptr, 0);
  }
  const std::wstring& at(size_t i, const char* what) const {
    if (i >= pos.size()) throw Failure(std::string("missing argument: ") + what);
    return pos[i];
  }
  // Ten seconds unless --timeout gives milliseconds.
  int timeout() const { return (int)num(L"timeout", 10000); }
};

// "--name=value" sets an option, a bare "--name" sets it to "1", and a later repeat overwrites an
// earlier one. ["--timeout=500", "a", "--", "--b"] gives timeout 500 and the positional words "a"
// and "--b".
Args parseArgs(const std::vector<std::wstring>& in) {
  Args a;
  bool options = true;
  for (const auto& s : in) {
    if (options && s == L"--") {
      options = false;
      continue;
    }
    if (options && s.size() > 2 && s.compare(0, 2, L"--") == 0) {
      size_t eq = s.find(L'=');
      if (eq == std::wstring::npos)
        a.opt[s.substr(2)] = L"1";
      else
        a.opt[s.substr(2, eq - 2)] = s.substr(eq + 1);
    } else {
      a.pos.push_back(s);
    }
  }
  return a;
}

// Handles are kept open after launch, so wait-exit can read the exit code even when the process
// has already ended.
std::map<DWORD, HANDLE> g_processes;     // launched by us: exit codes stay readable
std::map<std::wstring, HANDLE> g_locks;  // files held open without sharing

// Fails unless the option is present and names an existing window.
HWND hwndArg(const Args& a, const wchar_t* key = L"hwnd") {
  if (!a.has(key)) throw Failure("missing --" + narrow(key));
  HWND h = (HWND)(intptr_t)a.num(key, 0);
  if (!IsWindow(h)) throw Failure("no such window");
  return h;
}

std::string windowJson(HWND h) {
  RECT r = {}, c = {};
  GetWindowRect(h, &r);
  GetClientRect(h, &c);
  HWND owner = GetWindow(h, GW_OWNER);
  // "rect" is in screen coordinates; "client" gives only the width and height, as the client
  // rectangle starts at 0,0.
  return json::Obj()
      .num("hwnd", (long long)(intptr_t)h)
      .str("class", className(h))
      .str("caption", caption(h))
      .num("pid", pidOf(h))
      .boolean("visible", IsWindowVisible(h))
      .boolean("enabled", IsWindowEnabled(h))
      .boolean("maximized", IsZoomed(h))
      .num("owner", (long long)(intptr_t)owner)
      .boolean("foreground", GetForegroundWindow() == h)
      .raw("rect", "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                       std::to_string(r.bottom) + "]")
      .raw("client", "[" + std::to_string(c.right) + "," + std::to_string(c.bottom) + "]")
      .done();
}

Filter filterArg(const Args& a) {
  Filter f;
  f.pid = (DWORD)a.num(L"pid", 0);
  f.cls = a.get(L"class");
  f.cap = a.get(L"caption");
  f.hidden = a.has(L"hidden");
  return f;
}

// The top-level window a command works on: --hwnd, or the first of --pid with --class.
HWND targetTop(const Args& a, const wchar_t* defaultClass) {
  // Only the topmost window matching pid, caption and class, with TfrmEdit or another class
  // default, is waited for up to the timeout.
  if (a.has(L"hwnd")) return hwndArg(a);
  Filter f = filterArg(a);
  if (f.cls.empty()) f.cls = defaultClass;
  HWND found = waitTopWindow(f, a.timeout());
  if (!found) throw Failure("no window of class " + narrow(f.cls));
  return found;
}

HWND childOf(HWND top, const wchar_t* cls) {
  HWND h = descendant(top, cls);
  if (!h) throw Failure("no child of class " + narrow(cls));
  return h;
}

// Only visible buttons are listed, with their accelerator ampersands removed from the text.
std::string dialogButtons(HWND dlg) {
  std::vector<std::string> v;
  for (HWND h : descendants(dlg))
    if (sameText(className(h), L"Button") && IsWindowVisible(h))
      v.push_back(json::Obj().num("id", GetDlgCtrlID(h)).str("text", stripAmpersands(text(h))).done());
  return json::array(v);
}

std::string messageBoxJson(HWND dlg) {
  return json::Obj()
      .num("hwnd", (long long)(intptr_t)dlg)
      .str("caption", caption(dlg))
      .str("text", text(GetDlgItem(dlg, 0xFFFF)))
      .num("owner", (long long)(intptr_t)GetWindow(dlg, GW_OWNER))
      .raw("buttons", dialogButtons(dlg))
      .done();
}

// ---- commands --------------------------------------------------------------

std::string cmdLaunch(const Args& a) {
  // The executable is quoted as the first token, and it is also passed as the application name to
  // CreateProcessW.
  std::wstring exe = a.at(0, "exe");
  std::wstring cmd = L"\"" + exe + L"\"";
  for (size_t i = 1; i < a.pos.size(); i++) {
    // Quoting by the CommandLineToArgvW rules.
    const std::wstring& s = a.pos[i];
    cmd += L" ";
    // --raw: the arguments go into the command line as they are.
    if (a.has(L"raw")) {
      cmd += s;
      continue;
    }
    // A non-empty word without space, tab or quote goes in bare; an empty word becomes "".
    if (!s.empty() && s.find_first_of(L" \t\"") == std::wstring::npos) {
      cmd += s;
      continue;
    }
    cmd += L"\"";
    size_t bs = 0;
    for (wchar_t c : s) {
      if (c == L'\\') {
        bs++;
        continue;
      }
      if (c == L'"')
        cmd.append(bs * 2 + 1, L'\\');
      else
        cmd.append(bs, L'\\');
      bs = 0;
      cmd += c;
    }
    cmd.append(bs * 2, L'\\');
    cmd += L"\"";
  }
  std::wstring cwd = a.get(L"cwd");
  // --env=NAME=VALUE (several separated by newlines) adds to the inherited environment.
  std::vector<wchar_t> block;
  if (a.has(L"env")) {
    std::map<std::wstring, std::wstring> vars;
    std::vector<std::wstring> order;
    wchar_t* envs = GetEnvironmentStringsW();
    for (wchar_t* e = envs; *e; e += wcslen(e) + 1) {
      std::wstring kv = e;
      // The search for '=' starts at index 1 because some inherited names begin with '='.
      size_t eq = kv.find(L'=', 1);
      if (eq == std::wstring::npos) continue;
      order.push_back(kv.substr(0, eq));
      vars[order.back()] = kv.substr(eq + 1);
    }
    FreeEnvironmentStringsW(envs);
    std::wstring extra = a.get(L"env");
    // The --env value is split at newlines, including a last piece without one; a piece without
    // '=' is skipped, a known name is replaced in place, and a new one is added at the end.
    for (size_t b = 0; b <= extra.size();) {
      size_t e = extra.find(L'\n', b);
      if (e == std::wstring::npos) e = extra.size();
      std::wstring kv = extra.substr(b, e - b);
      size_t eq = kv.find(L'=');
      if (eq != std::wstring::npos) {
        if (!vars.count(kv.substr(0, eq))) order.push_back(kv.substr(0, eq));
        vars[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
      b = e + 1;
    }
    for (auto& k : order) {
      std::wstring kv = k + L"=" + vars[k];
      block.insert(block.end(), kv.begin(), kv.end());
      block.push_back(0);
    }
    // The extra NUL ends the block; an empty block means the child inherits the driver's
    // environment unchanged.
    block.push_back(0);
  }
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  // Wine now and then fails to bring up a new process (ERROR_INTERNAL_ERROR,
  // the program under test never ran); such a start is tried again.
  DWORD error = 0;
  // Up to three attempts, 500 ms apart, and only ERROR_INTERNAL_ERROR leads to another.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt) Sleep(500);
    // cmd.data() gives CreateProcessW the writable buffer it needs for the command line.
    if (CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, block.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                       block.empty() ? nullptr : block.data(), cwd.empty() ? nullptr : cwd.c_str(), &si, &pi)) {
      error = 0;
      break;
    }
    error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR) break;
  }
  if (error) throw Failure("CreateProcess failed, error " + std::to_string(error));
  // The thread handle is not needed; the process handle is kept for wait-exit, running and kill.
  CloseHandle(pi.hThread);
  g_processes[pi.dwProcessId] = pi.hProcess;
  return json::Obj().num("pid", pi.dwProcessId).str("command_line", cmd).done();
}

// A pid the driver did not launch is opened with rights to wait, query and terminate, then cached
// like a launched one.
HANDLE processHandle(DWORD pid) {
  auto it = g_processes.find(pid);
  if (it != g_processes.end()) return it->second;
  HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
  if (!h) throw Failure("no such process");
  g_processes[pid] = h;
  return h;
}

std::string cmdWaitExit(const Args& a) {
  DWORD pid = (DWORD)a.num(L"pid", 0);
  HANDLE h = processHandle(pid);
  // A wait that ends for any reason other than the process exiting is reported as a timeout.
  if (WaitForSingleObject(h, a.timeout()) != WAIT_OBJECT_0) throw Failure("timeout: process still running");
  DWORD code = 0;
  GetExitCodeProcess(h, &code);
  return json::Obj().num("exit_code", code).done();
}

std::string cmdRunning(const Args& a) {
  HANDLE h = processHandle((DWORD)a.num(L"pid", 0));
  return json::Obj().boolean("running", WaitForSingleObject(h, 0) == WAIT_TIMEOUT).done();
}

std::string cmdKill(const Args& a) {
  DWORD pid = (DWORD)a.num(L"pid", 0);
  HANDLE h = processHandle(pid);
  // A process still running is ended with exit code 255 and waited for up to 5 seconds; the handle
  // is then closed and forgotten, so a later call opens the pid again.
  bool wasRunning = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  if (wasRunning) {
    TerminateProcess(h, 255);
    WaitForSingleObject(h, 5000);
  }
  CloseHandle(h);
  g_processes.erase(pid);
  return json::Obj().boolean("was_running", wasRunning).done();
}

std::string cmdWindows(const Args& a) {
  std::vector<std::string> v;
  for (HWND h : topWindows(filterArg(a))) v.push_back(windowJson(h));
  return json::Obj().raw("windows", json::array(v)).done();
}

std::string cmdWaitWindow(const Args& a) {
  Filter f = filterArg(a);
  HWND found = waitTopWindow(f, a.timeout());
  if (!found) throw Failure("timeout: no such window");
  return windowJson(found);
}

std::string cmdWaitGone(const Args& a) {
  HWND h = (HWND)(intptr_t)a.num(L"hwnd", 0);
  // A hidden window counts as gone, and so does a handle that no longer names a window.
  if (!waitFor([&] { return !IsWindow(h) || !IsWindowVisible(h); }, a.timeout())) throw Failure("timeout: still there");
  return json::Obj().done();
}

SIZE windowSize(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

std::string cmdChildren(const Args& a) {
  std::vector<std::string> v;
  for (HWND h : descendants(hwndArg(a)))
    v.push_back(json::Obj()
                    .num("hwnd", (long long)(intptr_t)h)
                    .str("class", className(h))
                    .num("id", GetDlgCtrlID(h))
                    .str("text", text(h))
                    .boolean("visible", IsWindowVisible(h))
                    .boolean("enabled", IsWindowEnabled(h))
                    .num("width", windowSize(h).cx)
                    .num("height", windowSize(h).cy)
                    .done());
  return json::Obj().raw("children", json::array(v)).done();
}

std::string cmdText(const Args& a) {
  HWND h = hwndArg(a);
  // Child controls report their text, top-level windows their caption.
  return json::Obj().str("text", GetParent(h) ? text(h) : caption(h)).done();
}

std::string cmdSetText(const Args& a) {
  HWND h = hwndArg(a);
  send(h, WM_SETTEXT, 0, (LPARAM)a.at(0, "text").c_str());
  return json::Obj().str("text", text(h)).done();
}

// Waits for a dialog (#32770) of the kind `is` tells apart.
HWND waitDialog(const Args& a, bool (*is)(HWND), const char* what) {
  Filter f = filterArg(a);
  f.cls = L"#32770";
  HWND found = waitTopWindow(f, a.timeout(), is);
  if (!found) throw Failure(std::string("timeout: no ") + what);
  return found;
}

std::string cmdMessageBox(const Args& a) { return messageBoxJson(waitDialog(a, isMessageBox, "message box")); }

std::string cmdPress(const Args& a) {
  HWND dlg = hwndArg(a);
  int id;
  // A --button caption is matched to its control id; without it --id is used, or IDOK.
  if (a.has(L"button")) {
    HWND b = buttonByCaption(dlg, a.get(L"button"));
    if (!b) throw Failure("no button " + narrow(a.get(L"button")));
    id = GetDlgCtrlID(b);
  } else {
    id = (int)a.num(L"id", IDOK);
  }
  if (!pressId(dlg, id)) throw Failure("post failed");
  return json::Obj().num("id", id).done();
}

std::string cmdClose(const Args& a) {
  if (!PostMessageW(hwndArg(a), WM_CLOSE, 0, 0)) throw Failure("post failed");
  return json::Obj().done();
}

std::string cmdPost(const Args& a) {
  HWND h = hwndArg(a);
  if (!PostMessageW(h, (UINT)a.num(L"msg", 0), (WPARAM)a.num(L"wparam", 0), (LPARAM)a.num(L"lparam", 0)))
    throw Failure("post failed");
  return json::Obj().done();
}

std::string screenClientRect(HWND h);
long long lineHeight(HWND ed);

std::string cmdEditor(const Args& a) {
  HWND ed = a.has(L"editor") ? hwndArg(a, L"editor") : childOf(targetTop(a, L"TfrmEdit"), L"OrvEditor");
  // The caret is taken as the selection's end: with end 57 on a line starting at 50, line is that
  // line and column is 7.
  DWORD start = 0, end = 0;
  send(ed, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);  // marshalled: two DWORD pointers
  long long line = send(ed, EM_LINEFROMCHAR, end);
  long long lineStart = send(ed, EM_LINEINDEX, line);
  json::Obj o;
  o.num("hwnd", (long long)(intptr_t)ed);
  if (!a.has(L"no-text")) o.str("text", text(ed, 20000));
  return o.num("sel_start", start)
      .num("sel_end", end)
      .num("line", line)
      .num("column", end - lineStart)
      .num("first_visible", send(ed, EM_GETFIRSTVISIBLELINE))
      .num("line_count", send(ed, EM_GETLINECOUNT))
      .raw("client", screenClientRect(ed))
      .num("line_height", lineHeight(ed))
      .done();
}

// The client area in screen coordinates: "[left,top,right,bottom]".
std::string screenClientRect(HWND h) {
  RECT r = {};
  GetClientRect(h, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ClientToScreen(h, &a);
  ClientToScreen(h, &b);
  return "[" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(b.x) + "," + std::to_string(b.y) +
         "]";
}

// The row height of an edit view: the y of line 1's first character minus line 0's (0 with one line).
long long lineHeight(HWND ed) {
  LRESULT second = send(ed, EM_LINEINDEX, 1);
  if (second < 0) return 0;
  LRESULT a = send(ed, EM_POSFROMCHAR, send(ed, EM_LINEINDEX, 0)), b = send(ed, EM_POSFROMCHAR, second);
  return (short)HIWORD(b) - (short)HIWORD(a);
}

// Points the mouse at a tool-bar button, so that the bar shows its tooltip and hint.
std::string cmdToolbarHover(const Args& a) {
  HWND tb = childOf(targetTop(a, L"TfrmEdit"), L"ToolbarWindow32");
  std::wstring want = stripAmpersands(a.at(0, "caption"));
  for (auto& b : toolbarButtons(tb)) {
    if (stripAmpersands(b.text) != want) continue;
    // The rectangle is received in memory of the toolbar's process, since TB_GETITEMRECT writes
    // through its pointer there.
    Remote r(pidOf(tb), sizeof(RECT));
    RECT rc = {};
    if (!r.ok() || !send(tb, TB_GETITEMRECT, b.index, (LPARAM)r.p) || !r.read(&rc, sizeof rc))
      throw Failure("no button rectangle");
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(tb, &pt);
    if (!foreground(GetAncestor(tb, GA_ROOT))) throw Failure("could not bring the window to the front");
    // Two absolute moves: the bar only sees a move that ends inside it.
    for (int dx : {-1, 0}) {
      // Absolute input uses 0..65535 across the screen: on a 1024-pixel-wide screen x 511 maps to
      // 511 * 65535 / 1023 = 32735.
      INPUT in = {};
      in.type = INPUT_MOUSE;
      in.mi.dx = (LONG)(((pt.x + dx) * 65535.0) / (GetSystemMetrics(SM_CXSCREEN) - 1));
      in.mi.dy = (LONG)((pt.y * 65535.0) / (GetSystemMetrics(SM_CYSCREEN) - 1));
      in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
      SendInput(1, &in, sizeof in);
    }
    return json::Obj().num("id", b.id).num("x", pt.x).num("y", pt.y).done();
  }
  throw Failure("no toolbar button " + narrow(want));
}

// The visible tooltips of a process and their texts.
std::string cmdTooltips(const Args& a) {
  Filter f = filterArg(a);
  f.cls = L"tooltips_class32";
  std::vector<std::string> v;
  for (HWND h : topWindows(f)) v.push_back(json::Obj().num("hwnd", (long long)(intptr_t)h).str("text", text(h)).done());
  return json::Obj().raw("tooltips", json::array(v)).done();
}

std::string cmdToolbar(const Args& a) {
  HWND tb = childOf(targetTop(a, L"TfrmEdit"), L"ToolbarWindow32");
  std::vector<std::string> v;
  for (auto& b : toolbarButtons(tb))
    v.push_back(json::Obj()
                    .num("index", b.index)
                    .num("id", b.id)
                    .str("text", b.text)
                    .boolean("enabled", b.state & TBSTATE_ENABLED)
                    .boolean("checked", b.state & TBSTATE_CHECKED)
                    .boolean("hidden", b.state & TBSTATE_HIDDEN)
                    .boolean("separator", b.style & BTNS_SEP)
                    .done());
  return json::Obj().num("hwnd", (long long)(intptr_t)tb).raw("buttons", json::array(v)).done();
}

std::string cmdToolbarPress(const Args& a) {
  HWND tb = childOf(targetTop(a, L"TfrmEdit"), L"ToolbarWindow32");
  std::wstring want = stripAmpersands(a.at(0, "caption"));
  for (auto& b : toolbarButtons(tb)) {
    if (stripAmpersands(b.text) != want) continue;
    if (!(b.state & TBSTATE_ENABLED)) throw Failure("button disabled");
    // The command is posted to the toolbar's parent as a button click would be; a disabled button
    // is refused first.
    PostMessageW(GetParent(tb), WM_COMMAND, MAKEWPARAM(b.id, BN_CLICKED), (LPARAM)tb);
    return json::Obj().num("id", b.id).done();
  }
  throw Failure("no toolbar button " + narrow(want));
}

std::string cmdStatus(const Args& a) {
  HWND sb = childOf(targetTop(a, L"TfrmEdit"), L"msctls_statusbar32");
  // In simple mode the panels are still listed, and simple_text is read in addition.
  bool simple = statusSimple(sb);
  std::vector<std::string> parts;
  int n = statusParts(sb);
  for (int i = 0; i < n; i++) parts.push_back(json::quote(statusPart(sb, i)));
  json::Obj o;
  o.boolean("simple", simple).raw("parts", json::array(parts));
  std::wstring simpleText = simple ? statusPart(sb, SB_SIMPLEID) : L"";
  if (simple && simpleText.empty())
    simpleText = statusPart(sb, 0);  // Wine answers the simple text only as the first panel
  o.str("simple_text", simpleText);
  return o.done();
}

// Wine's explorer-style dialog: ComboBoxEx32 0x47c > ComboBox 0x47c > Edit 0x47c.
std::string fileDialogJson(HWND dlg) {
  HWND name = descendant(dlg, L"Edit", 0x47c);
  std::wstring folder;
  Remote r(pidOf(dlg), MAX_PATH * 2 * sizeof(wchar_t));
  // The folder path is written into a buffer in the dialog's process and read back from there; on
  // failure folder stays empty.
  if (r.ok() && send(dlg, CDM_GETFOLDERPATH, MAX_PATH * 2, (LPARAM)r.p) > 0) folder = r.readString(MAX_PATH * 2);
  std::wstring type;
  int typeIndex = -1;
  if (HWND types = GetDlgItem(dlg, cmb1)) {
    typeIndex = (int)send(types, CB_GETCURSEL);
    if (typeIndex >= 0) {
      int len = (int)send(types, CB_GETLBTEXTLEN, typeIndex);
      std::wstring s(len + 1, L'\0');
      send(types, CB_GETLBTEXT, typeIndex, (LPARAM)s.data());
      type = s.c_str();
    }
  }
  // filter_index is the selected file type plus 1, counting from 1 like OPENFILENAME's
  // nFilterIndex, so no selection reports 0.
  return json::Obj()
      .num("hwnd", (long long)(intptr_t)dlg)
      .str("caption", caption(dlg))
      .str("file_name", name ? text(name) : L"")
      .str("folder", folder)
      .num("filter_index", typeIndex + 1)
      .str("file_type", type)
      .done();
}

HWND waitFileDialog(const Args& a) { return waitDialog(a, isFileDialog, "file dialog"); }

std::string cmdFileDialog(const Args& a) { return fileDialogJson(waitFileDialog(a)); }

// Answers a save dialog: --path=P (empty keeps the proposed name) or --cancel;
// --overwrite=yes|no answers the replace prompt if one comes.
std::string cmdSaveDialog(const Args& a) {
  HWND dlg = waitFileDialog(a);
  // Read before any change, so "dialog" shows the dialog as it was offered.
  std::string info = fileDialogJson(dlg);
  if (a.has(L"cancel")) {
    pressId(dlg, IDCANCEL);
    if (!waitFor([&] { return !IsWindow(dlg); }, a.timeout())) throw Failure("dialog did not close");
    return json::Obj().raw("dialog", info).boolean("accepted", false).done();
  }
  if (a.has(L"path")) {
    HWND name = descendant(dlg, L"Edit", 0x47c);
    if (!name) throw Failure("no file name field");
    send(name, WM_SETTEXT, 0, (LPARAM)a.get(L"path").c_str());
  }
  pressId(dlg, IDOK);
  std::string prompt = "null";
  DWORD pid = pidOf(dlg);
  // Done once the dialog is gone; meanwhile the first message box owned by the dialog is recorded
  // and answered once, and "no" waits up to 5 s for that box and then cancels the dialog. Without
  // a prompt, overwrite_prompt stays the JSON literal null.
  bool done = waitFor(
      [&] {
        if (!IsWindow(dlg)) return true;
        Filter f;
        f.pid = pid;
        f.cls = L"#32770";
        for (HWND h : topWindows(f)) {
          if (h == dlg || GetWindow(h, GW_OWNER) != dlg || !isMessageBox(h)) continue;
          if (prompt != "null") continue;  // answered already, waiting for it to go
          prompt = messageBoxJson(h);
          bool yes = a.get(L"overwrite", L"yes") == L"yes";
          pressId(h, yes ? IDYES : IDNO);
          if (!yes) {
            waitFor([&] { return !IsWindow(h); }, 5000);
            pressId(dlg, IDCANCEL);
          }
        }
        return false;
      },
      a.timeout());
  if (!done) throw Failure("save dialog still open");
  return json::Obj().raw("dialog", info).boolean("accepted", true).raw("overwrite_prompt", prompt).done();
}

// Names are matched in lower case; a single letter or digit maps to its upper-case character,
// which is its virtual-key code, and "f1" to "f24" to the function keys, so "f3" gives VK_F1 + 2.
WORD keyCode(std::wstring k) {
  for (auto& c : k) c = towlower(c);
  static const std::map<std::wstring, WORD> names = {
      {L"esc", VK_ESCAPE},    {L"escape", VK_ESCAPE}, {L"enter", VK_RETURN},   {L"return", VK_RETURN},
      {L"tab", VK_TAB},       {L"space", VK_SPACE},   {L"backspace", VK_BACK}, {L"del", VK_DELETE},
      {L"delete", VK_DELETE}, {L"ins", VK_INSERT},    {L"insert", VK_INSERT},  {L"home", VK_HOME},
      {L"end", VK_END},       {L"pgup", VK_PRIOR},    {L"pgdn", VK_NEXT},      {L"up", VK_UP},
      {L"down", VK_DOWN},     {L"left", VK_LEFT},     {L"right", VK_RIGHT},    {L"ctrl", VK_CONTROL},
      {L"shift", VK_SHIFT},   {L"alt", VK_MENU},
  };
  auto it = names.find(k);
  if (it != names.end()) return it->second;
  if (k.size() == 1 && iswalnum(k[0])) return (WORD)towupper(k[0]);
  if (k.size() >= 2 && k[0] == L'f') {
    int n = _wtoi(k.c_str() + 1);
    if (n >= 1 && n <= 24) return (WORD)(VK_F1 + n - 1);
  }
  throw Failure("unknown key " + narrow(k));
}

HWND frontTarget(const Args& a) {
  HWND h = hwndArg(a);
  if (!foreground(h)) throw Failure("could not bring the window to the front");
  return h;
}

// keys --hwnd=H ctrl+p esc ctrl+pgdn ...
std::string cmdKeys(const Args& a) {
  frontTarget(a);
  for (const auto& chord : a.pos) {
    std::vector<WORD> keys;
    size_t b = 0;
    for (;;) {
      // Each part is looked up by keyCode; the last part is the key pressed and the earlier ones
      // are held with it.
      size_t p = chord.find(L'+', b + 1);  // "+" alone or "ctrl++" names the plus key
      keys.push_back(keyCode(chord.substr(b, p == std::wstring::npos ? std::wstring::npos : p - b)));
      if (p == std::wstring::npos) break;
      b = p + 1;
    }
    WORD vk = keys.back();
    keys.pop_back();
    // The count compared is two input events per key, down and up: ctrl+shift+f3 must report 6.
    if (sendChord(keys, vk) != (keys.size() + 1) * 2) throw Failure("SendInput failed");
  }
  return json::Obj().done();
}

std::string cmdType(const Args& a) {
  frontTarget(a);
  std::wstring s = a.at(0, "text");
  // Two input events per character are expected, as with keys.
  if (typeText(s) != s.size() * 2) throw Failure("SendInput failed");
  return json::Obj().done();
}

std::string cmdForeground(const Args& a) {
  frontTarget(a);
  return json::Obj().done();
}

// The control that has the keyboard focus in the thread of window H.
std::string cmdFocus(const Args& a) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The focus belongs to a thread, so H's thread is asked rather than H itself.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwndArg(a), nullptr), &info)) throw Failure("no thread info");
  HWND f = info.hwndFocus;
  return json::Obj()
      .num("hwnd", (long long)(intptr_t)f)
      .str("class", f ? className(f) : std::wstring())
      .num("id", f ? GetDlgCtrlID(f) : 0)
      .done();
}

// A shell drop: DROPFILES with a wide file list, written into the target;
// the target's DragFinish frees it (Wine only warns about the foreign block).
std::string cmdDrop(const Args& a) {
  HWND h = hwndArg(a);
  if (a.pos.empty()) throw Failure("no files");
  std::vector<wchar_t> list;
  // Each file name keeps its terminating NUL and one more NUL ends the list.
  for (const auto& f : a.pos) list.insert(list.end(), f.c_str(), f.c_str() + f.size() + 1);
  list.push_back(0);
  std::vector<BYTE> buf(sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  auto* df = (DROPFILES*)buf.data();
  df->pFiles = sizeof(DROPFILES);
  // The drop point defaults to 20,30; with fNC FALSE it is in client coordinates.
  df->pt = {(LONG)a.num(L"x", 20), (LONG)a.num(L"y", 30)};
  df->fNC = FALSE;
  df->fWide = TRUE;
  memcpy(buf.data() + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  HANDLE proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pidOf(h));
  // WM_DROPFILES passes a pointer that the target reads in its own address space, so the block is
  // allocated and written there.
  void* p = proc ? VirtualAllocEx(proc, nullptr, buf.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE) : nullptr;
  SIZE_T w = 0;
  bool ok = p && WriteProcessMemory(proc, p, buf.data(), buf.size(), &w);
  if (proc) CloseHandle(proc);
  if (!ok) throw Failure("could not write DROPFILES into the target");
  PostMessageW(h, WM_DROPFILES, (WPARAM)p, 0);
  return json::Obj().done();
}

std::string cmdScreenshot(const Args& a) {
  HWND only = a.has(L"hwnd") ? hwndArg(a) : nullptr;
  if (!screenshotBmp(a.at(0, "path"), only)) throw Failure("screenshot failed");
  return json::Obj().done();
}

// Holds a file open without sharing, so that the program cannot read it.
std::string cmdLock(const Args& a) {
  std::wstring path = a.at(0, "path");
  // Share mode 0 makes any other open of the file fail until unlock or the driver exits.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw Failure("cannot open, error " + std::to_string(GetLastError()));
  g_locks[path] = h;
  return json::Obj().done();
}

std::string cmdUnlock(const Args& a) {
  // Unlocking a path that is not held does nothing and still answers ok.
  auto it = g_locks.find(a.at(0, "path"));
  if (it != g_locks.end()) {
    CloseHandle(it->second);
    g_locks.erase(it);
  }
  return json::Obj().done();
}

// ---- combo boxes, buttons and the print dialog ----------------------------

std::vector<std::wstring> comboItems(HWND cb) {
  std::vector<std::wstring> v;
  int n = (int)send(cb, CB_GETCOUNT);
  for (int i = 0; i < n; i++) {
    int len = (int)send(cb, CB_GETLBTEXTLEN, i);
    // CB_ERR, which is negative, gives an empty item instead of a failed read.
    std::wstring s(len < 0 ? 1 : len + 1, L'\0');
    if (len >= 0) send(cb, CB_GETLBTEXT, i, (LPARAM)s.data());  // marshalled for string lists
    v.push_back(s.c_str());
  }
  return v;
}

std::string comboJson(HWND cb) {
  std::vector<std::string> items;
  for (auto& s : comboItems(cb)) items.push_back(json::quote(s));
  return json::Obj()
      .num("hwnd", (long long)(intptr_t)cb)
      .raw("items", json::array(items))
      .num("selected", (long long)send(cb, CB_GETCURSEL))
      .done();
}

// Selects like a user: the selection, then CBN_SELCHANGE to the owner.
void comboSelect(HWND cb, const std::wstring& item) {
  auto items = comboItems(cb);
  int index = -1;
  // With duplicate items the last match is selected.
  for (size_t i = 0; i < items.size(); i++)
    if (items[i] == item) index = (int)i;
  if (index < 0) throw Failure("no item " + narrow(item));
  send(cb, CB_SETCURSEL, index);
  // CB_SETCURSEL does not notify the owner, so CBN_SELCHANGE is posted as a user's choice would
  // send it.
  PostMessageW(GetParent(cb), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(cb), CBN_SELCHANGE), (LPARAM)cb);
}

std::string cmdCombo(const Args& a) { return comboJson(hwndArg(a)); }

std::string cmdComboSelect(const Args& a) {
  HWND cb = hwndArg(a);
  comboSelect(cb, a.at(0, "item"));
  return comboJson(cb);
}

std::string cmdChecked(const Args& a) {
  // Only BST_CHECKED counts; an indeterminate check box reports false.
  return json::Obj().boolean("checked", send(hwndArg(a), BM_GETCHECK) == BST_CHECKED).done();
}

// A click the button handles itself: check boxes toggle, then BN_CLICKED.
std::string cmdClick(const Args& a) {
  if (!PostMessageW(hwndArg(a), BM_CLICK, 0, 0)) throw Failure("post failed");
  return json::Obj().done();
}

// The system print dialog: printer combo 0x473 (cmb4), copies edit 0x482 (edt3).
std::string cmdPrintDialog(const Args& a) {
  Filter f = filterArg(a);
  f.cls = L"#32770";
  // The print dialog is told apart from other #32770 windows by having the printer combo.
  HWND dlg = waitTopWindow(f, a.timeout(), [](HWND h) { return GetDlgItem(h, 0x473) != nullptr; });
  if (!dlg) throw Failure("timeout: no print dialog");
  HWND printer = GetDlgItem(dlg, 0x473), copies = GetDlgItem(dlg, 0x482);
  if (a.has(L"printer")) {
    comboSelect(printer, a.get(L"printer"));
    std::wstring want = a.get(L"printer");
    waitFor(
        [&] {
          // Waits up to 2 s until the combo shows the wanted printer; a timeout here is not
          // treated as a failure.
          return (int)send(printer, CB_GETCURSEL) >= 0 && comboItems(printer)[send(printer, CB_GETCURSEL)] == want;
        },
        2000);
  }
  if (a.has(L"copies") && copies) send(copies, WM_SETTEXT, 0, (LPARAM)a.get(L"copies").c_str());
  // A page range: the "Pages" button rad3 (0x422), then from edt1 (0x480) and to edt2 (0x481).
  if (a.has(L"from") || a.has(L"to")) {
    HWND pages = GetDlgItem(dlg, 0x422);
    if (!pages || !IsWindowEnabled(pages)) throw Failure("the dialog offers no page range");
    // Clicking the Pages button first is what selects a page range for the from and to fields.
    send(pages, BM_CLICK);
    if (a.has(L"from")) send(GetDlgItem(dlg, 0x480), WM_SETTEXT, 0, (LPARAM)a.get(L"from").c_str());
    if (a.has(L"to")) send(GetDlgItem(dlg, 0x481), WM_SETTEXT, 0, (LPARAM)a.get(L"to").c_str());
  }
  // Read after the changes, so the answer shows what the dialog will accept.
  HWND fromEdit = GetDlgItem(dlg, 0x480), toEdit = GetDlgItem(dlg, 0x481);
  int sel = (int)send(printer, CB_GETCURSEL);
  auto items = comboItems(printer);
  std::vector<std::string> names;
  for (auto& s : items) names.push_back(json::quote(s));
  std::string info = json::Obj()
                         .num("hwnd", (long long)(intptr_t)dlg)
                         .str("caption", caption(dlg))
                         .num("owner", (long long)(intptr_t)GetWindow(dlg, GW_OWNER))
                         .raw("printers", json::array(names))
                         .str("printer", sel >= 0 && sel < (int)items.size() ? items[sel] : L"")
                         .str("copies", copies ? text(copies) : L"")
                         .str("from", fromEdit ? text(fromEdit) : L"")
                         .str("to", toEdit ? text(toEdit) : L"")
                         .done();
  if (a.has(L"ok") || a.has(L"cancel")) {
    // With both flags, --cancel wins.
    pressId(dlg, a.has(L"cancel") ? IDCANCEL : IDOK);
    if (!waitFor([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, a.timeout()))
      throw Failure("print dialog did not close");
  }
  return info;
}

std::string cmdHelp(const Args&);

using Command = std::string (*)(const Args&);
struct Entry {
  const wchar_t* name;
  Command fn;
  const char* usage;
};

// run compares names exactly, so they are case-sensitive; help lists the usage lines in this
// order.
const Entry kCommands[] = {
    {L"launch", cmdLaunch, "launch [--cwd=DIR] [--env=NAME=VALUE] [--raw] EXE [ARG...] -> pid"},
    {L"wait-exit", cmdWaitExit, "wait-exit --pid=N [--timeout=MS] -> exit_code"},
    {L"running", cmdRunning, "running --pid=N -> running"},
    {L"kill", cmdKill, "kill --pid=N -> was_running"},
    {L"windows", cmdWindows, "windows [--pid=N] [--class=C] [--caption=T] [--hidden] -> windows"},
    {L"wait-window", cmdWaitWindow, "wait-window [--pid=N] [--class=C] [--caption=T] [--timeout=MS] -> window"},
    {L"wait-gone", cmdWaitGone, "wait-gone --hwnd=H [--timeout=MS]"},
    {L"children", cmdChildren, "children --hwnd=H -> children (class, id, text, width, height)"},
    {L"text", cmdText, "text --hwnd=H -> text (caption of a top-level window)"},
    {L"set-text", cmdSetText, "set-text --hwnd=H TEXT"},
    {L"msgbox", cmdMessageBox, "msgbox [--pid=N] [--caption=T] [--timeout=MS] -> hwnd, caption, text, buttons"},
    {L"press", cmdPress, "press --hwnd=DLG (--id=N | --button=CAPTION)   (posted)"},
    {L"close", cmdClose, "close --hwnd=H   (posts WM_CLOSE)"},
    {L"post", cmdPost, "post --hwnd=H --msg=N [--wparam=N] [--lparam=N]"},
    {L"editor", cmdEditor,
     "editor (--hwnd=MAIN | --pid=N | --editor=H) [--no-text] -> text, line, column, first_visible, line_count"},
    {L"toolbar", cmdToolbar, "toolbar (--hwnd=MAIN | --pid=N) -> buttons (text, id, enabled, checked)"},
    {L"toolbar-hover", cmdToolbarHover, "toolbar-hover (--hwnd=MAIN | --pid=N) CAPTION   (moves the mouse onto it)"},
    {L"tooltips", cmdTooltips, "tooltips [--pid=N] -> tooltips (visible ones: hwnd, text)"},
    {L"toolbar-press", cmdToolbarPress, "toolbar-press (--hwnd=MAIN | --pid=N) CAPTION   (posted)"},
    {L"status", cmdStatus, "status (--hwnd=MAIN | --pid=N) -> simple, parts, simple_text"},
    {L"file-dialog", cmdFileDialog, "file-dialog [--pid=N] [--timeout=MS] -> caption, file_name, folder, filter_index"},
    {L"save-dialog", cmdSaveDialog,
     "save-dialog [--pid=N] (--path=P | --cancel | neither: keep the name) [--overwrite=yes|no] -> dialog, accepted, "
     "overwrite_prompt"},
    {L"keys", cmdKeys, "keys --hwnd=H CHORD...   (e.g. ctrl+p esc ctrl+pgdn f3)"},
    {L"type", cmdType, "type --hwnd=H TEXT"},
    {L"foreground", cmdForeground, "foreground --hwnd=H"},
    {L"focus", cmdFocus, "focus --hwnd=H -> the focused control of H's thread (hwnd, class, id)"},
    {L"drop", cmdDrop, "drop --hwnd=H [--x=N --y=N] FILE..."},
    {L"screenshot", cmdScreenshot, "screenshot PATH.bmp [--hwnd=H]"},
    {L"lock", cmdLock, "lock PATH   (held open without sharing until unlock or exit)"},
    {L"unlock", cmdUnlock, "unlock PATH"},
    {L"combo", cmdCombo, "combo --hwnd=H -> items, selected"},
    {L"combo-select", cmdComboSelect, "combo-select --hwnd=H ITEM   (selection, then CBN_SELCHANGE posted)"},
    {L"checked", cmdChecked, "checked --hwnd=H -> checked (check box)"},
    {L"click", cmdClick, "click --hwnd=H   (posts BM_CLICK)"},
    {L"print-dialog", cmdPrintDialog,
     "print-dialog [--pid=N] [--printer=NAME] [--copies=N] [--from=N --to=N] [--ok | --cancel] -> hwnd, caption, "
     "owner, "
     "printers, printer, copies, from, to"},
    {L"help", cmdHelp, "help"},
};

std::string cmdHelp(const Args&) {
  std::vector<std::string> v;
  for (auto& e : kCommands) v.push_back(json::quote(std::wstring(e.usage, e.usage + strlen(e.usage))));
  return json::Obj().raw("commands", json::array(v)).done();
}

std::string run(const std::vector<std::wstring>& words) {
  try {
    if (words.empty()) throw Failure("empty command");
    Args a = parseArgs(std::vector<std::wstring>(words.begin() + 1, words.end()));
    for (auto& e : kCommands) {
      if (words[0] != e.name) continue;
      std::string body = e.fn(a);  // "{...}"
      // The command's object gets "ok":true spliced in at the front: {"pid":5} becomes
      // {"ok":true,"pid":5}.
      return body == "{}" ? "{\"ok\":true}" : "{\"ok\":true," + body.substr(1);
    }
    throw Failure("unknown command " + narrow(words[0]));
  } catch (const std::exception& e) {
    std::string msg = e.what();
    // The message is widened byte by byte, and quote escapes any byte above 0x7E.
    return json::Obj().boolean("ok", false).str("error", std::wstring(msg.begin(), msg.end())).done();
  }
}

void writeLine(const std::string& s) {
  std::string line = s + "\n";
  DWORD w = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), (DWORD)line.size(), &w, nullptr);
}

// Answers "ready" first, then reads chunks, handles every complete line and keeps a partial one
// for the next read; blank lines get no answer.
int serve() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  char buf[4096];
  DWORD got = 0;
  writeLine("{\"ok\":true,\"ready\":true}");
  for (;;) {
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (line.find_first_not_of(" \r\t") == std::string::npos) continue;
      std::vector<std::wstring> words;
      if (!json::parseStringArray(line, words)) {
        writeLine("{\"ok\":false,\"error\":\"bad request\"}");
        continue;
      }
      // Only the one-word request ["quit"] ends the loop, with its own answer.
      if (words.size() == 1 && words[0] == L"quit") {
        writeLine("{\"ok\":true}");
        return 0;
      }
      writeLine(run(words));
    }
    // End of input or a failed read ends serve with exit code 0.
    if (!ReadFile(in, buf, sizeof buf, &got, nullptr) || got == 0) return 0;
    pending.append(buf, got);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: uidriver COMMAND [ARG...] | uidriver serve   (uidriver help lists the commands)\n");
    return 2;
  }
  if (!wcscmp(argv[1], L"serve")) return serve();
  std::string out = run(std::vector<std::wstring>(argv + 1, argv + argc));
  writeLine(out);
  // The exit code is 0 only when the answer begins with {"ok":true, otherwise 1.
  return out.rfind("{\"ok\":true", 0) == 0 ? 0 : 1;
}
