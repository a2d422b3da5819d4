#include "core/documents/csv_export.h"

#include <algorithm>
#include <cstring>

#include "core/base/names.h"
#include "core/base/text.h"

namespace orv {

namespace {

constexpr size_t kRulerSearchLines = 10;
// Large enough to keep the system calls few, small enough not to matter next
// to the report text held by the viewer.
constexpr size_t kFlushSize = 64 * 1024;

bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool isLongNumber(std::string_view field) {
  return field.size() >= 10 && std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The semicolons of the report become commas so that only ours separate fields.
void appendWithoutSemicolons(std::string_view field, std::string& out) {
  for (;;) {
    const void* hit = std::memchr(field.data(), ';', field.size());
    if (!hit) break;
    size_t n = static_cast<const char*>(hit) - field.data();
    out.append(field.data(), n);
    out.push_back(',');
    field.remove_prefix(n + 1);
  }
  out.append(field);
}

void appendField(std::string_view field, std::string& out) {
  size_t b = 0, e = field.size();
  while (b < e && isTrimmed(field[b])) ++b;
  while (e > b && isTrimmed(field[e - 1])) --e;
  field = field.substr(b, e - b);
  appendWithoutSemicolons(field, out);
  if (isLongNumber(field)) out.push_back('\xA0');
}

}  // namespace

std::string GuardLongNumber(std::string_view field) {
  std::string out(field);
  if (isLongNumber(field)) out.push_back('\xA0');
  return out;
}

std::optional<size_t> findRuler(const std::vector<std::string_view>& lines) {
  size_t n = std::min(lines.size(), kRulerSearchLines);
  for (size_t i = 0; i < n; ++i) {
    std::string_view l = lines[i];
    if (l.find('+') != std::string_view::npos && l.find('-') != std::string_view::npos) return i;
  }
  return std::nullopt;
}

std::vector<size_t> columnMarks(std::string_view ruler) {
  std::vector<size_t> marks;
  for (size_t i = 0; i < ruler.size(); ++i)
    if (ruler[i] == '+') marks.push_back(i + 1);
  return marks;
}

// Inserting ";" at mark(k) + k puts it in front of the byte that stood in the
// mark's column, so the fields are the slices between those columns; a
// ";" that lands past the end of the line ends an empty field there.
void appendCutLine(std::string_view line, const std::vector<size_t>& marks, std::string& out) {
  size_t start = 0;
  for (size_t mark : marks) {
    size_t end = std::min(mark - 1, line.size());
    appendField(line.substr(start, end - start), out);
    out.push_back(';');
    start = end;
  }
  appendField(line.substr(start), out);
}

void writeCsv(const std::vector<std::string_view>& lines, platform::OutputFile& out) {
  std::optional<size_t> ruler = findRuler(lines);
  std::vector<size_t> marks;
  if (ruler) marks = columnMarks(lines[*ruler]);

  std::string buffer;
  buffer.reserve(kFlushSize + 1024);
  for (std::string_view line : lines) {
    if (ruler) {
      appendCutLine(line, marks, buffer);
    } else {
      buffer.append(line);
    }
    buffer.append("\r\n");
    if (buffer.size() >= kFlushSize) {
      out.write(buffer);
      buffer.clear();
    }
  }
  if (!buffer.empty()) out.write(buffer);
}

std::string csvFileName(std::string_view inputPath) {
  std::string name = replaceAll(asciiLower(fileNamePart(inputPath)), "csv", "");
  return CleanDownloadName(name) + ".csv";
}

std::string exportCsv(const std::vector<std::string_view>& report, const ReportProfile& profile,
                      CsvExportContext& ctx) {
  // A folder that cannot be created shows up as the failing write below.
  std::string dir = transferDir(ctx.exePath);
  if (!ctx.files.directoryExists(dir)) ctx.files.createDirectory(dir);

  std::string path = dir + "\\" + csvFileName(profile.inputPath);
  std::unique_ptr<platform::OutputFile> file = ctx.files.create(path);
  writeCsv(report, *file);
  file->commit();
  ctx.shell.open(path, platform::ShowMode::Normal);
  return path;
}

}  // namespace orv
