/*
 * Turns an errno into words for a message: fixed phrases for the listed errors, the system's own
 * text for others.
 */
#include "runtime/output/error_reason.h"

#include <cerrno>
#include <cstring>

namespace chidon::runtime {

std::string reasonOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines this one, hence the guard.
    case EDQUOT:
#endif
      return "no space left on the device";
    case EFBIG:
      return "larger than the file system or the file size limit allows";
    case ENOENT:
      return "no such file or directory";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case ELOOP:
      return "a loop of links";
    case EISDIR:
      return "a directory";
    case EROFS:
      return "a read-only file system";
    case ENAMETOOLONG:
      return "the name is too long";
    case EIO:
      return "an input/output error";
    default:
      break;
  }
  std::string text = std::strerror(error);
  // The text lands inside a sentence, so "Bad file descriptor" becomes "bad file descriptor". Only
  // a leading ASCII capital is changed.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace chidon::runtime
