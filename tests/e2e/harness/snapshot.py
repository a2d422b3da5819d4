"""Listings of folders with each file's size and hash, taken before and after
a run, so that a test can say which files a run was allowed to change."""
import hashlib


def _digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def take(wine, *win_dirs):
    """{lower-cased Windows path: "dir" or (size, sha256)} of everything under the folders."""
    entries = {}
    for d in win_dirs:
        root = wine.unix_path(d)
        if not root.exists():
            continue
        for p in sorted(root.rglob("*")):
            key = (d.rstrip("\\") + "\\" + "\\".join(p.relative_to(root).parts)).lower()
            if p.is_symlink() or not (p.is_dir() or p.is_file()):
                entries[key] = ("other",)
            elif p.is_dir():
                entries[key] = "dir"
            else:
                entries[key] = (p.stat().st_size, _digest(p))
    return entries


def changes(before, after):
    """{path: "created" | "removed" | "changed"} between two listings."""
    out = {}
    for key in before.keys() | after.keys():
        if key not in after:
            out[key] = "removed"
        elif key not in before:
            out[key] = "created"
        elif before[key] != after[key]:
            out[key] = "changed"
    return out
