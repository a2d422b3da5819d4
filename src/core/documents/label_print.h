// The label window's run (`TfrmSplash`): the label file copied into the
// program folder, decompressed there by gzip.exe, cut into labels and sent to
// the label printer as one raw job per label.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_removal.h"
#include "platform/files.h"
#include "platform/printers.h"
#include "platform/processes.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace orv {

inline constexpr const char* kLabelFile = "barcode";
inline constexpr const char* kLabelCompressedFile = "barcode.gzip";
inline constexpr const char* kGzipCommandLine = "gzip.exe -d -f -S .gzip barcode";
inline constexpr const char* kGzipCannotStart = "N\xE3o foi poss\xEDvel executar gzip";
inline constexpr const char* kLabelsNotDecompressed =
    "N\xE3o foi poss\xEDvel descompactar o arquivo de etiquetas. Nada foi impresso";
/// The pause after every job, so the label printer keeps up.
inline constexpr int kLabelPauseMs = 150;

struct LabelPorts {
  platform::Files& files;
  platform::FileRemoval& removal;
  platform::Processes& processes;
  platform::Printers& printers;
  platform::Spooler& spooler;
  platform::Settings& settings;
  platform::Ui& ui;
  std::string programDir;  ///< the executable's folder, with its trailing backslash
};

enum class Decompression {
  Done,            ///< "barcode" was made from this input
  ToolNotStarted,  ///< gzip.exe could not be started; the user has been told
  Failed,          ///< the tool ran but left no fresh "barcode"
};

/// `DescompactaArquivo`: "barcode" and "barcode.gzip" removed, the input
/// copied to "barcode.gzip", "gzip.exe -d -f -S .gzip barcode" run in the
/// program folder and waited for. Shows "Não foi possível executar gzip" when
/// the tool cannot be started.
Decompression DescompactaArquivo(const std::string& fileName, LabelPorts& ports);

/// What the window does while the labels go out.
class LabelRunView {
 public:
  virtual ~LabelRunView() = default;
  virtual void setProgressMax(int max) = 0;
  /// One line taken: the progress bar moves on and pending window messages are processed.
  virtual void step() = 0;
  /// The pause after a job (kLabelPauseMs).
  virtual void pause() = 0;
};

/// True for names whose first four characters are "BAR$" in any case: one
/// collated copy on the current printer, without a dialog.
bool isDirectLabelName(std::string_view fileName);

/// `printLabel`: reads "barcode", asks for printer and copies (unless the name
/// says "BAR$"), keeps the chosen printer under "codbarra" and sends the labels.
/// A cancelled dialog prints and writes nothing. Throws OrvError when there is
/// no decompressed file or it cannot be read; nothing is printed then.
void printLabel(const std::string& fileName, Decompression decompression, LabelPorts& ports, LabelRunView& view);

/// `PrintMe`: one raw job on the current printer. A printer or document that
/// cannot be opened or started skips the label without a message.
void PrintMe(platform::Printers& printers, platform::Spooler& spooler, std::string_view data,
             const std::string& documentName);

/// `FormClose`: "barcode" is removed from the program folder.
void labelFormClose(LabelPorts& ports);

}  // namespace orv
