// Errors that end a command. The message is the exact Windows-1252 text the
// user sees; the window layer shows it (application title as caption, error
// icon, a full stop added when missing) and the program keeps running.
#pragma once

#include <stdexcept>
#include <string>

namespace orv {

class OrvError : public std::runtime_error {
 public:
  explicit OrvError(const std::string& message) : std::runtime_error(message) {}
};

/// Ends a command without any message.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "silent abort"; }
};

/// "Cannot open file "%s". %s" with the path and the system's reason.
OrvError cannotOpenFile(const std::string& path, const std::string& reason);
/// "Cannot create file "%s". %s" with the path and the system's reason.
OrvError cannotCreateFile(const std::string& path, const std::string& reason);

/// The text the top-level handler shows: a full stop added when the message
/// does not end with one.
std::string withFullStop(const std::string& message);

}  // namespace orv
